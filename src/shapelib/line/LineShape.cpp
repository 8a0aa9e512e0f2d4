// The line shape: construction, points, ends, straightening, hit testing,
// following its shapes, drawing and erasing.
#include "shapelib/line/LineShape.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/ThinLine.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglStock.h"

#include "model/support/SharedString.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>
#include <iterator>

// Registers the class with wxWidgets run-time type information as derived from wxShape, so it can
// be created and type-checked by class name.
wxIMPLEMENT_DYNAMIC_CLASS(wxLineShape, wxShape);

namespace
{
// Marks a coordinate that has not been placed yet. Initialise compares only the x coordinate with
// it.
constexpr double kPlaceholder = -999.0;

// Straight-line distance between two points; for example, (0,0) to (3,4) gives 5.
double Distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Makes q horizontal or vertical to p, whichever is nearer.
void StraightenPair(const wxRealPoint& p, wxRealPoint& q)
{
    // A zero dx means q already shares p's x and lies vertically above or below it, so nothing
    // moves and the division below never sees a zero.
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (dx == 0.0)
        return;
    // A slope of at most 1 is nearer horizontal, so q takes p's y; otherwise q takes p's x. With
    // p=(0,0), q=(10,3) has ratio 0.3 and becomes (10,0), while q=(2,8) has ratio 4 and becomes
    // (0,8).
    if (std::fabs(dy / dx) <= 1.0)
        q.y = p.y;
    else
        q.x = p.x;
}
} // namespace

// The line starts with no points, so HasPoints is false until MakeLineControlPoints or
// EnsurePoints gives it at least two.
wxLineShape::wxLineShape()
    : m_erasing(false), m_ignoreArrowOffsets(false), m_isSpline(false), m_maintainStraightLines(false),
      m_arrowSpacing(5.0), m_to(nullptr), m_from(nullptr), m_attachmentTo(0), m_attachmentFrom(0), m_alignmentStart(0),
      m_alignmentEnd(0)
{
    // A line answers only left and right clicks and is never dragged as a whole.
    m_sensitivity = OP_CLICK_LEFT | OP_CLICK_RIGHT;
    m_draggable = false;
    // The base regions are dropped first, so the six regions added below take indexes 0-5 in the
    // order Middle1, Middle2, Start1, Start2, End1, End2; these indexes are the label positions.
    ClearRegions();
    // The names are found once: every line has them.
    static const AX_SharedString names[] = {AX_SharedString(L"Middle1"), AX_SharedString(L"Middle2"),
                                            AX_SharedString(L"Start1"),  AX_SharedString(L"Start2"),
                                            AX_SharedString(L"End1"),    AX_SharedString(L"End2")};
    m_regions.reserve(std::size(names));
    for (const AX_SharedString& name : names)
    {
        auto* region = new wxShapeRegion;
        region->SetName(name);
        // Each region starts 150 by 50, with no offset from its label position.
        region->SetSize(150, 50);
        region->SetPosition(0, 0);
        AddRegion(region);
    }
}

wxLineShape::~wxLineShape()
{
    // Passes no DC, so labels are deselected and taken off the canvas without drawing; then -1
    // deletes every arrowhead.
    DeleteLabelShapes(nullptr);
    ClearArrowsAtPosition(-1);
}

void wxLineShape::DeleteLabelShapes(wxDC* dc)
{
    // Each existing label is deselected and removed from the canvas, then destroyed. Its slot is
    // left null, so GetLabelShape returns null for it afterwards.
    for (auto& label : m_labelObjects)
    {
        if (!label)
            continue;
        label->Select(false, dc);
        if (m_canvas)
            label->RemoveFromCanvas(m_canvas);
        label.reset();
    }
}

wxLabelShape* wxLineShape::GetLabelShape(int position) const
{
    // Only positions 0 to 5 index the label array; anything else gives null.
    if (position < 0 || position >= LINE_LABEL_COUNT)
        return nullptr;
    return m_labelObjects[position].get();
}

void wxLineShape::EnsurePoints()
{
    // A list that already has two or more points is kept as it is; a list of zero or one point is
    // replaced by two placeholders.
    if (m_lineControlPoints.size() < 2)
        m_lineControlPoints.Edit().assign(2, wxRealPoint(kPlaceholder, kPlaceholder));
}

