// The steps that the node shapes of elements share: icon figures, stacked regions, layout in a box.
#include "shapes/nodes/NodeElementShape.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapes/element/IconLabelShape.h"
#include "shapes/element/RegionText.h"

#include "shapelib/shape/DrawTools.h"

#include "shapes/icons/StereotypeIcon.h"

#include "model/kinds/ExtensionHandler.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>

void AX_NodeElementShape::EnsureLabelForDrawing(wxDC& dc)
{
    // Returns early outside icon mode, when a label already exists, or when the shape has no label
    // icon. So the label is created at most once, on the first drawing after the shape is created
    // or read.
    if (!IsIconMode() || GetIconLabel() || !HasLabelIcon())
        return;
    // The label is fetched again after this call. It is placed using its own width and height only
    // if it is present.
    EnsureIconLabel(false);
    if (AX_IconLabelShape* label = GetIconLabel())
        PlaceIconLabel(dc, label->GetWidth(), label->GetHeight());
}

bool AX_NodeElementShape::DrawIconFigure(wxDC& dc, const wxString& kind)
{
    // Outside icon mode this answers false without asking the stereotype icons. Otherwise it
    // returns their answer, which tells whether a figure was drawn for kind and the stereotype
    // into the shape's box.
    return IsIconMode() && AX_StereotypeIcon::DrawIcon(dc, GetX(), GetY(), m_pen, m_brush, kind, GetStereotype(),
                                                       GetWidth(), GetHeight());
}

void AX_NodeElementShape::DrawFigureOrBox(wxDC& dc, const wxString& kind)
{
    EnsureLabelForDrawing(dc);
    // When no figure was drawn, the element's own box drawing runs instead. An icon-mode shape
    // whose kind and stereotype have no figure therefore still shows a box.
    if (!DrawIconFigure(dc, kind))
        AX_ElementShape::OnDraw(dc);
}

bool AX_NodeElementShape::GetFigureOrBoxPoint(const wxString& kind, double x1, double y1, double x2, double y2,
                                              double* x3, double* y3)
{
    // The element's box point is computed only when the figure gives no point. Its answer then
    // becomes the result.
    const bool onFigure =
        IsIconMode() && AX_StereotypeIcon::GetIconPerimeterPoint(kind, GetStereotype(), GetWidth(), GetHeight(), GetX(),
                                                                 GetY(), x1, y1, x2, y2, *x3, *y3);
    return onFigure || AX_ElementShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}

