// The class shape's member lists, parsed from its texts for code generation and messages.
#include "shapes/nodes/ClassShape.h"

#include <functional>

namespace
{

// Hands every line of text to parse: lines end at "\n" or at the end of the text.
void ForEachLine(const wxString& text, const std::function<void(const wxString& line)>& parse)
{
    size_t start = 0;
    while (start < text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        parse(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

void AX_ClassShape::GetAttributeList(std::vector<AX_Attribute>& list) const
{
    const bool isUtility = GetStereotype() == "utility";
    ForEachLine(Element().attributesText, [&](const wxString& line) {
        AX_Attribute attribute;
        if (attribute.Parse(line, isUtility))
            list.push_back(std::move(attribute));
    });
}

void AX_ClassShape::GetOperationList(std::vector<AX_Operation>& list) const
{
    const bool isUtility = GetStereotype() == "utility";
    ForEachLine(Element().operationsText, [&](const wxString& line) {
        AX_Operation operation;
        if (operation.Parse(line, GetElementName(), isUtility))
            list.push_back(std::move(operation));
    });
}

void AX_ClassShape::GetParameterList(std::vector<AX_TemplateParam>& list) const
{
    ForEachLine(Element().parameters, [&](const wxString& line) {
        AX_TemplateParam parameter;
        if (AX_ParseTemplateParam(parameter, line))
            list.push_back(std::move(parameter));
    });
}

void AX_ClassShape::DeleteMemberLists(std::vector<AX_Attribute>& attributes, std::vector<AX_Operation>& operations,
                                      std::vector<AX_TemplateParam>& parameters)
{
    attributes.clear();
    operations.clear();
    parameters.clear();
}
