// A recorded drawing: drawing operations relative to a centre, with the tools they select.
#include "shapelib/drawn/PseudoMetaFile.h"

#include "shapelib/drawn/MetaFile.h"
#include "shapelib/drawn/OpDraw.h"
#include "shapelib/drawn/OpPolyDraw.h"
#include "shapelib/drawn/OpSetClipping.h"
#include "shapelib/drawn/OpSetGDI.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxPseudoMetaFile, wxObject);

namespace
{

// π/180, for the degrees that DrawEllipticArc receives.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Puts back what recorded operations may change on a shared device context, so the
// tools, colours and clipping of one drawing do not leak into the next shapes drawn.
class DCStateSaver
{
public:
    // Everything is captured on construction, the clipping box only when clips is set, so
    // replaying a drawing that never clips leaves the caller's clipping alone.
    DCStateSaver(wxDC& dc, bool clips)
        : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush()), m_font(dc.GetFont()),
          m_foreground(dc.GetTextForeground()), m_background(dc.GetTextBackground()), m_mode(dc.GetBackgroundMode()),
          m_clips(clips)
    {
        if (m_clips)
            m_clipped = dc.GetClippingBox(m_clip);
    }
    ~DCStateSaver()
    {
        if (m_clips)
        {
            // The drawing's own clipping is dropped first, so a context that was not clipped
            // before ends up unclipped.
            m_dc.DestroyClippingRegion();
            if (m_clipped)
                m_dc.SetClippingRegion(m_clip);
        }
        // A context that had no tool yet keeps the last one drawn with.
        if (m_pen.IsOk())
            m_dc.SetPen(m_pen);
        if (m_brush.IsOk())
            m_dc.SetBrush(m_brush);
        if (m_font.IsOk())
            m_dc.SetFont(m_font);
        m_dc.SetTextForeground(m_foreground);
        m_dc.SetTextBackground(m_background);
        m_dc.SetBackgroundMode(m_mode);
    }
    // A saver restores once, when it is destroyed; copies are refused so the same state is not put
    // back twice.
    DCStateSaver(const DCStateSaver&) = delete;
    DCStateSaver& operator=(const DCStateSaver&) = delete;

private:
    wxDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
    wxFont m_font;
    wxColour m_foreground;
    wxColour m_background;
    int m_mode;
    bool m_clips;
    bool m_clipped = false;
    wxRect m_clip;
};

class BoundsBox
{
public:
    void Add(double x, double y)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }

    // Start values that any real point replaces: the first Add sets both min and max, and with no
    // point they stay as GetBounds reports them.
    double minX = 99999.9;
    double minY = 99999.9;
    double maxX = -99999.9;
    double maxY = -99999.9;
};

void AddBounds(const wxDrawOp& op, BoundsBox& box)
{
    // Point-list operations give every point; an empty list adds nothing.
    if (const auto* poly = dynamic_cast<const wxOpPolyDraw*>(&op))
    {
        for (const wxRealPoint& p : poly->m_points)
            box.Add(p.x, p.y);
        return;
    }
    const auto* draw = dynamic_cast<const wxOpDraw*>(&op);
    // Elliptic arcs, and operations that are neither point lists nor wxOpDraw, such as tool and
    // clipping operations, add nothing.
    if (!draw || draw->GetOp() == DRAWOP_DRAW_ELLIPTIC_ARC)
        return;
    box.Add(draw->m_x1, draw->m_y1);
    // For box kinds m_x2 and m_y2 are a size, so the far corner is the first point plus that size:
    // (10, 10) with size 20 by 5 adds (30, 15).
    if (draw->HasBox())
        box.Add(draw->m_x1 + draw->m_x2, draw->m_y1 + draw->m_y2);
    else if (draw->GetOp() == DRAWOP_DRAW_LINE || draw->GetOp() == DRAWOP_DRAW_ARC)
        box.Add(draw->m_x2, draw->m_y2);
}

std::vector<wxRealPoint> ToRealPoints(int n, const wxPoint pts[])
{
    std::vector<wxRealPoint> points;
    // A null array or a count of 0 or less gives an empty list.
    for (int i = 0; pts && i < n; ++i)
        points.emplace_back(pts[i].x, pts[i].y);
    return points;
}

