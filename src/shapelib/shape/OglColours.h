// Colours as diagram files name them: hexadecimal texts and colour-database names.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// Hexadecimal colour text as the diagram files hold it ("FF8000").
int oglHexToDec(const wxString& twoChars);
wxString oglDecToHex(int value);
wxColour oglHexToColour(const wxString& hex);
wxString oglColourToHex(const wxColour& colour);

// The colour-database colour of a name, or `fallback` for an unknown name.
wxColour oglColourFromName(const wxString& name, const wxColour& fallback);
