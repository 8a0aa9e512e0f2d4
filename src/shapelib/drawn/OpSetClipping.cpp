// Operations that set or remove the clipping rectangle.
#include "shapelib/drawn/OpSetClipping.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include "model/clause/Expr.h"

#include <wx/dc.h>

#include <cstdlib>

wxOpSetClipping::wxOpSetClipping(int kind, double x1, double y1, double x2, double y2)
    : wxDrawOp(kind), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
{}

void wxOpSetClipping::Scale(double sx, double sy)
{
    // Corner and size scale alike, so a rectangle at (10, 20) of size 30 by 40 scaled by 2 becomes
    // one at (20, 40) of size 60 by 80.
    m_x1 *= sx;
    m_y1 *= sy;
    m_x2 *= sx;
    m_y2 *= sy;
}

void wxOpSetClipping::Translate(double dx, double dy)
{
    // Only the corner moves; m_x2 and m_y2 are a width and height, so a move leaves them as they
    // are.
    m_x1 += dx;
    m_y1 += dy;
}

void wxOpSetClipping::Do(wxDC& dc, double xoffset, double yoffset)
{
    if (m_op == DRAWOP_DESTROY_CLIPPING_RECT)
    {
        dc.DestroyClippingRegion();
        return;
    }
    if (m_op != DRAWOP_SET_CLIPPING_RECT)
        return;
    // The offsets place the corner only; the size is taken as it is.
    int x = oglDeviceTruncate(m_x1 + xoffset);
    int y = oglDeviceTruncate(m_y1 + yoffset);
    int w = oglDeviceTruncate(m_x2);
    int h = oglDeviceTruncate(m_y2);
    // A mirrored scale leaves a negative size; the region is the same box.
    if (w < 0)
        x += w;
    if (h < 0)
        y += h;
    dc.SetClippingRegion(x, y, std::abs(w), std::abs(h));
}

std::unique_ptr<wxDrawOp> wxOpSetClipping::Copy(wxPseudoMetaFile*) const
{
    return std::make_unique<wxOpSetClipping>(m_op, m_x1, m_y1, m_x2, m_y2);
}

std::unique_ptr<wxExpr> wxOpSetClipping::WriteExpr(const wxPseudoMetaFile*) const
{
    // Kind 8 is saved as its kind alone; kind 7 adds the corner and size after the kind.
    auto expr = oglNewOpExpr(m_op);
    if (m_op == DRAWOP_SET_CLIPPING_RECT)
    {
        for (double v : {m_x1, m_y1, m_x2, m_y2})
            oglAppendReal(*expr, v);
    }
    return expr;
}

void wxOpSetClipping::ReadExpr(wxPseudoMetaFile*, const wxExpr& expr)
{
    if (m_op != DRAWOP_SET_CLIPPING_RECT)
        return;
    // Element 0 holds the kind, so the four numbers start at element 1.
    m_x1 = oglRealAt(expr, 1);
    m_y1 = oglRealAt(expr, 2);
    m_x2 = oglRealAt(expr, 3);
    m_y2 = oglRealAt(expr, 4);
}
