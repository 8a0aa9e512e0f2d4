// The region entries "region%d" and "text%d" of a shape's clause, and clearing the region texts.
#include "shapelib/shape/Shape.h"

#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/ShapeKeys.h"

#include "model/clause/Expr.h"

#include <wx/pen.h>

#include <vector>

namespace
{
// Positions in a region list.
enum RegionField
{
    // These values are the element indexes that RegionExpr writes and ReadRegion reads, so
    // reordering them changes how every region list is read.
    NameField,
    TextField,
    XField,
    YField,
    WidthField,
    HeightField,
    MinWidthField,
    MinHeightField,
    PropXField,
    PropYField,
    FormatField,
    SizeField,
    FamilyField,
    StyleField,
    WeightField,
    TextColourField,
    PenColourField,
    PenStyleField
};

// Builds an 18-element list in RegionField order: name, text, eight reals, the format mode, four
// font integers, the text colour name, the pen colour name and the pen style. A region without a
// font gets the fixed numbers below.
std::unique_ptr<wxExpr> RegionExpr(const wxExpr& clause, const wxShapeRegion& region)
{
    auto list = clause.NewList();
    auto text = [&list](const wxString& s) { list->AppendText(wxExprString, s); };
    auto real = [&list](double v) { list->AppendReal(v); };
    auto integer = [&list](long v) { list->AppendInteger(v); };
    text(region.GetName());
    text(region.GetText());
    double minWidth = 0, minHeight = 0, proportionX = 0, proportionY = 0;
    region.GetMinSize(&minWidth, &minHeight);
    region.GetProportion(&proportionX, &proportionY);
    for (double v : {region.GetX(), region.GetY(), region.GetWidth(), region.GetHeight(), minWidth, minHeight,
                     proportionX, proportionY})
        real(v);
    integer(region.GetFormatMode());
    if (region.GetFont())
    {
        const oglFontNumbers n = oglGetFontNumbers(*region.GetFont());
        // The font numbers are written in the same order as SizeField, FamilyField, StyleField and
        // WeightField.
        for (int v : {n.pointSize, n.family, n.style, n.weight})
            integer(v);
    }
    else
    {
        for (int v : {10, 70, 70, 90})
            integer(v);
    }
    text(region.GetColour());
    text(region.GetPenColour());
    integer(region.GetPenStyle());
    return list;
}

// The element of a region list at field; null when missing or not a list.
const wxExpr* RegionValue(const wxExpr* list, RegionField field)
{
    return list && list->Type() == wxExprList ? list->Nth(field) : nullptr;
}

// What a layout sets of a region, from its list; missing elements keep the
// region's values.
void ReadRegionPlace(wxShapeRegion& region, const wxExpr* list)
{
    // The fallback is used only when the element is absent; an element of the wrong type gives 0
    // through oglNumberOf.
    auto number = [list](RegionField field, double fallback) {
        const wxExpr* value = RegionValue(list, field);
        return value ? oglNumberOf(value) : fallback;
    };
    // The current proportions are read first because SetProportions replaces both values at once.
    double propX = 0, propY = 0;
    region.GetProportion(&propX, &propY);
    // Position and size go through the region's setters, so an owner set by ReportExtentChangesTo
    // is told of a change.
    region.SetPosition(number(XField, region.GetX()), number(YField, region.GetY()));
    region.SetSize(number(WidthField, region.GetWidth()), number(HeightField, region.GetHeight()));
    region.SetProportions(number(PropXField, propX), number(PropYField, propY));
}

// A region in a new region's state from its list; missing or ill-typed
// elements keep their defaults.
void ReadRegion(wxShapeRegion* region, const wxExpr* list)
{
    // Absent elements get fixed defaults here, not the region's current values. The absent-format
    // default is 0, not the centring mode a new region starts with.
    auto at = [list](RegionField field) { return RegionValue(list, field); };
    auto number = [&at](RegionField field, double fallback) { return at(field) ? oglNumberOf(at(field)) : fallback; };
    auto integer = [&at](RegionField field, long fallback) { return at(field) ? oglIntegerOf(at(field)) : fallback; };
    // Names and colours are read without copies: a region holds them shared.
    const auto text = [&at](RegionField field) -> const wxString& { return oglTextOf(at(field)); };
    region->SetName(text(NameField));
    region->SetText(text(TextField));
    region->SetPosition(number(XField, 0), number(YField, 0));
    region->SetSize(number(WidthField, 0), number(HeightField, 0));
    region->SetMinSize(number(MinWidthField, 5.0), number(MinHeightField, 5.0));
    region->SetProportions(number(PropXField, -1.0), number(PropYField, -1.0));
    region->SetFormatMode(static_cast<int>(integer(FormatField, 0)));
    oglFontNumbers font;
    font.pointSize = static_cast<int>(integer(SizeField, 10));
    font.family = static_cast<int>(integer(FamilyField, 74));
    font.style = static_cast<int>(integer(StyleField, 90));
    font.weight = static_cast<int>(integer(WeightField, 90));
    region->SetFont(oglFindOrCreateFont(font));
    static const wxString black(L"BLACK");
    // A text colour element that is present but of another type sets an empty name, not black.
    region->SetColour(at(TextColourField) ? text(TextColourField) : black);
    region->SetPenStyle(static_cast<int>(integer(PenStyleField, wxPENSTYLE_SOLID)));
    // Clears the stored pen so the next GetActualPen builds one from the style just read.
    region->SetPenObject(nullptr);
}

// Classes are found by name at run time; a name with no registered class is skipped.
bool KeepsOwnRegions(const wxObject& shape)
{
    for (const char* name : {"wxLineShape", "wxDividedShape", "wxCompositeShape"})
    {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        if (info && shape.IsKindOf(info))
            return true;
    }
    return false;
}
} // namespace

