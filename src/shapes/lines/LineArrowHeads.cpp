// Geometry and drawing of the model lines' own arrowheads.
#include "shapes/lines/LineArrowHeads.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapelib/line/ArrowHead.h"
#include "shapelib/shape/OglGeometry.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

namespace
{
// Rounds a real point to device integers with oglDeviceTruncate, so every corner of a polyline or
// polygon gets integer coordinates.
wxPoint TruncatedPoint(double x, double y)
{
    return wxPoint(oglDeviceTruncate(x), oglDeviceTruncate(y));
}
} // namespace

// Shifts base and tip, then lets oglGetArrowPoints give the tip and two side points, with size as
// the length and size/2 (diamonds) or size/3 (the others) as the width. A generalization triangle
// of size 24 is therefore 8 wide, and a diamond of ArrowHeadSize 12 is 6 wide.
std::vector<wxPoint> AX_ArrowHeadPoints(int type, double size, const wxRealPoint& base, const wxRealPoint& second,
                                        const wxRealPoint& tip, const wxRealPoint& shift)
{
    // Codes outside 21..24 give an empty list, which AX_DrawLineArrowHead takes as nothing to
    // draw.
    if (type < AX_ArrowOpen || type > AX_ArrowHollowTriangle)
        return {};
    const bool diamond = type == AX_ArrowHollowDiamond || type == AX_ArrowFilledDiamond;
    // Only base and tip are shifted; second stays where it is and gives only the diamond's
    // direction.
    const wxRealPoint b(base.x + shift.x, base.y + shift.y), t(tip.x + shift.x, tip.y + shift.y);
    double tx = 0, ty = 0, s1x = 0, s1y = 0, s2x = 0, s2y = 0;
    oglGetArrowPoints(b.x, b.y, t.x, t.y, size, diamond ? size / 2.0 : size / 3.0, &tx, &ty, &s1x, &s1y, &s2x, &s2y);
    if (type == AX_ArrowOpen)
        return {TruncatedPoint(s1x, s1y), TruncatedPoint(tx, ty), TruncatedPoint(s2x, s2y)};
    if (type == AX_ArrowHollowTriangle)
        return {TruncatedPoint(tx, ty), TruncatedPoint(s1x, s1y), TruncatedPoint(s2x, s2y)};
    // The far vertex lies twice the size from the tip towards the second point.
    double fx = 0, fy = 0;
    // With size 12 the far vertex lies 24 from the tip, so the side points sit at the diamond's
    // middle.
    GetPointOnLine(second.x, second.y, tx, ty, 2.0 * size, &fx, &fy);
    return {TruncatedPoint(tx, ty), TruncatedPoint(s1x, s1y), TruncatedPoint(fx, fy), TruncatedPoint(s2x, s2y)};
}

// Takes its corners from AX_ArrowHeadPoints, so both functions handle the same types.
void AX_DrawLineArrowHead(wxDC& dc, int type, double size, const wxRealPoint& base, const wxRealPoint& second,
                          const wxRealPoint& tip, const wxRealPoint& shift, const wxPen* linePen,
                          const wxBrush* lineBrush)
{
    const std::vector<wxPoint> points = AX_ArrowHeadPoints(type, size, base, second, tip, shift);
    if (points.empty())
        return;
    const wxColour colour = linePen && linePen->IsOk() ? linePen->GetColour() : *wxBLACK;
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    // With no line brush, the open arrow and the filled diamond keep whatever brush the dc already
    // has.
    const bool filled = type == AX_ArrowOpen || type == AX_ArrowFilledDiamond;
    if (filled && lineBrush)
        dc.SetBrush(*lineBrush);
    else if (!filled)
        dc.SetBrush(*wxWHITE_BRUSH);
    // The open arrow stays an unclosed polyline of three points; the other figures are closed
    // polygons filled by the odd-even rule.
    if (type == AX_ArrowOpen)
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    else
        dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
}
