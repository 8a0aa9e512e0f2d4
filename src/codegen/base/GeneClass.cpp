// AX_GeneClass: member lists parsed from a class's member texts.
#include "codegen/base/GeneClass.h"

#include "model/members/MemberText.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <string>
#include <utility>

namespace
{

// Splits the text with AX_SplitTemplateParams and keeps, in order, only the parts
// AX_ParseTemplateParam accepts; a part it rejects is dropped without a trace.
std::vector<AX_TemplateParam> ParsedParameters(const wxString& parameterText)
{
    std::vector<AX_TemplateParam> parameters;
    for (const wxString& part : AX_SplitTemplateParams(parameterText))
    {
        AX_TemplateParam parameter;
        if (AX_ParseTemplateParam(parameter, part))
            parameters.push_back(parameter);
    }
    return parameters;
}

} // namespace

// The byte after the word must not continue an identifier: "template <class> class" and a bare
// "template" count, "templated" does not; the test runs on the UTF-8 bytes of the type.
bool AX_TakesTemplate(const AX_TemplateParam& parameter)
{
    const std::string type = parameter.type.utf8_string();
    const std::string word = "template";
    return type.compare(0, word.size(), word) == 0 &&
           (type.size() == word.size() || !AX_IsIdentifierByte(type[word.size()]));
}

// Parts that fail to parse are dropped before the test, and the added entry keeps every parsed
// parameter, not only those that take a template.
void AX_AddTemplateTaker(std::vector<AX_GeneTemplate>& templates, const wxString& name, const wxString& parameterText)
{
    std::vector<AX_TemplateParam> parameters = ParsedParameters(parameterText);
    if (std::any_of(parameters.begin(), parameters.end(), AX_TakesTemplate))
        templates.push_back({name, std::move(parameters)});
}

void AX_GeneClass::SetMemberTexts(const wxString& attributeText, const wxString& operationText,
                                  const wxString& parameterText)
{
    // The stereotype is read once, before any line is parsed, so it must be set before this call;
    // name likewise goes into each operation's parse.
    const bool utility = stereotype == "utility";
    // Both lists are emptied first, so a second call replaces the members rather than appending to
    // them.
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
    parameters = ParsedParameters(parameterText);
}
