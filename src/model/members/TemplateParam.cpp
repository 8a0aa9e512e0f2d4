// One parameter of a parametrized class, parsed from "name : type".
#include "model/members/TemplateParam.h"

#include "model/members/MemberText.h"

bool AX_ParseTemplateParam(AX_TemplateParam& parameter, const wxString& text)
{
    wxString spaced = text;
    spaced.Trim(true).Trim(false);
    if (spaced.empty())
        return false;
    AX_SpaceOutTokens(spaced);
    wxString name = spaced.BeforeFirst(';');
    wxString type;
    const size_t colon = spaced.find(':');
    if (colon != wxString::npos)
    {
        name = spaced.Left(colon);
        type = spaced.Mid(colon + 1).BeforeFirst(';');
    }
    name.Trim(true).Trim(false);
    type.Trim(true).Trim(false);
    parameter.type = type;
    parameter.name = name.empty() ? wxString("T") : name;
    return true;
}
