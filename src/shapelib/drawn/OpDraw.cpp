// Operations that draw one figure given by a few coordinates.
#include "shapelib/drawn/OpDraw.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include "model/clause/Expr.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

namespace
{

// 180 divided by pi, used to turn the radian angles of elliptic arcs into the degrees the toolkit
// takes.
constexpr double kDegreesPerRadian = 57.29577951308232;

} // namespace

wxOpDraw::wxOpDraw(int kind, double x1, double y1, double x2, double y2, double radius, const wxString& text)
    : wxDrawOp(kind), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_radius(radius), m_textString(text)
{}

bool wxOpDraw::HasBox() const
{
    // For these kinds x2 and y2 are a size rather than a point, so Translate leaves them alone.
    return m_op == DRAWOP_DRAW_RECT || m_op == DRAWOP_DRAW_ROUNDED_RECT || m_op == DRAWOP_DRAW_ELLIPSE ||
           m_op == DRAWOP_DRAW_ELLIPTIC_ARC;
}

void wxOpDraw::Scale(double sx, double sy)
{
    m_x1 *= sx;
    m_y1 *= sy;
    m_x2 *= sx;
    m_y2 *= sy;
    // The radius follows the horizontal scale only.
    m_radius *= sx;
    if (m_op == DRAWOP_DRAW_ELLIPTIC_ARC)
        return; // x3 and y3 are angles
    m_x3 *= sx;
    m_y3 *= sy;
}

void wxOpDraw::Translate(double dx, double dy)
{
    m_x1 += dx;
    m_y1 += dy;
    // Box kinds keep x2 and y2 because they are a size. Point, text and elliptic arc kinds move
    // only their corner or position.
    if (m_op == DRAWOP_DRAW_LINE || m_op == DRAWOP_DRAW_ARC)
    {
        m_x2 += dx;
        m_y2 += dy;
    }
    if (m_op == DRAWOP_DRAW_ARC)
    {
        m_x3 += dx;
        m_y3 += dy;
    }
}

void wxOpDraw::RotateBox(double x, double y, double sinTheta, double cosTheta)
{
    double ax = m_x1, ay = m_y1;
    // The box's corner and its opposite corner are rotated, and the box is rebuilt as the
    // axis-aligned bounds of the two. The figure itself is not turned: a 10 by 4 rectangle given a
    // quarter turn becomes a 4 by 10 box.
    double bx = m_x1 + m_x2, by = m_y1 + m_y2;
    oglRotatePoint(x, y, sinTheta, cosTheta, ax, ay);
    oglRotatePoint(x, y, sinTheta, cosTheta, bx, by);
    m_x1 = std::min(ax, bx);
    m_y1 = std::min(ay, by);
    m_x2 = std::max(ax, bx) - m_x1;
    m_y2 = std::max(ay, by) - m_y1;
}

void wxOpDraw::Rotate(double x, double y, double, double sinTheta, double cosTheta)
{
    switch (m_op)
    {
    case DRAWOP_DRAW_LINE:
        oglRotatePoint(x, y, sinTheta, cosTheta, m_x1, m_y1);
        oglRotatePoint(x, y, sinTheta, cosTheta, m_x2, m_y2);
        break;
    case DRAWOP_DRAW_ELLIPTIC_ARC:
    {
        // Arc angles run counter-clockwise on screen, the rotation clockwise (y down).
        const double change = std::atan2(sinTheta, cosTheta);
        m_x3 -= change;
        m_y3 -= change;
        RotateBox(x, y, sinTheta, cosTheta);
        break;
    }
    case DRAWOP_DRAW_RECT:
    case DRAWOP_DRAW_ROUNDED_RECT:
    case DRAWOP_DRAW_ELLIPSE: RotateBox(x, y, sinTheta, cosTheta); break;
    case DRAWOP_DRAW_ARC:
        oglRotatePoint(x, y, sinTheta, cosTheta, m_x1, m_y1);
        oglRotatePoint(x, y, sinTheta, cosTheta, m_x2, m_y2);
        oglRotatePoint(x, y, sinTheta, cosTheta, m_x3, m_y3);
        break;
    case DRAWOP_DRAW_POINT: oglRotatePoint(x, y, sinTheta, cosTheta, m_x1, m_y1); break;
    default: break;
    }
}

