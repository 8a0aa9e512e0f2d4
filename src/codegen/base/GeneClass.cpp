// AX_GeneClass: member lists parsed from a class's member texts.
#include "codegen/base/GeneClass.h"

#include <wx/tokenzr.h>

void AX_GeneClass::SetMemberTexts(const wxString& attributeText, const wxString& operationText,
                                  const wxString& parameterText)
{
    const bool utility = stereotype == "utility";
    attributes.clear();
    operations.clear();
    for (const wxString& line : wxStringTokenize(attributeText, "\r\n"))
    {
        AX_Attribute attribute;
        if (attribute.Parse(line, utility))
            attributes.push_back(attribute);
    }
    for (const wxString& line : wxStringTokenize(operationText, "\r\n"))
    {
        AX_Operation operation;
        if (operation.Parse(line, name, utility))
            operations.push_back(operation);
    }
    SetParameterText(parameterText);
}

void AX_GeneClass::SetParameterText(const wxString& parameterText)
{
    parameters.clear();
    for (const wxString& part : AX_SplitTemplateParams(parameterText))
    {
        AX_TemplateParam parameter;
        if (AX_ParseTemplateParam(parameter, part))
            parameters.push_back(parameter);
    }
}