void wxLineShape::MakeLineControlPoints(int n)
{
    // Counts below two are raised to two, so n=0 still gives a line with points. Edit reports the
    // change before the points are replaced.
    m_lineControlPoints.Edit().assign(std::max(n, 2), wxRealPoint(kPlaceholder, kPlaceholder));
}

void wxLineShape::SetEnds(double x1, double y1, double x2, double y2)
{
    // Without points nothing changes. Middle points are never touched, only the first and last.
    if (!HasPoints())
        return;
    std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
    points.front() = wxRealPoint(x1, y1);
    points.back() = wxRealPoint(x2, y2);
    // The shape's position is kept at the midpoint of the ends, e.g. ends (0,0) and (10,4) give
    // (5,2). FindLinePosition uses this as the middle.
    SetPosition((x1 + x2) * 0.5, (y1 + y2) * 0.5);
}

void wxLineShape::GetEnds(double* x1, double* y1, double* x2, double* y2)
{
    // Without points the outputs keep whatever the caller put in them.
    if (!HasPoints())
        return;
    *x1 = m_lineControlPoints.front().x;
    *y1 = m_lineControlPoints.front().y;
    *x2 = m_lineControlPoints.back().x;
    *y2 = m_lineControlPoints.back().y;
}

void wxLineShape::Initialise()
{
    if (!HasPoints())
        return;
    std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
    // The ends are copied before the loop. Every unplaced point after the first goes to the same
    // midpoint, e.g. ends (0,0) and (100,50) put each one at (50,25).
    const wxRealPoint first = points.front(), last = points.back();
    for (size_t i = 1; i < points.size(); i++)
    {
        if (points[i].x == kPlaceholder)
            points[i] = wxRealPoint((first.x + last.x) / 2.0, (first.y + last.y) / 2.0);
    }
}

wxRealPoint* wxLineShape::InsertLineControlPoint(wxDC* dc)
{
    if (!HasPoints())
        return nullptr;
    // The line is erased before its points change, so the old drawing is cleared.
    if (dc)
        Erase(*dc);
    std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
    const wxRealPoint last = points.back();
    const wxRealPoint secondLast = points[points.size() - 2];
    // Inserting before end()-1 keeps the last point last. For points (0,0), (10,0), (20,10), the
    // new point (15,5) becomes the third of four.
    auto it =
        points.insert(points.end() - 1, wxRealPoint((last.x + secondLast.x) / 2.0, (last.y + secondLast.y) / 2.0));
    // The pointer refers into the vector, so any later insert, erase or assign of the points can
    // invalidate it.
    return &*it;
}

bool wxLineShape::DeleteLineControlPoint()
{
    // A line keeps at least two points; with three, this leaves two.
    if (m_lineControlPoints.size() < 3)
        return false;
    std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
    // Removes the second-last point, the same slot InsertLineControlPoint fills.
    points.erase(points.end() - 2);
    return true;
}

void wxLineShape::Straighten(wxDC* dc)
{
    const size_t n = m_lineControlPoints.size();
    if (n < 3)
        return;
    if (dc)
        Erase(*dc);
    std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
    // The ends never move. The second-last point is first aligned with the last point, then the
    // loop aligns each point after the first with its predecessor, which can change the
    // second-last point again.
    StraightenPair(points[n - 1], points[n - 2]);
    for (size_t i = 0; i + 2 < n; i++)
        StraightenPair(points[i], points[i + 1]);
    if (dc)
        Draw(*dc);
    // Refreshes the canvas area of the line whether or not a DC was given.
    RefreshLineArea();
}

void wxLineShape::Unlink()
{
    // The erase-remove idiom drops every entry for this line from each end shape's list. For a
    // loop, where both ends are the same shape, the second pass finds nothing left.
    if (m_to)
        m_to->GetLines().erase(std::remove(m_to->GetLines().begin(), m_to->GetLines().end(), this),
                               m_to->GetLines().end());
    if (m_from)
        m_from->GetLines().erase(std::remove(m_from->GetLines().begin(), m_from->GetLines().end(), this),
                                 m_from->GetLines().end());
    // Both ends are forgotten even when only one was set.
    m_to = nullptr;
    m_from = nullptr;
}

