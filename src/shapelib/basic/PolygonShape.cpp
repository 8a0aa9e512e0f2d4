// The polygon shape: vertices, scaling from base vertices, hit testing,
// attachments at vertices and rotation.
#include "shapelib/basic/PolygonShape.h"

#include "shapelib/basic/PolygonControlPoint.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxPolygonShape, wxShape);

namespace
{
// A scale factor that leaves a zero-sized axis alone.
double Scale(double target, double base)
{
    // The absolute value makes a negative target scale by its magnitude: base 100 with target 200
    // or -200 both give 2.
    return base == 0.0 ? 1.0 : std::fabs(target / base);
}

std::vector<wxPoint> ScaledPoints(const std::vector<wxRealPoint>& points, double sx, double sy)
{
    std::vector<wxPoint> result;
    result.reserve(points.size());
    for (const wxRealPoint& p : points)
        result.emplace_back(oglDeviceRound(p.x * sx), oglDeviceRound(p.y * sy));
    return result;
}
} // namespace

wxPolygonShape::wxPolygonShape() : m_boundWidth(0.0), m_boundHeight(0.0), m_originalWidth(0.0), m_originalHeight(0.0) {}

wxPolygonShape::~wxPolygonShape()
{
    ClearPoints();
}

void wxPolygonShape::Create(const std::vector<wxRealPoint>& points)
{
    ClearPoints();
    // Current and base vertices start equal, so the scale stays 1 until a resize.
    m_originalPoints = points;
    m_points = points;
    CalculateBoundingBox();
    // The base extent is what SetSize and OnDrawOutline divide by.
    m_originalWidth = m_boundWidth;
    m_originalHeight = m_boundHeight;
    SetDefaultRegionSize();
    // Handles hold pointers into m_points, which was just replaced, so they are rebuilt.
    RemakeHandles();
}

void wxPolygonShape::ClearPoints()
{
    m_points.clear();
    m_originalPoints.clear();
}

void wxPolygonShape::CalculateBoundingBox()
{
    oglPointsExtent(m_points, &m_boundWidth, &m_boundHeight);
    NoteGeometryChange();
}

void wxPolygonShape::CalculatePolygonCentre()
{
    double w = 0, h = 0;
    wxRealPoint mid;
    // The vertices shift so the middle of their extent becomes the origin, and the position moves
    // by the same amount, so the figure stays put. Vertices spanning x 0 to 100 give a middle of
    // 50: each x drops by 50 and the shape's x rises by 50.
    oglPointsExtent(m_points, &w, &h, &mid);
    for (wxRealPoint& p : m_points)
        p -= mid;
    SetPosition(GetX() + mid.x, GetY() + mid.y);
}

void wxPolygonShape::UpdateOriginalPoints()
{
    // Adopting the current vertices as the base resets the scale reference, so later resizes scale
    // from this outline.
    m_originalPoints = m_points;
    CalculateBoundingBox();
    m_originalWidth = m_boundWidth;
    m_originalHeight = m_boundHeight;
}

void wxPolygonShape::RemakeHandles()
{
    // With no selection or canvas there are no handles to rebuild.
    if (!m_selected || !m_canvas)
        return;
    DeleteControlPoints(nullptr);
    MakeControlPoints();
}

void wxPolygonShape::AddPolygonPoint(int pos)
{
    if (m_points.empty())
        return;
    const size_t n = m_points.size();
    // An out-of-range pos falls back to vertex 0. The new vertex is the midpoint of vertex at and
    // the next one, wrapping from the last to the first. With four vertices, pos 1 inserts between
    // vertices 1 and 2 at index 2, and pos 3 appends the midpoint of vertices 3 and 0.
    const size_t at = pos >= 0 && static_cast<size_t>(pos) < n ? static_cast<size_t>(pos) : 0;
    const size_t next = at + 1 < n ? at + 1 : 0;
    const wxRealPoint mid((m_points[at].x + m_points[next].x) / 2.0, (m_points[at].y + m_points[next].y) / 2.0);
    if (at + 1 >= n)
        m_points.push_back(mid);
    else
        m_points.insert(m_points.begin() + static_cast<long>(next), mid);
    // Insertion can move the vector's storage, so the base is reset and the handles are rebuilt.
    UpdateOriginalPoints();
    RemakeHandles();
}

void wxPolygonShape::DeletePolygonPoint(int pos)
{
    if (pos < 0 || static_cast<size_t>(pos) >= m_points.size())
        return;
    // Deleting also makes the remaining vertices the new base.
    m_points.erase(m_points.begin() + pos);
    UpdateOriginalPoints();
    RemakeHandles();
}

