// The program's own pictures, looked up by resource name ("new", "symclass", "cdsmicon", ...).
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

// Whether a picture of that name exists.
bool AX_HasPicture(const wxString& name);
// The picture drawn at size x size pixels with a transparent background; an
// unknown name gives a transparent square of that size, so a tool bar never
// receives an invalid bitmap.
wxBitmap AX_LoadBitmap(const wxString& name, int size = 22);
wxIcon AX_LoadIcon(const wxString& name, int size = 32);
// A larger picture at its own size ("startbox", "makerlogo"); an invalid
// bitmap for any other name.
wxBitmap AX_LoadPicture(const wxString& name);