wxRealPoint* wxLineShape::GetNextControlPoint(wxShape* shape)
{
    const size_t n = m_lineControlPoints.size();
    if (n < 2)
        return nullptr;
    // Edit is used because the returned pointer allows writes, so the change is reported even if
    // the caller only reads.
    std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
    // The to shape is checked first, so a loop gets the second-last point. On a two-point line the
    // to shape gets the from end and the from shape gets the to end.
    return shape == m_to ? &points[n - 2] : &points[1];
}

void wxLineShape::SetAlignmentOrientation(bool isEnd, bool isHoriz)
{
    int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
    // Only the horizontal bit changes; the next-handle bit is kept.
    if (isHoriz)
        alignment |= LINE_ALIGNMENT_HORIZ;
    else
        alignment &= ~LINE_ALIGNMENT_HORIZ;
}

bool wxLineShape::GetAlignmentOrientation(bool isEnd) const
{
    return ((isEnd ? m_alignmentEnd : m_alignmentStart) & LINE_ALIGNMENT_HORIZ) != 0;
}

int wxLineShape::GetAlignmentType(bool isEnd) const
{
    return (isEnd ? m_alignmentEnd : m_alignmentStart) & LINE_ALIGNMENT_TO_NEXT_HANDLE;
}

void wxLineShape::SetAlignmentType(bool isEnd, int type)
{
    int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
    // Any type other than LINE_ALIGNMENT_TO_NEXT_HANDLE clears that bit.
    if (type == LINE_ALIGNMENT_TO_NEXT_HANDLE)
        alignment |= LINE_ALIGNMENT_TO_NEXT_HANDLE;
    else
        alignment &= ~LINE_ALIGNMENT_TO_NEXT_HANDLE;
}

void wxLineShape::FindNth(wxShape* image, int* nth, int* no_arcs, bool incoming)
{
    if (!image || !nth)
        return;
    // The attachment is chosen by image == m_to, so for a loop m_attachmentTo is used whatever
    // incoming says.
    const int attachment = image == m_to ? m_attachmentTo : m_attachmentFrom;
    *nth = -1;
    int counter = 0;
    // Counts, in the order of image's line list, the ends at image that use the same attachment;
    // nth is the count before this line's own end. With attachment 1: line A leaving at 1, then
    // this line arriving at 1, then C leaving at 2, gives nth=1 and no_arcs=2.
    for (wxLineShape* line : image->GetLines())
    {
        if (line->m_from == image)
        {
            if (line == this && !incoming)
                *nth = counter;
            if (line->m_attachmentFrom == attachment)
                counter++;
        }
        if (line->m_to == image)
        {
            if (line == this && incoming)
                *nth = counter;
            if (line->m_attachmentTo == attachment)
                counter++;
        }
    }
    if (no_arcs)
        *no_arcs = counter;
}

void wxLineShape::FindLineEndPoints(double* fromX, double* fromY, double* toX, double* toY)
{
    if (!HasPoints() || !m_from || !m_to)
        return;
    // A shape that cannot give a point leaves its end at its centre.
    *fromX = m_from->GetX();
    *fromY = m_from->GetY();
    *toX = m_to->GetX();
    *toY = m_to->GetY();
    // Ranks this end among the ends at the same attachment, so the shape can spread several lines
    // along it.
    auto attachmentEnd = [this](wxShape* shape, bool incoming, double* x, double* y) {
        int nth = 0, count = 0;
        FindNth(shape, &nth, &count, incoming);
        shape->GetAttachmentPosition(incoming ? m_attachmentTo : m_attachmentFrom, x, y, nth, count, this);
    };
    const bool fromAttached = m_from->GetAttachmentMode() != ATTACHMENT_MODE_NONE;
    const bool toAttached = m_to->GetAttachmentMode() != ATTACHMENT_MODE_NONE;
    const size_t n = m_lineControlPoints.size();
    // With middle points, each unattached end aims its outline point at its neighbouring middle
    // point, independently of the other end.
    if (n > 2)
    {
        const wxRealPoint second = m_lineControlPoints[1], secondLast = m_lineControlPoints[n - 2];
        if (fromAttached)
            attachmentEnd(m_from, false, fromX, fromY);
        else
            m_from->GetPerimeterPoint(m_from->GetX(), m_from->GetY(), second.x, second.y, fromX, fromY);
        if (toAttached)
            attachmentEnd(m_to, true, toX, toY);
        else
            m_to->GetPerimeterPoint(m_to->GetX(), m_to->GetY(), secondLast.x, secondLast.y, toX, toY);
        return;
    }
    // On a straight line, the attached ends are found first, so an unattached end aims at the
    // other end's attachment point rather than that shape's centre.
    double refFromX = m_from->GetX(), refFromY = m_from->GetY();
    double refToX = m_to->GetX(), refToY = m_to->GetY();
    if (fromAttached)
    {
        attachmentEnd(m_from, false, fromX, fromY);
        refFromX = *fromX;
        refFromY = *fromY;
    }
    if (toAttached)
    {
        attachmentEnd(m_to, true, toX, toY);
        refToX = *toX;
        refToY = *toY;
    }
    if (!fromAttached)
        m_from->GetPerimeterPoint(m_from->GetX(), m_from->GetY(), refToX, refToY, fromX, fromY);
    if (!toAttached)
        m_to->GetPerimeterPoint(m_to->GetX(), m_to->GetY(), refFromX, refFromY, toX, toY);
}

