// The element shape's texts: region contents, the hide-details short forms and visibility.
#include "shapes/element/ElementShape.h"

#include "shapes/element/DiagramContext.h"
#include "shapes/element/IconLabelShape.h"

#include "model/members/Attribute.h"
#include "model/members/Operation.h"
#include "model/support/FileHelpers.h"

namespace
{

// Only 1, 2 and 3 have a sign; any other value gives an empty string, so the line starts with the
// name.
wxString VisibilitySign(int visibility)
{
    switch (visibility)
    {
    case 1: return "+";
    case 2: return "#";
    case 3: return "-";
    default: return wxString();
    }
}

// The short form of one member line; "<...>" when it does not parse.
wxString ShortForm(const wxString& line, bool isOperation, const wxString& className, bool isUtility)
{
    if (isOperation)
    {
        AX_Operation operation;
        if (!operation.Parse(line, className, isUtility))
            return "<...>";
        // Arguments collapse to "...": visibility 1, the name draw, two arguments and the return
        // type int give "+draw(...) : int".
        wxString text = VisibilitySign(operation.visibility) + operation.name + "(";
        if (!operation.arguments.empty())
            text += "...";
        text += ")";
        if (!operation.returnType.empty())
            text += " : " + operation.returnType;
        return text;
    }
    AX_Attribute attribute;
    if (!attribute.Parse(line, isUtility))
        return "<...>";
    wxString text = VisibilitySign(attribute.visibility) + attribute.name;
    if (!attribute.type.empty())
        text += " : " + attribute.type;
    return text;
}

// Every line of the text in its short form, each ending in a line break. A
// blank line anywhere gives "<...>", as one at the start does.
wxString ShortForms(const wxString& text, bool isOperation, const wxString& className, bool isUtility)
{
    wxString result;
    size_t start = 0;
    // A last line without a break is still read, and a trailing break adds no empty line: "a\nb\n"
    // gives two short forms, and an empty text gives an empty result.
    while (start < text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        result += ShortForm(text.substr(start, end - start), isOperation, className, isUtility) + "\n";
        start = end + 1;
    }
    return result;
}

// The last component of a location: after the last "/" or "\".
wxString PackageName(const wxString& location)
{
    const size_t cut = location.find_last_of("/\\");
    // "lib/core" gives "core", a location without a separator is returned whole, and "lib/" gives
    // an empty name.
    return cut == wxString::npos ? location : location.substr(cut + 1);
}

} // namespace

// Collects each region's text from the element. Regions not set here, such as location for an
// unshared element, stay empty. IsRegionVisible decides separately whether each region shows.
AX_ElementShape::RegionTexts AX_ElementShape::BuildRegionTexts() const
{
    RegionTexts r;
    wxString operations = m_element.operationsText;
    wxString attributes = m_element.attributesText;
    const AX_DiagramContext* context = AX_GetDiagramContext(*this);
    // With hide details on, each attribute and operation line is cut to its short form; without a
    // diagram context the full texts stay.
    if (context && context->GetHideDetails())
    {
        const bool isUtility = m_element.stereotype == "utility";
        operations = ShortForms(operations, true, m_element.elementName, isUtility);
        attributes = ShortForms(attributes, false, m_element.elementName, isUtility);
    }
    const wxString& stereotype = m_element.stereotype;
    if (!m_iconMode && !stereotype.empty() && stereotype != "<none>")
        r.texts[RegionStereotype] = "<<" + stereotype + ">>";
    // Tagged values are always put in braces, even when empty; IsRegionVisible hides that region
    // when there are none.
    r.texts[RegionTaggedValues] = "{" + m_element.taggedValues + "}";
    r.texts[RegionParameters] = m_element.parameters.empty() ? wxString("      ") : m_element.parameters;
    wxString name = m_element.elementName;
    DecorateName(name);
    if (m_isShared && !IsInDiagramLocation())
    {
        const wxString package = PackageName(m_element.location);
        r.texts[RegionLocation] = "[from " + (package.empty() ? wxString("''") : package) + "]";
    }
    // Added after DecorateName, so the mark follows any decoration.
    if (m_isShared && !m_inRepository)
        name += " (M)";
    r.texts[RegionName] = name;
    r.texts[RegionAttributes] = attributes;
    r.texts[RegionOperations] = operations;
    r.texts[RegionExtras] = m_element.extraData;
    return r;
}

bool AX_ElementShape::IsRegionVisible(int index) const
{
    // With an icon label, only the name, location and tagged values may show, and each still
    // follows its own rule below.
    if (m_iconMode && m_iconLabel && index != RegionName && index != RegionLocation && index != RegionTaggedValues)
        return false;
    switch (index)
    {
    case RegionParameters: return m_element.isParametrized;
    case RegionStereotype: return !m_element.stereotype.empty();
    case RegionName: return true;
    case RegionLocation: return !IsInDiagramLocation();
    case RegionTaggedValues: return !m_element.taggedValues.empty();
    case RegionAttributes: return m_showAttributes;
    case RegionOperations: return m_showOperations;
    case RegionExtras: return m_showExtras;
    default: return false;
    }
}

void AX_ElementShape::FormatRegion(wxDC& dc, const wxString& text, int index)
{
    // A region sized to its contents breaks lines only where its text does:
    // the same text gives the same lines, and the layout places them anew.
    const wxShapeRegion& region = *m_regions[static_cast<size_t>(index)];
    // Empty text counts as formatted; other text counts only once the region has formatted lines.
    // Reformatting is skipped only for a size-to-contents region whose raw text is unchanged.
    const bool formatted = text.empty() || !region.GetFormattedText().empty();
    if ((region.GetFormatMode() & FORMAT_SIZE_TO_CONTENTS) && formatted && region.GetText() == text)
        return;
    FormatText(dc, text, index);
}

void AX_ElementShape::UpdateTexts(wxDC& dc)
{
    // In icon mode without a label, one is made when the kind and stereotype have an icon label.
    if (m_iconMode && !m_iconLabel && HasLabelIcon())
        EnsureIconLabel(true);
    const RegionTexts r = BuildRegionTexts();
    for (int i = 0; i < RegionCount; ++i)
        FormatRegion(dc, r.texts[i], i);
    if (m_iconMode && m_iconLabel)
    {
        wxString name = r.texts[RegionName];
        // Only a name longer than the label's line length is wrapped.
        if (name.length() > static_cast<size_t>(GetLabelLineLength()))
            AX_WrapText(name, static_cast<size_t>(GetLabelLineLength()));
        // The label text is formatted before the layout, which fits the label to these lines.
        m_iconLabel->WidenForMeasuring();
        m_iconLabel->FormatText(dc, name, 0);
    }
    // The dc is lent only for this layout and cleared afterwards, so later layouts make their own.
    m_measureDC = &dc;
    LayoutRegions();
    m_measureDC = nullptr;
}
