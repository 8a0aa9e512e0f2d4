// Drawing of the relationship line base: its path, the placing of its own
// arrowheads, and the test for an interface shown as an icon.
#include "shapes/lines/BaseRelationshipShape.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapes/lines/LineTargets.h"

#include "model/kinds/ElementKinds.h"

#include "shapelib/line/ThinLine.h"
#include "shapelib/shape/DrawTools.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

bool AX_BaseRelationshipShape::BeginDrawing(wxDC& dc)
{
    if (!HasPoints())
        return false;
    if (m_pen)
        oglSetPen(dc, *m_pen);
    if (m_brush)
        oglSetBrush(dc, *m_brush);
    return true;
}

void AX_BaseRelationshipShape::OnDraw(wxDC& dc)
{
    if (!BeginDrawing(dc))
        return;
    // A realization of an interface drawn as an icon is drawn solid.
    if (relationKind == AX_RelationRealization && EndsAtIconClass() && m_pen && m_pen->IsOk())
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, wxPENSTYLE_SOLID));
    DrawPath(dc, DrawingPoints());
    DrawArrowsSolid(dc);
}

std::vector<wxPoint> AX_BaseRelationshipShape::DrawingPoints() const
{
    std::vector<wxPoint> points;
    const std::vector<wxRealPoint>& p = m_lineControlPoints;
    points.reserve(p.size());
    for (const wxRealPoint& point : p)
        points.emplace_back(oglDeviceRound(point.x), oglDeviceRound(point.y));
    if ((relationKind == AX_RelationAggregation || relationKind == AX_RelationComposition) && p.size() >= 2)
    {
        // The diamond sits at the first point; the line starts at its far tip.
        double x = 0, y = 0;
        GetPointOnLine(p[1].x, p[1].y, p[0].x, p[0].y, 2.0 * ArrowHeadSize, &x, &y);
        points.front() = wxPoint(oglDeviceRound(x), oglDeviceRound(y));
    }
    return points;
}

void AX_BaseRelationshipShape::DrawPath(wxDC& dc, const std::vector<wxPoint>& points) const
{
    if (points.size() < 2)
        return;
    if (m_isSpline)
        dc.DrawSpline(static_cast<int>(points.size()), points.data());
    // A plain line laid straight into an image's pixels, as the library's
    // lines are: stroking long lines is most of a large picture's drawing.
    else if (wxThinLine::Draw(dc, points))
        return;
    else
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    // Some devices leave out the last pixel of a polyline.
    dc.DrawPoint(points.back());
}

void AX_BaseRelationshipShape::DrawArrowsSolid(wxDC& dc)
{
    // The pen that counts is the one on the dc: dashing never touches the
    // line's own pen.
    const wxPen& pen = dc.GetPen();
    if (pen.IsOk() && pen.GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(*wxThePenList->FindOrCreatePen(pen.GetColour(), 1, wxPENSTYLE_SOLID));
    DrawArrows(dc);
}

bool AX_BaseRelationshipShape::EndsAtIconClass() const
{
    return AX_IsIconClass(m_to);
}

void AX_BaseRelationshipShape::DrawArrowHead(wxDC&, wxArrowHead&, const wxRealPoint&, const wxRealPoint&,
                                             const wxRealPoint&, const wxRealPoint&)
{}

void AX_BaseRelationshipShape::DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset)
{
    if (!HasPoints() || !arrow)
        return;
    const std::vector<wxRealPoint>& p = m_lineControlPoints;
    const size_t n = p.size();
    // Each position: the point the arrowhead points away from, and the end
    // its tip is measured from.
    wxRealPoint base, end;
    switch (arrow->GetPosition())
    {
    case ARROW_POSITION_START:
        base = p[1];
        end = p[0];
        break;
    case ARROW_POSITION_END:
        base = p[n - 2];
        end = p[n - 1];
        break;
    case ARROW_POSITION_MIDDLE:
        base = p[n - 2];
        end = wxRealPoint((p[n - 1].x + p[n - 2].x) / 2.0, (p[n - 1].y + p[n - 2].y) / 2.0);
        break;
    default: return;
    }
    const double length = std::hypot(end.x - base.x, end.y - base.y);
    wxRealPoint tip;
    GetPointOnLine(base.x, base.y, end.x, end.y, proportionalOffset ? xOffset * length : xOffset, &tip.x, &tip.y);
    wxRealPoint shift(0.0, 0.0);
    const double side = arrow->GetYOffset();
    if (side != 0.0 && !m_ignoreArrowOffsets)
    {
        const double theta = tip.x == base.x ? M_PI / 2.0 : std::atan((tip.y - base.y) / (tip.x - base.x));
        shift = wxRealPoint(side * std::sin(theta), -side * std::cos(theta));
    }
    DrawArrowHead(dc, *arrow, base, p[1], tip, shift);
}
