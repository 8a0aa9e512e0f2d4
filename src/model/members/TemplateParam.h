// One parameter of a parametrized class, parsed from "name : type".
#pragma once

#include <wx/string.h>

struct AX_TemplateParam
{
    wxString type; // may be empty
    wxString name; // "T" when the text names none
};

// Parses "name : type" (the type ends at ";") or a lone name into parameter.
// False, parameter unchanged, for a blank text.
bool AX_ParseTemplateParam(AX_TemplateParam& parameter, const wxString& text);
