// The note: construction, growing with its text, the folded-corner outline and clause keys.
#include "shapes/nodes/NoteShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapes/ClassStyles.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/DrawTools.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>

// Registered with the rectangle shape as its base class.
wxIMPLEMENT_DYNAMIC_CLASS(AX_NoteShape, wxRectangleShape);

AX_NoteShape::AX_NoteShape()
{
    // These margins equal the region offset (3, 1) that FitToText sets.
    m_marginX = 3.0;
    m_marginY = 1.0;
    // Off a canvas FitToText returns at once, so a new note keeps 64 x 40 until it is fitted on a
    // canvas.
    Init(GetStyle(), 64.0, 40.0);
    FitToText();
}

const AX_Style& AX_NoteShape::GetStyle()
{
    return AX_GetClassStyle(AX_StyleClass::Note);
}

void AX_NoteShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::Note, style);
}

void AX_NoteShape::FitToText()
{
    // The top-left corner is taken before any resize so that autoSize can restore it afterwards.
    const double left = GetX() - GetWidth() / 2.0, top = GetY() - GetHeight() / 2.0;
    if (!GetCanvas()) // off a canvas the shape keeps the size it was given or read
        return;
    oglWithCanvasDC(GetCanvas(), [&](wxDC& dc) {
        double w = GetWidth(), h = GetHeight();
        if (m_autoSize)
            ResizeTo(10.0, 10.0);
        if (MeasureText(dc, &w, &h))
        {
            // Padding example: a text of 100 x 14 becomes 118 x 19, and the minimum then raises
            // the height to 20, giving 118 x 20.
            w += 18.0;
            h += 5.0;
            wxShapeRegion& region = *GetRegion(0);
            region.SetSize(w, h);
            region.SetPosition(3.0, 1.0);
        }
        w = std::max(w, 30.0);
        h = std::max(h, 20.0);
        // Both values are taken, so one side may shrink while the other grows.
        if (w > GetWidth() || h > GetHeight())
            ResizeTo(w, h);
        if (m_autoSize)
        {
            // Re-centres so that the top-left corner stays where it was before fitting.
            SetPosition(left + GetWidth() / 2.0, top + GetHeight() / 2.0);
        }
    });
}

void AX_NoteShape::OnDraw(wxDC& dc)
{
    AX_SetOutlineTools(dc, m_pen, m_brush);
    const wxCoord left = oglDeviceTruncate(GetX() - GetWidth() / 2.0);
    const wxCoord top = oglDeviceTruncate(GetY() - GetHeight() / 2.0);
    const wxCoord right = oglDeviceTruncate(left + GetWidth());
    const wxCoord bottom = oglDeviceTruncate(top + GetHeight());
    const wxCoord cx = right - kFold, cy = top + kFold;
    const wxPoint outline[] = {{cx, top}, {left, top}, {left, bottom}, {right, bottom}, {right, cy}};
    // A pentagon with the top-right corner cut off diagonally, from (right - 12, top) down to
    // (right, top + 12).
    dc.DrawPolygon(5, outline, 0, 0, wxODDEVEN_RULE);
    if (m_brush)
        oglSetBrush(dc, *m_brush);
    // The fold triangle is filled with the shape's brush and drawn with the pen already on the dc.
    const wxPoint fold[] = {{cx, top}, {cx, cy}, {right, cy}};
    dc.DrawPolygon(3, fold);
}

void AX_NoteShape::Copy(wxShape& copy)
{
    AX_FreeTextShape::Copy(copy);
    // autoSize is copied only when the target is a note.
    if (auto* target = dynamic_cast<AX_NoteShape*>(&copy))
        target->m_autoSize = m_autoSize;
}

void AX_NoteShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    WriteTextAttributes(*clause, "notetext");
    clause->AddAttributeValue("autosize", m_autoSize ? 1 : 0);
    // The diagram reads notes after the lines.
    clause->AddAttributeValue("readlast", 1);
}

void AX_NoteShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    // Reset first, so that a clause without "autosize" gives false and not the value the shape had
    // before.
    m_autoSize = false;
    clause->GetAttributeValue("autosize", m_autoSize);
    ReadTextAttributes(*clause, "notetext");
}