int wxLineShape::FindLinePosition(double x, double y)
{
    double startX = 0, startY = 0, endX = 0, endY = 0;
    // Without points GetEnds leaves both ends at the origin.
    GetEnds(&startX, &startY, &endX, &endY);
    const double centreDist = Distance(x, y, GetX(), GetY());
    const double startDist = Distance(x, y, startX, startY);
    const double endDist = Distance(x, y, endX, endY);
    // The middle must be strictly nearer than both ends. A tie between the ends gives END. For a
    // line from (0,0) to (10,0), point (1,0) gives START and (5,1) gives MIDDLE.
    if (centreDist < startDist && centreDist < endDist)
        return ARROW_POSITION_MIDDLE;
    return startDist >= endDist ? ARROW_POSITION_END : ARROW_POSITION_START;
}

void wxLineShape::OnMoveLink(wxDC& dc, bool moveControlPoints)
{
    if (!HasPoints() || !m_from || !m_to)
        return;
    // Refreshes the old area before anything moves.
    RefreshLineArea();
    // Unplaced middle points get positions before the ends are found from them.
    if (m_lineControlPoints.size() > 2)
        Initialise();
    const double oldX = GetX(), oldY = GetY();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Each end may depend on the other, so place them twice.
    for (int pass = 0; pass < 2; pass++)
    {
        FindLineEndPoints(&x1, &y1, &x2, &y2);
        SetEnds(x1, y1, x2, y2);
    }
    const double dx = GetX() - oldX, dy = GetY() - oldY;
    // Only a loop on a shape with attachments carries its middle points along. They move by the
    // change of the ends' midpoint, so the loop keeps its form. The ends are excluded.
    const bool loopTravels = m_from == m_to && m_from->GetAttachmentMode() != ATTACHMENT_MODE_NONE;
    if (loopTravels && moveControlPoints && (dx != 0.0 || dy != 0.0))
    {
        std::vector<wxRealPoint>& points = m_lineControlPoints.Edit();
        for (size_t i = 1; i + 1 < points.size(); i++)
        {
            points[i].x += dx;
            points[i].y += dy;
        }
    }
    // The areas before and after are refreshed: the canvas repaints the line
    // with everything above and below it, so it is not drawn here.
    Move(dc, GetX(), GetY(), false);
    RefreshLineArea();
}

bool wxLineShape::OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool)
{
    // The whole line moves, ends included; the old area is refreshed before the points change.
    const double dx = x - old_x, dy = y - old_y;
    if (dx != 0.0 || dy != 0.0)
    {
        RefreshLineArea();
        for (wxRealPoint& point : m_lineControlPoints.Edit())
        {
            point.x += dx;
            point.y += dy;
        }
    }
    // Each label with a shape and a region is erased and moved to its label position plus the
    // region's offset.
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        wxLabelShape* label = m_labelObjects[i].get();
        wxShapeRegion* region = GetRegion(i);
        if (!label || !region)
            continue;
        label->Erase(dc);
        double xp = 0, yp = 0;
        GetLabelPosition(i, &xp, &yp);
        label->Move(dc, xp + region->GetX(), yp + region->GetY());
    }
    return true;
}