template <typename Tool>
Tool* ToolAt(const std::vector<wxGDIObject*>& tools, int index)
{
    // A negative or too large index gives null instead of reading outside the list; the cast also
    // gives null for an empty entry or a tool of another kind.
    if (index < 0 || index >= static_cast<int>(tools.size()))
        return nullptr;
    return dynamic_cast<Tool*>(tools[index]);
}

} // namespace

wxPseudoMetaFile::wxPseudoMetaFile() = default;

wxPseudoMetaFile::wxPseudoMetaFile(const wxPseudoMetaFile& other) : wxObject()
{
    other.Copy(*this);
}

wxPseudoMetaFile& wxPseudoMetaFile::operator=(const wxPseudoMetaFile& other)
{
    // Copy clears its target first, so copying onto itself would destroy the operations before
    // they are read.
    if (this != &other)
        other.Copy(*this);
    return *this;
}

wxPseudoMetaFile::~wxPseudoMetaFile() = default;

int wxPseudoMetaFile::AddGDIObject(wxGDIObject* tool)
{
    // Tools are only appended until Clear, so an index handed out stays valid for the operations
    // that hold it.
    m_gdiObjects.push_back(tool);
    return static_cast<int>(m_gdiObjects.size()) - 1;
}

void wxPseudoMetaFile::AddPoints(int kind, int n, const wxPoint pts[])
{
    AddOp(std::make_unique<wxOpPolyDraw>(kind, ToRealPoints(n, pts)));
}

void wxPseudoMetaFile::DrawLine(const wxPoint& pt1, const wxPoint& pt2)
{
    AddOp(std::make_unique<wxOpDraw>(DRAWOP_DRAW_LINE, pt1.x, pt1.y, pt2.x, pt2.y));
}