void wxShape::WriteRegions(wxExpr* clause)
{
    if (!clause)
        return;
    // Keys are numbered from 1, and each region's formatted lines are written under the matching
    // "text" key.
    int n = 1;
    for (const auto& region : m_regions)
    {
        clause->AddAttributeValue(AX_ExprName("region", n), RegionExpr(*clause, *region));
        clause->AddAttributeValue(AX_ExprName("text", n), oglTextLinesExpr(*clause, region->GetFormattedText()));
        n++;
    }
}

void wxShape::ReadRegions(wxExpr* clause)
{
    ReadRegionKeys(clause, true);
}

// Only consecutive keys count: region1, region2 and region4 give two regions. ResetRegions then
// resets the regions to new ones of that count, so a null clause leaves none. Without region
// lists, the regions keep their defaults and only their text lines are read.
void wxShape::ReadRegionKeys(wxExpr* clause, bool withRegionLists)
{
    // "region1", "region2", ... up to the first number missing.
    std::vector<const wxExpr*> lists;
    auto next = [clause, &lists] {
        return clause ? clause->AttributeValue(AX_ExprName("region", static_cast<long>(lists.size() + 1))) : nullptr;
    };
    for (const wxExpr* list = next(); list; list = next())
        lists.push_back(list);
    ResetRegions(lists.size());
    if (!clause)
        return;
    // Plain strings of an old "text" list still need placing when they move
    // into the region below.
    const bool textFormatted = m_formatted;
    // Starts as formatted; any plain-string line clears it, so OnDrawContents centres those lines
    // before drawing them.
    m_formatted = true;
    for (size_t n = 1; n <= lists.size(); n++)
    {
        wxShapeRegion* region = m_regions[n - 1].get();
        if (withRegionLists)
            ReadRegion(region, lists[n - 1]);
        const wxExpr* text = clause->AttributeValue(AX_ExprName("text", static_cast<long>(n)));
        if (text && text->Type() == wxExprList)
        {
            for (const auto& element : text->Elements())
            {
                bool plain = false;
                // Appends to lines that ResetRegions has emptied, since a new region has no
                // formatted text.
                region->GetFormattedText().push_back(oglReadTextLine(element.get(), &plain));
                if (plain)
                    m_formatted = false;
            }
        }
    }
    // Shapes that already have regions, and the region-keeping classes, stop here.
    if (!m_regions.empty() || KeepsOwnRegions(*this))
        return;
    // Files from before regions existed keep their text in the shape's lines.
    auto region = std::make_unique<wxShapeRegion>();
    region->SetName("0");
    if (!m_text.empty())
    {
        region->GetFormattedText() = std::move(m_text);
        m_text.clear();
        m_formatted = textFormatted;
    }
    m_regions.push_back(std::move(region));
}

// Updates only position, size and proportions; a region with no key keeps all its values, and the
// number of regions does not change.
void wxShape::ReadRegionPlaces(const wxExpr& clause)
{
    for (size_t n = 1; n <= m_regions.size(); n++)
    {
        if (const wxExpr* list = clause.AttributeValue(AX_ExprName("region", static_cast<long>(n))))
            ReadRegionPlace(*m_regions[n - 1], list);
    }
}

void AX_ClearShapeTexts(wxShape& shape)
{
    const int n = shape.GetNumberOfTextRegions();
    for (int i = 0; i < n; i++)
    {
        // A text different from the current one marks the region's lines as stale; ClearText then
        // empties them, and for index 0 it also empties the shape's old text.
        if (wxShapeRegion* region = shape.GetRegion(i))
            region->SetText(L"X"); // wide: no conversion per shape written
        shape.ClearText(i);
    }
}
