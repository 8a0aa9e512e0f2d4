// The class shape's member lists, parsed from its texts for code generation and messages.
#include "shapes/nodes/ClassShape.h"

#include <functional>

namespace
{

// Hands every part of text to parse: a part ends at one of separators or at
// the end of the text; the last part counts even with a single character.
void ForEachPart(const wxString& text, const char* separators, const std::function<void(const wxString& part)>& parse)
{
    size_t start = 0;
    while (start < text.length())
    {
        size_t end = text.find_first_of(separators, start);
        if (end == wxString::npos)
            end = text.length();
        parse(text.substr(start, end - start));
        start = end + 1;
    }
}

// Members are one per line (template parameters are split as code generation
// splits them: AX_SplitTemplateParams).
const char* const kLineEnds = "\n";

} // namespace

void AX_ClassShape::GetAttributeList(std::vector<AX_Attribute>& list) const
{
    const bool isUtility = GetStereotype() == "utility";
    ForEachPart(Element().attributesText, kLineEnds, [&](const wxString& line) {
        AX_Attribute attribute;
        if (attribute.Parse(line, isUtility))
            list.push_back(std::move(attribute));
    });
}

void AX_ClassShape::GetOperationList(std::vector<AX_Operation>& list) const
{
    const bool isUtility = GetStereotype() == "utility";
    ForEachPart(Element().operationsText, kLineEnds, [&](const wxString& line) {
        AX_Operation operation;
        if (operation.Parse(line, GetElementName(), isUtility))
            list.push_back(std::move(operation));
    });
}

void AX_ClassShape::GetParameterList(std::vector<AX_TemplateParam>& list) const
{
    for (const wxString& part : AX_SplitTemplateParams(Element().parameters))
    {
        AX_TemplateParam parameter;
        if (AX_ParseTemplateParam(parameter, part))
            list.push_back(std::move(parameter));
    }
}

void AX_ClassShape::DeleteMemberLists(std::vector<AX_Attribute>& attributes, std::vector<AX_Operation>& operations,
                                      std::vector<AX_TemplateParam>& parameters)
{
    attributes.clear();
    operations.clear();
    parameters.clear();
}
