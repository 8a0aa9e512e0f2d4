// A rectangle shape whose look is a recorded drawing, with one drawing per quarter turn.
#include "shapelib/drawn/DrawnShape.h"

#include "model/clause/Expr.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglStock.h"

#include <wx/pen.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxDrawnShape, wxRectangleShape);

namespace
{

// Angles in radians of zero to three quarter turns. Index i matches drawing i in m_metafiles.
constexpr double kQuarterTurns[] = {0.0, 1.5707963267948966, 3.141592653589793, 4.71238898038469};

} // namespace

// Starts as a 100 by 50 rectangle until a drawing sets its size.
wxDrawnShape::wxDrawnShape() : wxRectangleShape(100.0, 50.0) {}

// Draws the current rotation's drawing twice when shadow mode is on: first offset by the shadow
// offsets with the shadow brush and a transparent outline, then at the shape's position. The
// shape's pen and brush are set on the drawing before the final draw, so the main image always
// uses them.
void wxDrawnShape::OnDraw(wxDC& dc)
{
    wxPseudoMetaFile& drawing = m_metafiles[m_currentAngle];
    if (m_shadowMode != 0)
    {
        if (m_shadowBrush)
            drawing.SetFillBrush(m_shadowBrush);
        drawing.SetOutlinePen(g_oglTransparentPen ? g_oglTransparentPen : wxTRANSPARENT_PEN);
        drawing.Draw(dc, GetX() + m_shadowOffsetX, GetY() + m_shadowOffsetY);
    }
    drawing.SetOutlinePen(m_pen);
    drawing.SetFillBrush(m_brush);
    drawing.Draw(dc, GetX(), GetY());
}

void wxDrawnShape::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    // The drawing's outline operation draws the drag outline when there is one and it reports
    // success. Otherwise the plain rectangle outline is drawn.
    wxDrawOp* outline = m_metafiles[m_currentAngle].GetOutlineDrawOp();
    if (outline && outline->OnDrawOutline(dc, x, y, w, h, GetWidth(), GetHeight()))
        return;
    wxRectangleShape::OnDrawOutline(dc, x, y, w, h);
}

bool wxDrawnShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    wxDrawOp* outline = m_metafiles[m_currentAngle].GetOutlineDrawOp();
    // The outline operation's perimeter is used when it gives a point, and the rectangle's
    // perimeter otherwise.
    if (outline && outline->GetPerimeterPoint(x1, y1, x2, y2, x3, y3, GetX(), GetY(), m_attachmentMode))
        return true;
    return wxRectangleShape::GetPerimeterPoint(x1, y1, x2, y2, x3, y3);
}

void wxDrawnShape::TakeDrawingSize(const wxPseudoMetaFile& drawing)
{
    SetBoxSize(drawing.GetWidth(), drawing.GetHeight());
}

// The drawing recomputes its bounds first, and the shape then takes them as its box size.
void wxDrawnShape::CalculateSize()
{
    m_metafiles[m_currentAngle].CalculateSize();
    TakeDrawingSize(m_metafiles[m_currentAngle]);
}

// Scales every drawing by the ratio of the new size to the old. Going from 100 by 50 to 200 by 25
// gives sx 2 and sy 0.5, and a zero old side uses a factor of 1. The ratios must be taken before
// SetBoxSize replaces the old size. The recursive flag is unused.
void wxDrawnShape::SetSize(double w, double h, bool)
{
    SetAttachmentSize(w, h);
    const double sx = GetWidth() == 0.0 ? 1.0 : w / GetWidth();
    const double sy = GetHeight() == 0.0 ? 1.0 : h / GetHeight();
    for (wxPseudoMetaFile& drawing : m_metafiles)
    {
        if (drawing.IsValid())
            drawing.Scale(sx, sy);
    }
    SetBoxSize(w, h);
    SetDefaultRegionSize();
}

