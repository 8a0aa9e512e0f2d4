// One attribute of a class, parsed from its one-line text.
#pragma once

#include <wx/string.h>

// The parsed form of a text such as "+ count : int = 0 {frozen}".
class AX_Attribute
{
public:
    // Fills every field from text; the flags found (and AX_ModStatic when
    // isStatic) are added to those already set. Never fails on odd input (a
    // missing name becomes AX_NoName); false, nothing changed, only for a
    // blank text.
    bool Parse(const wxString& text, bool isStatic);

    wxString name;
    wxString type;         // may be empty
    wxString initialValue; // may be empty
    int visibility = 0;    // AX_Visibility
    int modifierFlags = 0; // AX_ModifierFlag bits
};