void wxPolygonShape::DoGetBoundingBoxMin(double* w, double* h)
{
    *w = m_boundWidth;
    *h = m_boundHeight;
}

void wxPolygonShape::SetSize(double x, double y, bool)
{
    SetAttachmentSize(x, y);
    // Each base vertex is multiplied by the ratio of new size to base size. Base width 100 and x
    // 150 give factor 1.5, so a base vertex (50, 0) becomes (75, 0). Only indices present in both
    // lists are rewritten.
    const double sx = Scale(x, m_originalWidth), sy = Scale(y, m_originalHeight);
    const size_t n = std::min(m_points.size(), m_originalPoints.size());
    for (size_t i = 0; i < n; i++)
        m_points[i] = wxRealPoint(m_originalPoints[i].x * sx, m_originalPoints[i].y * sy);
    // The bound comes from the request rather than being recomputed from the vertices.
    m_boundWidth = std::fabs(x);
    m_boundHeight = std::fabs(y);
    NoteGeometryChange();
    SetDefaultRegionSize();
}

void wxPolygonShape::OnDraw(wxDC& dc)
{
    // One vertex is no figure, and the toolkit asserts on it; the shape keeps
    // its handle and grows back by adding points.
    if (m_points.size() < 2)
        return;
    // Scale 1 only converts the relative vertices to device integers. DrawPolygon's offset places
    // them at the shape's position plus the pass offset.
    const std::vector<wxPoint> points = ScaledPoints(m_points, 1.0, 1.0);
    DrawWithShadow(dc, [&](double dx, double dy) {
        dc.DrawPolygon(static_cast<int>(points.size()), points.data(), oglDeviceRound(GetX() + dx),
                       oglDeviceRound(GetY() + dy));
    });
}

void wxPolygonShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    if (m_originalPoints.size() < 2)
        return;
    // The transparent brush leaves only the outline, drawn from the base vertices scaled to the
    // proposed w and h at (x, y).
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const std::vector<wxPoint> points =
        ScaledPoints(m_originalPoints, Scale(w, m_originalWidth), Scale(h, m_originalHeight));
    dc.DrawPolygon(static_cast<int>(points.size()), points.data(), oglDeviceRound(x), oglDeviceRound(y));
}

bool wxPolygonShape::CrossesOutline(double x1, double y1, double x2, double y2) const
{
    const size_t n = m_points.size();
    auto crosses = [&](const wxRealPoint& a, const wxRealPoint& b) {
        double r1 = 1.0, r2 = 1.0;
        // r1 starts at 1.0; an edge counts as crossed when the intersection call leaves a
        // different value there.
        oglCheckLineIntersection(x1, y1, x2, y2, GetX() + a.x, GetY() + a.y, GetX() + b.x, GetY() + b.y, &r1, &r2);
        return r1 != 1.0;
    };
    for (size_t i = 0; i + 1 < n; i++)
    {
        if (crosses(m_points[i], m_points[i + 1]))
            return true;
    }
    // The closing edge from the last vertex to the first is tested only when the list is not
    // already closed by a repeated point, as the default diamond is.
    return n > 1 && (m_points.back().x != m_points.front().x || m_points.back().y != m_points.front().y) &&
           crosses(m_points.back(), m_points.front());
}

bool wxPolygonShape::DoHitTest(double x, double y, int* attachment, double* distance)
{
    // A point counts as a hit only if rays of length 1000 going up, right, down and left each
    // cross the outline. Any ray that misses rejects it.
    if (!CrossesOutline(x, y, x, y - 1000) || !CrossesOutline(x, y, x + 1000, y) ||
        !CrossesOutline(x, y, x, y + 1000) || !CrossesOutline(x, y, x - 1000, y))
        return false;
    // On a hit, the nearest attachment and its distance are reported.
    FindNearestAttachment(x, y, attachment, distance);
    return true;
}

bool wxPolygonShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    // With no attachment mode and a vertical line, a vertex on the centre's vertical axis, on the
    // side the line heads toward, is used directly. A line heading down (y2 > y1) picks a vertex
    // below the centre.
    if (m_attachmentMode == ATTACHMENT_MODE_NONE && x1 == x2)
    {
        for (const wxRealPoint& p : m_points)
        {
            if (p.x == 0.0 && ((y2 > y1 && p.y > 0.0) || (y2 < y1 && p.y < 0.0)))
            {
                *x3 = GetX() + p.x;
                *y3 = GetY() + p.y;
                return true;
            }
        }
    }
    // Otherwise the vertices are made absolute, and the polyline end is found with the two points
    // passed in swapped order.
    std::vector<wxRealPoint> absolute;
    absolute.reserve(m_points.size());
    for (const wxRealPoint& p : m_points)
        absolute.emplace_back(GetX() + p.x, GetY() + p.y);
    oglFindEndForPolyline(absolute, x2, y2, x1, y1, x3, y3);
    return true;
}

