// Text regions of a shape: formatting, placing and drawing region text, and
// the region accessors.
#include "shapelib/shape/Shape.h"

#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglColours.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <memory>

wxShapeRegion* wxShape::GetRegion(int regionId) const
{
    // Any index outside the region list, negative included, gives null.
    if (regionId < 0 || regionId >= static_cast<int>(m_regions.size()))
        return nullptr;
    return m_regions[regionId].get();
}

wxShapeRegion* wxShape::StartFormatting(wxDC& dc, int regionId)
{
    // The layout origin is set to LaidOut even when the region does not exist.
    if (regionId == 0)
        m_text.clear();
    m_layoutOrigin = LayoutOrigin::LaidOut;
    wxShapeRegion* region = GetRegion(regionId);
    if (!region)
        return nullptr;
    // The region's font is set on dc so that breaking and extents are measured in it.
    if (region->GetFont())
        oglSetFont(dc, *region->GetFont());
    return region;
}

void wxShape::FormatText(wxDC& dc, const wxString& s, int regionId)
{
    wxShapeRegion* region = StartFormatting(dc, regionId);
    if (!region)
        return;
    double w = region->GetWidth(), h = region->GetHeight();
    // Breaks 2 units inside the region: a region 60 wide breaks at 58.
    region->FormatLines(dc, s, w - 2.0);

    double actualW = w, actualH = h;
    wxShapeTextLineList& lines = region->GetFormattedText();
    // Resizes to fit only for a shape with a single region and outside a composite redraw by
    // SizeToText, whose flag prevents a nested resize.
    if ((region->GetFormatMode() & FORMAT_SIZE_TO_CONTENTS) && !lines.empty() && m_regions.size() == 1 &&
        !GraphicsInSizeToContents)
    {
        oglGetCentredTextExtent(dc, lines, m_xpos, m_ypos, w, h, &actualW, &actualH);
        // The shape is resized only when the text extents plus the margins differ from the region
        // size.
        if (actualW + m_textMarginX != w || actualH + m_textMarginY != h)
            SizeToText(dc, actualW + m_textMarginX, actualH + m_textMarginY);
    }
    // Lines are centred in the measured extents after a resize, or in the region size otherwise.
    oglCentreText(dc, lines, m_xpos, m_ypos, actualW, actualH, region->GetFormatMode());
    m_formatted = true;
}

void wxShape::SizeToText(wxDC& dc, double newW, double newH)
{
    // A shape at the top resizes itself; a child erases and redraws its top ancestor, which is
    // recalculated and gets fresh control points when selected.
    wxShape* top = GetTopAncestor();
    if (top == this)
    {
        Erase(dc);
        SetSize(newW, newH, true);
        Move(dc, m_xpos, m_ypos, true);
    }
    else
    {
        // A child grows inside its composite: redraw the whole composite.
        GraphicsInSizeToContents = true;
        top->Erase(dc);
        SetSize(newW, newH, true);
        Move(dc, m_xpos, m_ypos, true);
        top->CalculateSize();
        if (top->Selected())
        {
            top->DeleteControlPoints(&dc);
            top->MakeControlPoints();
            top->MakeMandatoryControlPoints();
        }
        top->Draw(dc);
        GraphicsInSizeToContents = false;
    }
    // After either branch the size and move are applied once more, and the contents are erased.
    SetSize(newW, newH, true);
    Move(dc, m_xpos, m_ypos, true);
    EraseContents(dc);
}

void wxShape::Recentre(wxDC& dc)
{
    double w = 0, h = 0;
    // Every region is centred in the same smallest bounding box.
    GetBoundingBoxMin(&w, &h);
    for (auto& region : m_regions)
        oglCentreText(dc, region->GetFormattedText(), m_xpos, m_ypos, w, h, region->GetFormatMode());
}

void wxShape::OnDrawContents(wxDC& dc)
{
    double w = 0, h = 0;
    GetBoundingBoxMin(&w, &h);
    if (m_regions.empty())
        return;
    if (m_pen)
        oglSetPen(dc, *m_pen);
    // Only the first region is drawn here.
    wxShapeRegion* region = m_regions.front().get();
    if (!region)
        return;
    if (region->GetFont())
        oglSetFont(dc, *region->GetFont());
    oglSetTextForeground(dc, region->GetActualColourObject());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Lines added unplaced are centred once, just before they are first drawn; this happens even
    // when m_disableLabel hides the label.
    if (!m_formatted)
    {
        oglCentreText(dc, region->GetFormattedText(), m_xpos, m_ypos, w, h, region->GetFormatMode());
        m_formatted = true;
    }
    if (!m_disableLabel)
        oglDrawFormattedText(dc, region->GetFormattedText(), m_xpos, m_ypos, w, h, region->GetFormatMode());
}

void wxShape::SetFormatMode(int mode, int regionId)
{
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetFormatMode(mode);
}

int wxShape::GetFormatMode(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetFormatMode() : 0;
}