// Drawings with no operations are skipped. Each valid drawing sets the box size in turn, so the
// last valid one in index order decides the shape's size.
void wxDrawnShape::TransformDrawings(const std::function<void(wxPseudoMetaFile&)>& change)
{
    for (wxPseudoMetaFile& drawing : m_metafiles)
    {
        if (!drawing.IsValid())
            continue;
        change(drawing);
        drawing.CalculateSize();
        TakeDrawingSize(drawing);
    }
}

void wxDrawnShape::Scale(double sx, double sy)
{
    TransformDrawings([=](wxPseudoMetaFile& drawing) { drawing.Scale(sx, sy); });
}

void wxDrawnShape::Translate(double x, double y)
{
    TransformDrawings([=](wxPseudoMetaFile& drawing) { drawing.Translate(x, y); });
}

// Compares the rotation with one, two and three quarter turns, within 0.0001 radian. An angle such
// as 0.5, or a match whose drawing has no operations, gives 0.
int wxDrawnShape::DetermineMetaFile(double rotation) const
{
    for (int i = 1; i < 4; ++i)
    {
        if (oglRoughlyEqual(rotation, kQuarterTurns[i], 0.0001))
            return m_metafiles[i].IsValid() ? i : 0;
    }
    return 0;
}

void wxDrawnShape::Rotate(double x, double y, double theta)
{
    // Drawing 0 is turned itself. If it is not rotateable, the call returns with m_currentAngle
    // already 0, and the attachment points and m_rotation are unchanged. A quarter-turn drawing is
    // used as recorded.
    m_currentAngle = DetermineMetaFile(theta);
    if (m_currentAngle == 0)
    {
        if (!m_metafiles[0].GetRotateable())
            return;
        m_metafiles[0].Rotate(x, y, theta);
    }
    // Attachment points turn by the change from the old rotation, not by theta. Going from 0.5 to
    // 0.8 turns them by 0.3 about (x, y).
    const double change = theta - m_rotation;
    const double sinChange = std::sin(change);
    const double cosChange = std::cos(change);
    for (wxAttachmentPoint& point : m_attachmentPoints)
    {
        const double dx = point.m_x - x;
        const double dy = point.m_y - y;
        point.m_x = x + dx * cosChange - dy * sinChange;
        point.m_y = y + dx * sinChange + dy * cosChange;
    }
    m_rotation = theta;
    // Resizes the shape to the chosen drawing's bounds.
    CalculateSize();
}

// The width and height start as the shape's size and go to the loader through pointers. The box
// takes whatever comes back, even when loading fails.
bool wxDrawnShape::LoadFromMetaFile(const wxString& filename)
{
    double width = GetWidth(), height = GetHeight();
    const bool loaded = m_metafiles[0].LoadFromMetaFile(filename, &width, &height);
    SetBoxSize(width, height);
    return loaded;
}

// Without a clause nothing is written, not even the base attributes. With saving off, only the
// angle and the flag are written.
void wxDrawnShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxRectangleShape::WriteAttributes(clause);
    clause->AddAttributeValue("current_angle", m_currentAngle);
    clause->AddAttributeValue("save_metafile", m_saveToFile ? 1 : 0);
    if (!m_saveToFile)
        return;
    for (int i = 0; i < 4; ++i)
    {
        if (m_metafiles[i].IsValid())
            m_metafiles[i].WriteAttributes(clause, i);
    }
}

// When saving is on, all four indices are read, not only those of drawings that were valid when
// saved.
void wxDrawnShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxRectangleShape::ReadAttributes(clause);
    clause->GetAttributeValue("save_metafile", m_saveToFile);
    clause->GetAttributeValue("current_angle", m_currentAngle);
    if (m_saveToFile)
    {
        for (int i = 0; i < 4; ++i)
            m_metafiles[i].ReadAttributes(clause, i);
    }
    // The angle indexes the drawings: anything but a drawing that exists is 0.
    if (m_currentAngle < 0 || m_currentAngle > 3 || !m_metafiles[m_currentAngle].IsValid())
        m_currentAngle = 0;
}

