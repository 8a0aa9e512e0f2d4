// The text box: construction, fitting to its text, drawing and clause keys.
#include "shapes/nodes/TextShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapes/ClassStyles.h"

#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglStock.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_TextShape, wxRectangleShape);

AX_TextShape::AX_TextShape()
{
    // The box starts at 10 x 10 with the class-wide text style.
    Init(GetStyle(), 10.0, 10.0);
    SetPen(wxTRANSPARENT_PEN);
    SetBrush(wxTRANSPARENT_BRUSH);
    FitToText();
}

const AX_Style& AX_TextShape::GetStyle()
{
    return AX_GetClassStyle(AX_StyleClass::Text);
}

void AX_TextShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::Text, style);
}

void AX_TextShape::FitToText()
{
    // The top-left corner is taken before any resize, so that after fitting the box can be
    // recentred to keep it. For a box centred at (50, 50) that is 10 x 10, left and top are both
    // 45.
    const double left = GetX() - GetWidth() / 2.0, top = GetY() - GetHeight() / 2.0;
    if (!GetCanvas()) // off a canvas the shape keeps the size it was given or read
        return;
    oglWithCanvasDC(GetCanvas(), [&](wxDC& dc) {
        double w = GetWidth(), h = GetHeight();
        // The box shrinks to the 10 x 10 minimum first. If the measured text needs no more than 10
        // in either direction, it stays that size.
        ResizeTo(10.0, 10.0);
        if (MeasureText(dc, &w, &h))
        {
            // The measured text gets 4 extra units of width, and region 0 is set to that size and
            // placed at (1, 0).
            w += 4.0;
            wxShapeRegion& region = *GetRegion(0);
            region.SetSize(w, h);
            region.SetPosition(1.0, 0.0);
        }
        w = std::max(w, 5.0);
        h = std::max(h, 4.0);
        // Continuing the example, text measuring 40 x 12 becomes 44 x 12, and the box is recentred
        // at (45 + 22, 45 + 6) = (67, 51).
        if (w > 10.0 || h > 10.0)
            ResizeTo(w, h);
        SetPosition(left + GetWidth() / 2.0, top + GetHeight() / 2.0);
    });
}

void AX_TextShape::OnDraw(wxDC& dc)
{
    if (m_pen)
        oglSetPen(dc, *g_oglTransparentPen);
    if (m_brush)
        oglSetBrush(dc, *m_brush);
}

void AX_TextShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    // Reading and writing share the "cntext" key, so a written box reads back through the same
    // text attributes.
    WriteTextAttributes(*clause, "cntext");
}

void AX_TextShape::ReadAttributes(wxExpr* clause)
{
    if (clause)
        ReadTextAttributes(*clause, "cntext");
}