void wxShape::SetFont(wxFont* font, int regionId)
{
    // The shape font is set even when regionId names no region.
    m_font = font;
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetFont(font);
}

wxFont* wxShape::GetFont(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetFont() : nullptr;
}

void wxShape::SetTextColour(const wxString& colour, int regionId)
{
    // The region gets the resolved colour object, not the name, so GetTextColour still returns the
    // region's earlier colour name.
    m_textColour = oglColourFromName(colour, *wxBLACK);
    m_textColourName = colour;
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetColourObject(m_textColour);
}

wxString wxShape::GetTextColour(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetColour() : wxString();
}

void wxShape::SetRegionName(const wxString& name, int regionId)
{
    if (wxShapeRegion* region = GetRegion(regionId))
        region->SetName(name);
}

wxString wxShape::GetRegionName(int regionId) const
{
    const wxShapeRegion* region = GetRegion(regionId);
    return region ? region->GetName() : wxString();
}

int wxShape::GetRegionId(const wxString& name) const
{
    // Returns the first region with the name, or -1 when none has it.
    for (size_t i = 0; i < m_regions.size(); i++)
    {
        if (m_regions[i]->GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

namespace
{
// Appends the decimal digits of a number of zero or more, with neither
// formatting nor a conversion from narrow text.
void AppendDigits(wxString& text, int number)
{
    // Recursion writes the most significant digit first: 305 appends "3", then "0", then "5".
    // Negative numbers are not handled.
    if (number >= 10)
        AppendDigits(text, number / 10);
    text += static_cast<wchar_t>(L'0' + number % 10);
}
} // namespace

// With parent "2", the regions become "2.0" and "2.1", and the second child is named "2.1", so its
// first region is "2.1.0". An empty parent gives "0", "1", and so on.
void wxShape::NameRegions(const wxString& parentName)
{
    // Without printf-style formatting: every new element shape names its regions.
    auto childName = [&parentName](int i) {
        wxString name;
        if (!parentName.empty())
            name << parentName << '.';
        AppendDigits(name, i);
        return name;
    };
    for (int i = 0; i < GetNumberOfTextRegions(); i++)
        SetRegionName(childName(i), i);
    int j = 0;
    for (wxShape* child : m_children)
        child->NameRegions(childName(j++));
}

void wxShape::AddRegion(wxShapeRegion* region)
{
    // The shape takes ownership of region; null is ignored.
    if (!region)
        return;
    m_regions.emplace_back(region);
    // A line draws its regions as labels.
    NoteGeometryChange();
}

void wxShape::ClearRegions()
{
    m_regions.clear();
}

void wxShape::ResetRegions(size_t count)
{
    // Existing region objects are kept and reset by assignment, so each keeps its owner for extent
    // reports and tells it of the change; extra regions are dropped and missing ones appended.
    if (m_regions.size() > count)
        m_regions.resize(count);
    if (!m_regions.empty())
    {
        const wxShapeRegion fresh;
        for (auto& region : m_regions)
            *region = fresh;
    }
    while (m_regions.size() < count)
        m_regions.push_back(std::make_unique<wxShapeRegion>());
    // A line draws its regions as labels: the indexes read the new ones.
    NoteGeometryChange();
}

wxShape* wxShape::FindRegion(const wxString& regionName, int* regionId)
{
    // The search is depth first, own regions before children; *regionId is written only on a
    // match, and the result is the shape holding the region.
    const int id = GetRegionId(regionName);
    if (id > -1)
    {
        *regionId = id;
        return this;
    }
    for (wxShape* child : m_children)
    {
        if (wxShape* found = child->FindRegion(regionName, regionId))
            return found;
    }
    return nullptr;
}

void wxShape::FindRegionNames(wxArrayString& list)
{
    // Appends without clearing list: own names first, then each child's in turn.
    for (auto& region : m_regions)
        list.Add(region->GetName());
    for (wxShape* child : m_children)
        child->FindRegionNames(list);
}

void wxShape::ClearText(int regionId)
{
    if (regionId == 0)
        m_text.clear();
    if (wxShapeRegion* region = GetRegion(regionId))
        region->ClearText();
}

void wxShape::AddText(const wxString& text)
{
    if (m_regions.empty())
        return;
    // The first region's lines are replaced by one unplaced line at (0, 0), and the flag is
    // cleared so OnDrawContents centres it.
    wxShapeRegion* region = m_regions.front().get();
    region->ClearText();
    region->GetFormattedText().emplace_back(0.0, 0.0, text);
    m_formatted = false;
}

void wxShape::SetDefaultRegionSize()
{
    if (m_regions.empty())
        return;
    double w = 0, h = 0;
    GetBoundingBoxMin(&w, &h);
    // Only the first region is resized, to the smallest bounding box.
    m_regions.front()->SetSize(w, h);
}

void wxShape::SetSize(double x, double y, bool)
{
    // The third argument is ignored; attachments and the first region follow the new size.
    SetAttachmentSize(x, y);
    SetDefaultRegionSize();
}