int wxPolygonShape::GetNumberOfAttachments() const
{
    // Vertex indices and custom attachment ids share one range. Four vertices plus a custom id 6
    // give 7 attachments; no vertices and no custom ids give 0.
    int maxN = static_cast<int>(m_points.size()) - 1;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
        maxN = std::max(maxN, point.m_id);
    return maxN + 1;
}

bool wxPolygonShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int no_arcs,
                                           wxLineShape* line)
{
    // In edge mode an attachment number is a vertex index, and the line attaches exactly at that
    // vertex.
    if (m_attachmentMode == ATTACHMENT_MODE_EDGE && attachment >= 0 &&
        static_cast<size_t>(attachment) < m_points.size())
    {
        *x = m_points[attachment].x + GetX();
        *y = m_points[attachment].y + GetY();
        return true;
    }
    return wxShape::GetAttachmentPosition(attachment, x, y, nth, no_arcs, line);
}

bool wxPolygonShape::AttachmentIsValid(int attachment) const
{
    if (attachment >= 0 && static_cast<size_t>(attachment) < m_points.size())
        return true;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
    {
        if (point.m_id == attachment)
            return true;
    }
    return false;
}

void wxPolygonShape::Rotate(double x, double y, double theta)
{
    // theta is absolute, so only its difference from the current rotation is applied. Vertices,
    // base vertices and attachment points all turn about (x, y), so resize scaling stays
    // consistent with the rotated outline.
    const double a = theta - m_rotation;
    const double cosA = std::cos(a), sinA = std::sin(a);
    auto turn = [&](double& px, double& py) {
        const double nx = x + cosA * (px - x) - sinA * (py - y);
        const double ny = y + sinA * (px - x) + cosA * (py - y);
        px = nx;
        py = ny;
    };
    for (wxAttachmentPoint& point : m_attachmentPoints)
        turn(point.m_x, point.m_y);
    for (wxRealPoint& p : m_points)
        turn(p.x, p.y);
    for (wxRealPoint& p : m_originalPoints)
        turn(p.x, p.y);
    m_rotation = theta;
    // Rotating can move the extent's middle off the origin, so the vertices are recentred before
    // the bound and handles are updated.
    CalculatePolygonCentre();
    CalculateBoundingBox();
    ResetControlPoints();
}

void wxPolygonShape::MakeControlPoints()
{
    if (!m_canvas)
        return;
    for (wxRealPoint& vertex : m_points)
    {
        // Each handle keeps its vertex pointer and relative offset. The canvas receives it for
        // display, while m_controlPoints owns it.
        auto point =
            std::make_unique<wxPolygonControlPoint>(m_canvas, this, CONTROL_POINT_SIZE, &vertex, vertex.x, vertex.y);
        point->SetX(GetX() + vertex.x);
        point->SetY(GetY() + vertex.y);
        m_canvas->AddShape(point.get());
        m_controlPoints.push_back(std::move(point));
    }
}

void wxPolygonShape::ResetControlPoints()
{
    // Handles are matched to vertices by index, and handles of any other class are skipped. Run
    // this after anything that moves vertices or reallocates the list, since each handle's vertex
    // pointer must be refreshed.
    const size_t n = std::min(m_points.size(), m_controlPoints.size());
    for (size_t i = 0; i < n; i++)
    {
        auto* point = dynamic_cast<wxPolygonControlPoint*>(m_controlPoints[i].get());
        if (!point)
            continue;
        point->m_xoffset = m_points[i].x;
        point->m_yoffset = m_points[i].y;
        point->SetX(GetX() + m_points[i].x);
        point->SetY(GetY() + m_points[i].y);
        point->m_polygonVertex = &m_points[i];
    }
}

void wxPolygonShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    auto* copied = dynamic_cast<wxPolygonShape*>(&copy);
    if (!copied)
        return;
    auto& target = *copied;
    // Both lists and all extents are copied whole; the copy's handles are left untouched.
    target.ClearPoints();
    target.m_points = m_points;
    target.m_originalPoints = m_originalPoints;
    target.m_boundWidth = m_boundWidth;
    target.m_boundHeight = m_boundHeight;
    target.NoteGeometryChange();
    target.m_originalWidth = m_originalWidth;
    target.m_originalHeight = m_originalHeight;
}
