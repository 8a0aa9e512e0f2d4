// The element shape's drawing: outline, region texts, compartment lines and perimeter points.
#include "shapes/element/ElementShape.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapes/element/BoxDrawing.h"
#include "shapes/element/IconLabelShape.h"

#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglGeometry.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>

// Draws element shapes. Draw adds the owned icon label after the library's drawing, and OnDraw
// draws the box, rounded when a corner radius is set, with its shadow. OnDrawContents walks the
// regions from top to bottom, writing the visible ones and drawing compartment lines between them.
// GetPerimeterPoint puts line ends on the box and moves them off the parameter box of parametrized
// elements.
void AX_ElementShape::Draw(wxDC& dc)
{
    wxShape::Draw(dc);
    // The label has this shape as its parent, so the diagram leaves its drawing to us.
    if (m_visible && m_iconLabel)
        m_iconLabel->Draw(dc);
}

void AX_ElementShape::OnDraw(wxDC& dc)
{
    // After loading, icon mode has no label yet; it is added to the canvas
    // later, since the canvas's shape list is being walked while it paints.
    if (m_iconMode && !m_iconLabel && HasLabelIcon())
        EnsureIconLabel(false);
    // The position is the box's centre: for x 100 and width 60, left is 70.
    const double left = GetX() - m_width / 2.0, top = GetY() - m_height / 2.0;
    DrawWithShadow(
        dc, [&](double dx, double dy) { AX_DrawBox(dc, left + dx, top + dy, m_width, m_height, m_cornerRadius); });
}

void AX_ElementShape::PrepareContentsDC(wxDC& dc)
{
    if (m_pen)
        oglSetPen(dc, *m_pen);
    dc.SetTextForeground(m_textColour);
    if (m_brush)
    {
        oglSetBrush(dc, *m_brush);
        dc.SetTextBackground(m_brush->GetColour());
    }
}

void AX_ElementShape::OnDrawContents(wxDC& dc)
{
    PrepareContentsDC(dc);
    // Pen, brush and colours go on the dc even in icon mode, where no region text is written.
    if (m_iconMode || m_regions.empty())
        return;
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const double left = GetX() - m_width / 2.0, right = GetX() + m_width / 2.0;
    const double maxY = GetY() + m_height / 2.0;
    // A negative proportion means none was set, so each region gets an equal share: with 8 regions
    // and height 80, each gets 10.
    const double defaultProportion = 1.0 / static_cast<double>(m_regions.size());
    double boxW = 0.0, boxH = 0.0;
    if (m_element.isParametrized)
        GetParamBoxSize(&boxW, &boxH);
    const bool anyCompartment =
        IsRegionVisible(RegionAttributes) || IsRegionVisible(RegionOperations) || IsRegionVisible(RegionExtras);
    double currentY = GetY() - m_height / 2.0;
    for (size_t i = 0; i < m_regions.size(); ++i)
    {
        wxShapeRegion& region = *m_regions[i];
        const int index = static_cast<int>(i);
        if (region.GetFont())
            oglSetFont(dc, *region.GetFont());
        oglSetTextForeground(dc, region.GetActualColourObject());
        double px = 0.0, proportion = 0.0;
        region.GetProportion(&px, &proportion);
        if (proportion < 0.0)
            proportion = defaultProportion;
        // A region may run past the bottom of the box, so it is clipped there. The unclipped end
        // decides the line, so no line is drawn along the box's edge: with maxY 100, currentY 95
        // and a share of 10, the end is 105 and no line is drawn.
        const double unclipped = currentY + m_height * proportion;
        const double bottom = std::min(unclipped, maxY);
        if (IsRegionVisible(index))
        {
            double cx = GetX();
            if (m_element.isParametrized)
                cx = index == RegionParameters ? GetX() + m_width - boxW : GetX() - kParamBoxOverlap / 1.2;
            oglDrawFormattedText(dc, region.GetFormattedText(), cx, (currentY + bottom) / 2.0,
                                 m_width - 2 * kOuterMargin, (bottom - currentY) - 2 * kVerticalMargin,
                                 region.GetFormatMode());
        }
        const bool another = i + 1 < m_regions.size();
        // Lines are drawn only from the tagged values down, and only while some compartment shows;
        // no line follows the last region, and none follows the operations unless the extras show.
        const bool lineBelow = index >= RegionTaggedValues && unclipped < maxY && another && anyCompartment &&
                               (index != RegionOperations || IsRegionVisible(RegionExtras));
        if (lineBelow)
        {
            if (m_pen)
                oglSetPen(dc, *m_pen);
            // A parametrized element's line stops short of the overlapping parameter box.
            const double lineRight = m_element.isParametrized ? right - kParamBoxOverlap : right;
            dc.DrawLine(oglDeviceTruncate(left), oglDeviceTruncate(bottom), oglDeviceTruncate(lineRight),
                        oglDeviceTruncate(bottom));
        }
        currentY = bottom;
    }
}

bool AX_ElementShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    double width = 0.0, height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, GetX(), GetY(), x2, y2, x3, y3);
    if (!m_element.isParametrized)
        return true;
    double boxW = 0.0, boxH = 0.0;
    GetParamBoxSize(&boxW, &boxH);
    const double top = GetY() - m_height / 2.0, right = GetX() + m_width / 2.0;
    // The parameter box overlaps a band along the top and the right side:
    // lines end at the class body instead.
    if (*y3 < top + kParamBoxOverlap && *x3 < right - boxW)
        *y3 += 9.0;
    else if (*x3 > right - kParamBoxOverlap && *y3 > top + boxH)
        *x3 -= 9.0;
    return true;
}