void wxPseudoMetaFile::DrawRectangle(const wxRect& rect)
{
    AddOp(std::make_unique<wxOpDraw>(DRAWOP_DRAW_RECT, rect.x, rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DrawRoundedRectangle(const wxRect& rect, double radius)
{
    AddOp(std::make_unique<wxOpDraw>(DRAWOP_DRAW_ROUNDED_RECT, rect.x, rect.y, rect.width, rect.height, radius));
}

void wxPseudoMetaFile::DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt)
{
    // The constructor takes two points, so the end point goes into m_x3 and m_y3.
    auto op = std::make_unique<wxOpDraw>(DRAWOP_DRAW_ARC, centrePt.x, centrePt.y, startPt.x, startPt.y);
    op->m_x3 = endPt.x;
    op->m_y3 = endPt.y;
    AddOp(std::move(op));
}

void wxPseudoMetaFile::DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle)
{
    auto op = std::make_unique<wxOpDraw>(DRAWOP_DRAW_ELLIPTIC_ARC, rect.x, rect.y, rect.width, rect.height);
    // Angles are kept in radians: 90 degrees becomes about 1.5708.
    op->m_x3 = startAngle * kRadiansPerDegree;
    op->m_y3 = endAngle * kRadiansPerDegree;
    AddOp(std::move(op));
}

void wxPseudoMetaFile::DrawEllipse(const wxRect& rect)
{
    AddOp(std::make_unique<wxOpDraw>(DRAWOP_DRAW_ELLIPSE, rect.x, rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DrawPoint(const wxPoint& pt)
{
    AddOp(std::make_unique<wxOpDraw>(DRAWOP_DRAW_POINT, pt.x, pt.y, 0.0, 0.0));
}

void wxPseudoMetaFile::DrawText(const wxString& text, const wxPoint& pt)
{
    AddOp(std::make_unique<wxOpDraw>(DRAWOP_DRAW_TEXT, pt.x, pt.y, 0.0, 0.0, 0.0, text));
}

void wxPseudoMetaFile::DrawLines(int n, const wxPoint pts[])
{
    AddPoints(DRAWOP_DRAW_POLYLINE, n, pts);
}

void wxPseudoMetaFile::DrawPolygon(int n, const wxPoint pts[], int flags)
{
    AddPoints(DRAWOP_DRAW_POLYGON, n, pts);
    // The outline is the operation just appended: with two operations recorded before it,
    // m_outlineOp becomes 2.
    if (flags & oglMETAFLAGS_OUTLINE)
        m_outlineOp = static_cast<int>(m_ops.size()) - 1;
}

void wxPseudoMetaFile::DrawSpline(int n, const wxPoint pts[])
{
    AddPoints(DRAWOP_DRAW_SPLINE, n, pts);
}

void wxPseudoMetaFile::SetClippingRect(const wxRect& rect)
{
    AddOp(std::make_unique<wxOpSetClipping>(DRAWOP_SET_CLIPPING_RECT, rect.x, rect.y, rect.width, rect.height));
}

void wxPseudoMetaFile::DestroyClippingRect()
{
    AddOp(std::make_unique<wxOpSetClipping>(DRAWOP_DESTROY_CLIPPING_RECT, 0.0, 0.0, 0.0, 0.0));
}

void wxPseudoMetaFile::SetPen(wxPen* pen, bool isOutline)
{
    // Each call adds a new tool entry, even for a pen already listed, and the operation refers to
    // that entry.
    const int index = AddGDIObject(pen);
    AddOp(std::make_unique<wxOpSetGDI>(DRAWOP_SET_PEN, this, index));
    // Listing the index makes drawing use the shape's outline pen in place of this one.
    if (isOutline)
        m_outlineColours.push_back(index);
}

void wxPseudoMetaFile::SetBrush(wxBrush* brush, bool isFill)
{
    const int index = AddGDIObject(brush);
    AddOp(std::make_unique<wxOpSetGDI>(DRAWOP_SET_BRUSH, this, index));
    // Listing the index makes drawing use the shape's fill brush in place of this one whenever a
    // fill brush is set.
    if (isFill)
        m_fillColours.push_back(index);
}

void wxPseudoMetaFile::SetFont(wxFont* font)
{
    const int index = AddGDIObject(font);
    AddOp(std::make_unique<wxOpSetGDI>(DRAWOP_SET_FONT, this, index));
}

void wxPseudoMetaFile::SetTextColour(const wxColour& colour)
{
    // Colour operations use no tool, so the index 0 here is never looked up.
    auto op = std::make_unique<wxOpSetGDI>(DRAWOP_SET_TEXT_COLOUR, this, 0);
    op->SetColour(colour.Red(), colour.Green(), colour.Blue());
    AddOp(std::move(op));
}

void wxPseudoMetaFile::SetBackgroundColour(const wxColour& colour)
{
    auto op = std::make_unique<wxOpSetGDI>(DRAWOP_SET_BK_COLOUR, this, 0);
    op->SetColour(colour.Red(), colour.Green(), colour.Blue());
    AddOp(std::move(op));
}

void wxPseudoMetaFile::SetBackgroundMode(int mode)
{
    AddOp(std::make_unique<wxOpSetGDI>(DRAWOP_SET_BK_MODE, this, 0, mode));
}

void wxPseudoMetaFile::Clear()
{
    // Size, rotation, the rotateable flag, the outline pen and the fill brush are kept.
    m_ops.clear();
    m_gdiObjects.clear();
    m_outlineColours.clear();
    m_fillColours.clear();
    m_outlineOp = -1;
}

void wxPseudoMetaFile::Draw(wxDC& dc, double xoffset, double yoffset)
{
    // Whether any operation can touch clipping decides if the saver saves and restores it.
    const bool clips = std::any_of(m_ops.begin(), m_ops.end(), [](const auto& op) {
        return op->GetOp() == DRAWOP_SET_CLIPPING_RECT || op->GetOp() == DRAWOP_DESTROY_CLIPPING_RECT;
    });
    // The saver's destructor restores the context when Draw returns.
    DCStateSaver saved(dc, clips);
    for (const auto& op : m_ops)
        op->Do(dc, xoffset, yoffset);
}

void wxPseudoMetaFile::Scale(double sx, double sy)
{
    for (const auto& op : m_ops)
        op->Scale(sx, sy);
    // The size is scaled with the operations so SetSize keeps working out its ratios from the
    // current size.
    m_width *= sx;
    m_height *= sy;
}

void wxPseudoMetaFile::Translate(double x, double y)
{
    for (const auto& op : m_ops)
        op->Translate(x, y);
}

void wxPseudoMetaFile::Rotate(double x, double y, double theta)
{
    // Operations get the absolute angle plus the sine and cosine of the change: going from 0.5 to
    // 0.8 radians they turn by 0.3.
    const double change = theta - m_currentRotation;
    if (change == 0.0)
        return;
    const double sinChange = std::sin(change);
    const double cosChange = std::cos(change);
    for (const auto& op : m_ops)
        op->Rotate(x, y, theta, sinChange, cosChange);
    // Recorded only after the operations have turned, so the next call measures its change from
    // here.
    m_currentRotation = theta;
}

void wxPseudoMetaFile::GetBounds(double* minX, double* minY, double* maxX, double* maxY) const
{
    BoundsBox box;
    for (const auto& op : m_ops)
        AddBounds(*op, box);
    *minX = box.minX;
    *minY = box.minY;
    *maxX = box.maxX;
    *maxY = box.maxY;
}

void wxPseudoMetaFile::CalculateSize()
{
    double minX, minY, maxX, maxY;
    GetBounds(&minX, &minY, &maxX, &maxY);
    // An empty drawing gets a width and a height of -199999.8 from the start values.
    m_width = maxX - minX;
    m_height = maxY - minY;
}

// A width of 50 asked to become 100 gives a factor of 2; Scale then updates the stored width to
// 100.
void wxPseudoMetaFile::SetSize(double w, double h)
{
    // A drawing without extent along an axis cannot be stretched along it.
    Scale(m_width == 0.0 ? 1.0 : w / m_width, m_height == 0.0 ? 1.0 : h / m_height);
}

void wxPseudoMetaFile::Copy(wxPseudoMetaFile& copy) const
{
    // Clearing first drops whatever copy held, so it ends up with only this drawing's operations.
    copy.Clear();
    copy.m_currentRotation = m_currentRotation;
    copy.m_width = m_width;
    copy.m_height = m_height;
    copy.m_rotateable = m_rotateable;
    copy.m_fillBrush = m_fillBrush;
    copy.m_outlinePen = m_outlinePen;
    copy.m_outlineOp = m_outlineOp;
    // Tool pointers are shared, not duplicated, so the tools must outlive both drawings.
    copy.m_gdiObjects = m_gdiObjects;
    for (const auto& op : m_ops)
        copy.m_ops.push_back(op->Copy(&copy));
    copy.m_outlineColours = m_outlineColours;
    copy.m_fillColours = m_fillColours;
}

wxPen* wxPseudoMetaFile::GetPen(int index) const
{
    return ToolAt<wxPen>(m_gdiObjects, index);
}

wxBrush* wxPseudoMetaFile::GetBrush(int index) const
{
    return ToolAt<wxBrush>(m_gdiObjects, index);
}

wxFont* wxPseudoMetaFile::GetFont(int index) const
{
    return ToolAt<wxFont>(m_gdiObjects, index);
}

bool wxPseudoMetaFile::IsOutlineColour(int index) const
{
    // A linear search through the indexes listed by SetPen with isOutline or read back from a
    // file.
    return std::find(m_outlineColours.begin(), m_outlineColours.end(), index) != m_outlineColours.end();
}

bool wxPseudoMetaFile::IsFillColour(int index) const
{
    return std::find(m_fillColours.begin(), m_fillColours.end(), index) != m_fillColours.end();
}

wxDrawOp* wxPseudoMetaFile::GetOutlineDrawOp() const
{
    // An index out of range, including the unset -1, gives null; so does one naming an operation
    // that is not a point list.
    if (m_outlineOp < 0 || m_outlineOp >= static_cast<int>(m_ops.size()))
        return nullptr;
    return dynamic_cast<wxOpPolyDraw*>(m_ops[m_outlineOp].get());
}