// All four drawings are copied into the copy's drawings, whether they have operations or not.
void wxDrawnShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    auto* drawn = dynamic_cast<wxDrawnShape*>(&copy);
    if (!drawn)
        return;
    for (int i = 0; i < 4; ++i)
        m_metafiles[i].Copy(drawn->m_metafiles[i]);
    drawn->m_saveToFile = m_saveToFile;
    drawn->m_currentAngle = m_currentAngle;
}

// The attachment points are replaced before recording, and point i becomes attachment i. With the
// flag, a null pts leaves no attachments.
void wxDrawnShape::DrawPolygon(int n, const wxPoint pts[], int flags)
{
    if (flags & oglMETAFLAGS_ATTACHMENTS)
    {
        ClearAttachments();
        for (int i = 0; pts && i < n; ++i)
            m_attachmentPoints.emplace_back(i, pts[i].x, pts[i].y);
    }
    GetCurrentMetaFile().DrawPolygon(n, pts, flags);
}

// Each of these calls forwards to the drawing of the current rotation, so it records into the
// drawing that Rotate or ReadAttributes last chose.
void wxDrawnShape::DrawLine(const wxPoint& pt1, const wxPoint& pt2)
{
    GetCurrentMetaFile().DrawLine(pt1, pt2);
}

void wxDrawnShape::DrawRectangle(const wxRect& rect)
{
    GetCurrentMetaFile().DrawRectangle(rect);
}

void wxDrawnShape::DrawRoundedRectangle(const wxRect& rect, double radius)
{
    GetCurrentMetaFile().DrawRoundedRectangle(rect, radius);
}

void wxDrawnShape::DrawArc(const wxPoint& centrePt, const wxPoint& startPt, const wxPoint& endPt)
{
    GetCurrentMetaFile().DrawArc(centrePt, startPt, endPt);
}

void wxDrawnShape::DrawEllipticArc(const wxRect& rect, double startAngle, double endAngle)
{
    GetCurrentMetaFile().DrawEllipticArc(rect, startAngle, endAngle);
}

void wxDrawnShape::DrawEllipse(const wxRect& rect)
{
    GetCurrentMetaFile().DrawEllipse(rect);
}

void wxDrawnShape::DrawPoint(const wxPoint& pt)
{
    GetCurrentMetaFile().DrawPoint(pt);
}

void wxDrawnShape::DrawText(const wxString& text, const wxPoint& pt)
{
    GetCurrentMetaFile().DrawText(text, pt);
}

void wxDrawnShape::DrawLines(int n, const wxPoint pts[])
{
    GetCurrentMetaFile().DrawLines(n, pts);
}

void wxDrawnShape::DrawSpline(int n, const wxPoint pts[])
{
    GetCurrentMetaFile().DrawSpline(n, pts);
}

// The clipping rectangle is recorded as an operation of the drawing and is not applied to any dc
// here.
void wxDrawnShape::SetClippingRect(const wxRect& rect)
{
    GetCurrentMetaFile().SetClippingRect(rect);
}

void wxDrawnShape::DestroyClippingRect()
{
    GetCurrentMetaFile().DestroyClippingRect();
}

// Records a pen into the drawing. The shape's own m_pen is unchanged, and OnDraw gives that pen to
// the drawing as its outline pen.
void wxDrawnShape::SetPen(wxPen* pen, bool isOutline)
{
    GetCurrentMetaFile().SetPen(pen, isOutline);
}

void wxDrawnShape::SetBrush(wxBrush* brush, bool isFill)
{
    GetCurrentMetaFile().SetBrush(brush, isFill);
}

void wxDrawnShape::SetFont(wxFont* font)
{
    GetCurrentMetaFile().SetFont(font);
}

void wxDrawnShape::SetTextColour(const wxColour& colour)
{
    GetCurrentMetaFile().SetTextColour(colour);
}

void wxDrawnShape::SetBackgroundColour(const wxColour& colour)
{
    GetCurrentMetaFile().SetBackgroundColour(colour);
}

void wxDrawnShape::SetBackgroundMode(int mode)
{
    GetCurrentMetaFile().SetBackgroundMode(mode);
}