void wxLineShape::EnsureLayoutInputs(wxDC& dc)
{
    // Both joined shapes are laid out before the line reads their geometry.
    if (m_from)
        m_from->EnsureLaidOut(&dc);
    if (m_to)
        m_to->EnsureLaidOut(&dc);
}

void wxLineShape::DoGetBoundingBoxMin(double* w, double* h)
{
    // With no points, w and h are left unchanged.
    if (m_lineControlPoints.empty())
        return;
    oglPointsExtent(m_lineControlPoints, w, h);
}

bool wxLineShape::InLabelBox(double x, double y)
{
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        double left = 0, top = 0, right = 0, bottom = 0;
        // Strict comparisons: a point on a box edge is outside.
        if (GetLabelBox(i, &left, &top, &right, &bottom) && x > left && x < right && y > top && y < bottom)
            return true;
    }
    return false;
}

bool wxLineShape::DoHitTest(double x, double y, int* attachment, double* distance)
{
    if (!HasPoints())
        return false;
    const bool inLabel = InLabelBox(x, y);
    for (size_t i = 0; i + 1 < m_lineControlPoints.size(); i++)
    {
        const wxRealPoint& a = m_lineControlPoints[i];
        const wxRealPoint& b = m_lineControlPoints[i + 1];
        // The test uses each segment's box widened by 4, not the distance to the segment. For the
        // segment (0,0)-(100,100), the point (90,10) counts as a hit.
        const bool inBox = x > std::min(a.x, b.x) - 4.0 && x < std::max(a.x, b.x) + 4.0 &&
                           y > std::min(a.y, b.y) - 4.0 && y < std::max(a.y, b.y) + 4.0;
        // A point in any label box makes the first segment a hit.
        if (!inBox && !inLabel)
            continue;
        // The distance is measured to the segment's midpoint, and only when both outputs are
        // given.
        if (attachment && distance)
        {
            *attachment = 0;
            *distance = Distance(x, y, (a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        }
        return true;
    }
    return false;
}

void wxLineShape::OnDraw(wxDC& dc)
{
    if (!HasPoints())
        return;
    if (m_pen)
        oglSetPen(dc, *m_pen);
    if (m_brush)
        oglSetBrush(dc, *m_brush);
    std::vector<wxPoint> points;
    points.reserve(m_lineControlPoints.size());
    for (const wxRealPoint& p : m_lineControlPoints)
        points.emplace_back(oglDeviceRound(p.x), oglDeviceRound(p.y));
    if (m_isSpline)
        dc.DrawSpline(static_cast<int>(points.size()), points.data());
    // A spline, or a polyline that wxThinLine::Draw does not handle, gets the last-pixel point.
    // DrawLines is the fallback for polylines only.
    if (m_isSpline || !wxThinLine::Draw(dc, points))
    {
        if (!m_isSpline)
            dc.DrawLines(static_cast<int>(points.size()), points.data());
        // Some devices leave out the last pixel of a polyline.
        dc.DrawPoint(points.back());
    }
    // Arrowheads are drawn solid whatever the line's style.
    if (m_pen && m_pen->IsOk() && m_pen->GetStyle() != wxPENSTYLE_SOLID)
        dc.SetPen(*wxThePenList->FindOrCreatePen(m_pen->GetColour(), 1, wxPENSTYLE_SOLID));
    DrawArrows(dc);
}

void wxLineShape::OnErase(wxDC& dc)
{
    // On a canvas the paint handler redraws the area without the line.
    if (m_canvas)
    {
        RefreshLineArea();
        return;
    }
    const wxPen* oldPen = m_pen;
    const wxBrush* oldBrush = m_brush;
    SetPen(g_oglWhiteBackgroundPen);
    SetBrush(g_oglWhiteBackgroundBrush);
    double bound_x = 0, bound_y = 0;
    GetBoundingBoxMax(&bound_x, &bound_y);
    if (m_font)
        dc.SetFont(*m_font);
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        double xp = 0, yp = 0;
        GetLabelPosition(i, &xp, &yp);
        // Label regions are erased before the line itself.
        EraseRegion(dc, GetRegion(i), xp, yp);
    }
    dc.SetPen(*g_oglWhiteBackgroundPen);
    dc.SetBrush(*g_oglWhiteBackgroundBrush);
    // Thick pens get a white rectangle around the box plus 2 on each side. A 40 by 20 box centred
    // at (100,50) gives a rectangle at (78,38), 44 by 24.
    if (oldPen && oldPen->IsOk() && oldPen->GetWidth() > 1)
    {
        dc.DrawRectangle(oglDeviceTruncate(GetX() - bound_x / 2.0 - 2.0),
                         oglDeviceTruncate(GetY() - bound_y / 2.0 - 2.0), oglDeviceTruncate(bound_x + 4.0),
                         oglDeviceTruncate(bound_y + 4.0));
    }
    else
    {
        // Otherwise the line is redrawn through the event handler with m_erasing set, so handlers
        // can tell via IsEraseMode. The flag is cleared right after.
        m_erasing = true;
        GetEventHandler()->OnDraw(dc);
        GetEventHandler()->OnEraseControlPoints(dc);
        m_erasing = false;
    }
    // The line's own pen and brush are restored.
    SetPen(oldPen);
    SetBrush(oldBrush);
}

void wxLineShape::OnDrawOutline(wxDC& dc, double, double, double, double)
{
    const wxPen* oldPen = m_pen;
    const wxBrush* oldBrush = m_brush;
    // The outline is the line itself, drawn dotted and 1 pixel wide with no fill; the box
    // arguments are ignored.
    SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
    SetBrush(wxTRANSPARENT_BRUSH);
    GetEventHandler()->OnDraw(dc);
    SetPen(oldPen);
    SetBrush(oldBrush);
}

void wxLineShape::RefreshLineArea()
{
    double left = 0, top = 0, right = 0, bottom = 0;
    // Does nothing off a canvas or without points.
    if (m_canvas && GetDrawingBounds(&left, &top, &right, &bottom))
        m_canvas->RefreshArea(left, top, right, bottom);
}

bool wxLineShape::GetDrawingBounds(double* left, double* top, double* right, double* bottom)
{
    if (!HasPoints())
        return false;
    double l = m_lineControlPoints.front().x, r = l;
    double t = m_lineControlPoints.front().y, b = t;
    for (const wxRealPoint& p : m_lineControlPoints)
    {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    // The margin covers handles and the pen width, counting 1 without a valid pen. An arrowhead
    // can raise it: size 10 with y offset -3 gives 15.
    double margin = 2.0 + CONTROL_POINT_SIZE + (m_pen && m_pen->IsOk() ? m_pen->GetWidth() : 1);
    for (const auto& arrow : m_arcArrows)
        margin = std::max(margin, arrow->GetSize() + std::fabs(arrow->GetYOffset()) + 2.0);
    *left = l - margin;
    *top = t - margin;
    *right = r + margin;
    *bottom = b + margin;
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        // l, t, r and b are reused for each label box, which widens the bounds by 2 on each side.
        if (!GetLabelBox(i, &l, &t, &r, &b))
            continue;
        *left = std::min(*left, l - 2.0);
        *top = std::min(*top, t - 2.0);
        *right = std::max(*right, r + 2.0);
        *bottom = std::max(*bottom, b + 2.0);
    }
    return true;
}

bool wxLineShape::GetLabelBox(int position, double* left, double* top, double* right, double* bottom)
{
    const wxShapeRegion* region = GetRegion(position);
    // Only regions with formatted text have a box.
    if (!region || region->GetFormattedText().empty())
        return false;
    double xp = 0, yp = 0;
    GetLabelPosition(position, &xp, &yp);
    const double cx = xp + region->GetX(), cy = yp + region->GetY();
    // The box is centred on the label position plus the region offset. Position (50,20), offset
    // (0,0) and a 150 by 50 region give (-25,-5) to (125,45).
    const double halfW = region->GetWidth() / 2.0, halfH = region->GetHeight() / 2.0;
    *left = cx - halfW;
    *top = cy - halfH;
    *right = cx + halfW;
    *bottom = cy + halfH;
    return true;
}
