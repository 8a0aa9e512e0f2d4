// Reading numbers from dialog fields.
#pragma once

#include <wx/string.h>

// The field's leading decimal integer: blanks and a sign may come first,
// reading stops at the first other character, and no digits give 0. Values
// beyond the int range come out as its nearest end.
int AX_LeadingInteger(const wxString& text);
