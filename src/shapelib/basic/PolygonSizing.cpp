// Resizing a polygon through a vertex handle, and its clause keys.
#include "shapelib/basic/PolygonShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/basic/PolygonControlPoint.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/ShapeKeys.h"

#include "model/clause/Expr.h"

#include <cmath>

void wxPolygonShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    auto* point = dynamic_cast<wxPolygonControlPoint*>(pt);
    if (!point || !m_canvas)
        return;
    {
        // The DC exists only in this block, so it is released before the outline and capture calls
        // below.
        oglCanvasDC canvasDC(m_canvas);
        wxDC& dc = canvasDC.Get();
        Erase(dc);
    }
    double w = 0, h = 0;
    // The start size is the minimum bounding box, which CalculateNewSize later scales.
    GetBoundingBoxMin(&w, &h);
    point->m_startSize = wxRealPoint(w, h);
    const double dx = x - GetX(), dy = y - GetY();
    point->m_startDistance = std::sqrt(dx * dx + dy * dy);
    // A press exactly on the centre would give zero distance, which CalculateNewSize treats as
    // nothing to compute. A tiny distance keeps the scaling live.
    if (point->m_startDistance == 0.0)
        point->m_startDistance = 0.0001;
    point->CalculateNewSize(x, y);
    ShowOutline(GetX(), GetY(), point->GetNewSize().x, point->GetNewSize().y);
    // Capture keeps drag events arriving when the pointer leaves the window; OnSizingEndDragLeft
    // releases it.
    m_canvas->CaptureMouseIfFree();
}

void wxPolygonShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int, int)
{
    auto* point = dynamic_cast<wxPolygonControlPoint*>(pt);
    if (!point || !m_canvas)
        return;
    point->CalculateNewSize(x, y);
    // When draw is false, the outline is only wiped from the overlay.
    if (draw)
        ShowOutline(GetX(), GetY(), point->GetNewSize().x, point->GetNewSize().y);
    else
        m_canvas->GetOutlineOverlay().Clear();
}

void wxPolygonShape::OnSizingEndDragLeft(wxControlPoint* pt, double, double, int keys, int)
{
    auto* point = dynamic_cast<wxPolygonControlPoint*>(pt);
    if (!point || !m_canvas)
        return;
    // Capture and overlay are dropped before the final geometry is applied.
    m_canvas->ReleaseMouseIfHeld();
    m_canvas->GetOutlineOverlay().Clear();
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    // Control held: the current outline becomes the base.
    if (keys & 2)
    {
        CalculateBoundingBox();
        UpdateOriginalPoints();
    }
    else
        SetSize(point->GetNewSize().x, point->GetNewSize().y);
    // In either case the vertices are then recentred on their extent's middle, dependent parts are
    // recomputed, handles follow the new vertices, and Move redraws the shape at its position.
    CalculateBoundingBox();
    CalculatePolygonCentre();
    Recompute();
    ResetControlPoints();
    Move(dc, GetX(), GetY());
    // In quick edit mode the full window refresh is skipped.
    if (!m_canvas->GetQuickEditMode())
        m_canvas->Refresh(false);
}

namespace
{
// The points of a list of (x, y) lists, each coordinate truncated to an
// integer; items that are not lists of two numbers are skipped.
std::vector<wxRealPoint> ReadPoints(const wxExpr* list)
{
    std::vector<wxRealPoint> points;
    // A missing or non-list value gives an empty list.
    if (!list || list->Type() != wxExprList)
        return points;
    for (const auto& item : list->Elements())
    {
        // Any elements of an item beyond the first two are ignored.
        if (item->Type() != wxExprList || item->Number() < 2)
            continue;
        points.emplace_back(static_cast<double>(oglIntegerOf(item->Nth(0))),
                            static_cast<double>(oglIntegerOf(item->Nth(1))));
    }
    return points;
}

std::vector<wxRealPoint> Diamond()
{
    // The fallback is a closed 100 by 100 diamond about the origin, with the first point repeated
    // at the end.
    return {{0, -50}, {50, 0}, {0, 50}, {-50, 0}, {0, -50}};
}
} // namespace

void wxPolygonShape::WriteAttributes(wxExpr* clause)
{
    wxShape::WriteAttributes(clause);
    if (!clause)
        return;
    // Position and both vertex lists are stored, so a reloaded polygon keeps its current scaling
    // relative to its base.
    clause->AddAttributeValue("x", GetX());
    clause->AddAttributeValue("y", GetY());
    clause->AddAttributeValue("points", oglPointListExpr(*clause, m_points));
    clause->AddAttributeValue("m_originalPoints", oglPointListExpr(*clause, m_originalPoints));
}

void wxPolygonShape::ReadAttributes(wxExpr* clause)
{
    wxShape::ReadAttributes(clause);
    if (!clause)
        return;
    ClearPoints();
    const wxExpr* points = clause->AttributeValue("points");
    const wxExpr* original = clause->AttributeValue("m_originalPoints");
    // A missing points key gives the diamond.
    m_points = points ? ReadPoints(points) : Diamond();
    // Without base vertices the points read are the base, so the first resize
    // keeps the outline.
    m_originalPoints = original ? ReadPoints(original) : (points ? m_points : Diamond());
    // The base extent comes from the base list and the bound from the current one.
    oglPointsExtent(m_originalPoints, &m_originalWidth, &m_originalHeight);
    CalculateBoundingBox();
}