void wxOpDraw::Do(wxDC& dc, double xoffset, double yoffset)
{
    // The offset is applied to the first point before rounding. Box sizes get no offset, since
    // they are not positions.
    const int x = oglDeviceRound(m_x1 + xoffset);
    const int y = oglDeviceRound(m_y1 + yoffset);
    switch (m_op)
    {
    case DRAWOP_DRAW_LINE: dc.DrawLine(x, y, oglDeviceRound(m_x2 + xoffset), oglDeviceRound(m_y2 + yoffset)); break;
    case DRAWOP_DRAW_RECT: dc.DrawRectangle(x, y, oglDeviceRound(m_x2), oglDeviceRound(m_y2)); break;
    case DRAWOP_DRAW_ROUNDED_RECT:
        dc.DrawRoundedRectangle(x, y, oglDeviceRound(m_x2), oglDeviceRound(m_y2), m_radius);
        break;
    case DRAWOP_DRAW_ELLIPSE: dc.DrawEllipse(x, y, oglDeviceRound(m_x2), oglDeviceRound(m_y2)); break;
    case DRAWOP_DRAW_POINT: dc.DrawPoint(x, y); break;
    case DRAWOP_DRAW_ARC:
        // The toolkit takes the start point, then the end point, then the centre, so x1 and y1,
        // the centre, are passed last.
        dc.DrawArc(oglDeviceRound(m_x2 + xoffset), oglDeviceRound(m_y2 + yoffset), oglDeviceRound(m_x3 + xoffset),
                   oglDeviceRound(m_y3 + yoffset), x, y);
        break;
    case DRAWOP_DRAW_TEXT: dc.DrawText(m_textString, x, y); break;
    case DRAWOP_DRAW_ELLIPTIC_ARC:
        // The angles are converted to whole degrees: pi/2 radians becomes 90.
        dc.DrawEllipticArc(x, y, oglDeviceRound(m_x2), oglDeviceRound(m_y2), oglDeviceRound(m_x3 * kDegreesPerRadian),
                           oglDeviceRound(m_y3 * kDegreesPerRadian));
        break;
    default: break;
    }
}

std::unique_ptr<wxDrawOp> wxOpDraw::Copy(wxPseudoMetaFile*) const
{
    auto op = std::make_unique<wxOpDraw>(m_op, m_x1, m_y1, m_x2, m_y2, m_radius, m_textString);
    // The constructor does not take x3 and y3, so they are copied separately.
    op->m_x3 = m_x3;
    op->m_y3 = m_y3;
    return op;
}

// The number of reals saved after the kind (the text of kind 28 follows them).
int wxOpDraw::SavedRealCount() const
{
    switch (m_op)
    {
    case DRAWOP_DRAW_LINE:
    case DRAWOP_DRAW_RECT:
    case DRAWOP_DRAW_ELLIPSE: return 4;
    case DRAWOP_DRAW_ROUNDED_RECT: return 5;
    case DRAWOP_DRAW_POINT:
    case DRAWOP_DRAW_TEXT: return 2;
    case DRAWOP_DRAW_ARC:
    case DRAWOP_DRAW_ELLIPTIC_ARC: return 6;
    default: return 0;
    }
}

std::unique_ptr<wxExpr> wxOpDraw::WriteExpr(const wxPseudoMetaFile*) const
{
    // Reals follow the kind starting at position 1, and SavedRealCount decides how many are
    // written for this kind.
    auto expr = oglNewOpExpr(m_op);
    // The radius takes the fifth place of the rounded rectangle only.
    const double fifth = m_op == DRAWOP_DRAW_ROUNDED_RECT ? m_radius : m_x3;
    // For an arc the six values are x1, y1, x2, y2, x3, y3. Kinds with fewer reals write only the
    // leading ones.
    const double values[] = {m_x1, m_y1, m_x2, m_y2, fifth, m_y3};
    for (int i = 0; i < SavedRealCount(); ++i)
        oglAppendReal(*expr, values[i]);
    if (m_op == DRAWOP_DRAW_TEXT)
        expr->Append(std::make_unique<wxExpr>(wxExprString, m_textString));
    return expr;
}

void wxOpDraw::ReadExpr(wxPseudoMetaFile*, const wxExpr& expr)
{
    const int count = SavedRealCount();
    // The targets mirror WriteExpr's values, so each real read back lands in the member it was
    // written from.
    double* const targets[] = {&m_x1, &m_y1, &m_x2, &m_y2, m_op == DRAWOP_DRAW_ROUNDED_RECT ? &m_radius : &m_x3, &m_y3};
    for (int i = 0; i < count; ++i)
        *targets[i] = oglRealAt(expr, i + 1);
    if (m_op == DRAWOP_DRAW_TEXT)
    {
        // The text comes right after the two reals, at position 3. A missing entry gives empty
        // text.
        const wxExpr* text = expr.Nth(count + 1);
        m_textString = text ? text->Text() : wxString();
    }
}