void AX_NodeElementShape::PrepareTextsDC(wxDC& dc)
{
    PrepareContentsDC(dc);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

bool AX_NodeElementShape::CompartmentLineBelow(int index, double unclipped) const
{
    // Compartment lines need at least one of the attributes, operations or extras regions to be
    // visible.
    const bool anyCompartment =
        IsRegionVisible(RegionAttributes) || IsRegionVisible(RegionOperations) || IsRegionVisible(RegionExtras);
    // Limit is the shape's bottom edge (centre y plus half the height). Line at the operations:
    // only if extras are visible. Last region: never.
    return index >= RegionTaggedValues && unclipped < GetY() + GetHeight() / 2.0 && index + 1 < RegionCount &&
           (index != RegionOperations || IsRegionVisible(RegionExtras)) && anyCompartment;
}

void AX_NodeElementShape::DrawRegionStack(wxDC& dc, const RegionStack& stack)
{
    // Limit is the shape's bottom edge, and each region's bottom is clipped to it. Once the limit
    // is reached, later regions get zero height.
    const double limit = GetY() + GetHeight() / 2.0;
    // Regions with a negative proportion get an equal share of the height. For example, 5 regions
    // give 0.2 each. With no regions the share is 0, which avoids a division by zero.
    const double share = m_regions.empty() ? 0.0 : 1.0 / static_cast<double>(m_regions.size());
    double current = stack.top;
    for (size_t i = 0; i < m_regions.size(); ++i)
    {
        const int index = static_cast<int>(i);
        // A region that takes no room is skipped completely: it draws no text, gets no line and
        // does not move current down.
        if (stack.takesRoom && !stack.takesRoom(index))
            continue;
        wxShapeRegion& region = *m_regions[i];
        if (region.GetFont())
            oglSetFont(dc, *region.GetFont());
        oglSetTextForeground(dc, region.GetActualColourObject());
        double px = 0.0, proportion = 0.0;
        region.GetProportion(&px, &proportion);
        // Example: height 48, proportion 0.25 and current 20 give unclipped 32. With the bottom
        // edge at 30, the region's text box ends at 30.
        const double unclipped = current + GetHeight() * (proportion < 0.0 ? share : proportion);
        const double bottom = std::min(unclipped, limit);
        const double centreX = stack.centreXOf ? stack.centreXOf(index) : stack.centreX;
        // An invisible region still moves current by its height and may still get a line below it.
        // Text is centred between current and the clipped bottom, inside the margins.
        if (IsRegionVisible(index))
            oglDrawFormattedText(dc, region.GetFormattedText(), centreX, (current + bottom) / 2.0,
                                 GetWidth() - 2 * kOuterMargin, bottom - current - 2 * kVerticalMargin,
                                 region.GetFormatMode());
        // A null pen means no line is drawn, whichever pen is chosen.
        const wxPen* pen = stack.regionPens ? region.GetActualPen() : m_pen;
        if (pen && stack.lineBelow && stack.lineBelow(index, unclipped))
        {
            oglSetPen(dc, *pen);
            // The line is drawn at the unclipped bottom. The lineBelow rules of this document keep
            // it above the bottom edge.
            dc.DrawLine(oglDeviceTruncate(stack.lineLeft), oglDeviceTruncate(unclipped),
                        oglDeviceTruncate(stack.lineRight), oglDeviceTruncate(unclipped));
        }
        current = bottom;
    }
}

void AX_NodeElementShape::MeasureInBox(wxDC& dc, int index, double margin, double* width, double* height)
{
    *width = *height = 0.0;
    if (!IsRegionVisible(index))
        return;
    MeasureRegion(dc, index, width, height);
    *width += margin;
    // From the tagged values on, each visible region also gets kExtraRegionHeight added to its
    // height.
    if (index >= RegionTaggedValues)
        *height += kExtraRegionHeight;
}

void AX_NodeElementShape::LayoutInBox(wxDC& dc, const std::function<double(double width)>& extraWidth,
                                      double extraHeight)
{
    // Starting from the current size means this layout only grows the shape. The running height
    // starts below the top margin.
    double neededWidth = GetWidth(), neededHeight = GetHeight(), running = GetTopMargin();
    for (int i = 0; i < RegionCount; ++i)
    {
        double w = 0.0, h = 0.0;
        // The first pass reserves outer and inner margins on both sides to decide the shape's
        // width.
        MeasureInBox(dc, i, 2 * kOuterMargin + 2 * kInnerMargin, &w, &h);
        if (extraWidth && IsRegionVisible(i))
            w += extraWidth(std::max(w, GetWidth()));
        running += h;
        neededWidth = std::max(neededWidth, w);
        neededHeight = std::max(neededHeight, running);
    }
    // extraHeight is added once, after the last region. The package uses it to keep room for its
    // "global" mark.
    neededHeight = std::max(neededHeight, running + extraHeight);
    double defaultWidth = 0.0, defaultHeight = 0.0;
    GetDefaultSize(&defaultWidth, &defaultHeight);
    neededWidth = std::max(neededWidth, defaultWidth);
    neededHeight = std::max(neededHeight, defaultHeight);
    // The shape is resized only when a side must grow, and both sides are taken together.
    if (neededWidth > GetWidth() || neededHeight > GetHeight())
        ResizeTo(neededWidth, neededHeight);
    // The regions in their measured sizes, stacked from the top.
    double y = 0.0;
    for (int i = 0; i < RegionCount; ++i)
    {
        double w = 0.0, h = 0.0;
        // The second pass adds only kOuterMargin, so each region's own width is narrower than the
        // width reserved in the first pass.
        MeasureInBox(dc, i, kOuterMargin, &w, &h);
        wxShapeRegion& region = *m_regions[static_cast<size_t>(i)];
        region.SetSize(w, h);
        // Lines were placed for the size the region had when formatted.
        AX_RecentreRegionText(dc, region);
        region.SetPosition(kOuterMargin, y);
        // The proportion uses the height after the resize. DrawRegionStack's height times
        // proportion then gives back h; for example, h 12 and height 48 give 0.25, which draws as
        // 12 again.
        region.SetProportions(0.0, h / GetHeight());
        y += h;
    }
}
