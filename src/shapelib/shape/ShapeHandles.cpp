// Selection handles of a shape: making, placing, drawing and deleting them,
// selection, and the default resizing by a handle drag.
#include "shapelib/shape/Shape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/OutlineOverlay.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/DrawTools.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>

// Handle positions are relative to the shape's centre. The handle box is the minimum box widened
// by the handle size plus 2, so handles sit just outside the outline. The right and bottom edges
// also stretch by the gap between the maximum and minimum boxes. For example, with minW 100 and
// maxW 120, left is -(102 + CONTROL_POINT_SIZE)/2 and right is (102 + CONTROL_POINT_SIZE)/2 + 20.
void wxShape::ComputeControlPointOffsets(double offsets[8][2])
{
    double maxW = 0, maxH = 0, minW = 0, minH = 0;
    GetBoundingBoxMax(&maxW, &maxH);
    GetBoundingBoxMin(&minW, &minH);
    const double widthMin = minW + CONTROL_POINT_SIZE + 2;
    const double heightMin = minH + CONTROL_POINT_SIZE + 2;
    const double left = -widthMin / 2.0, right = widthMin / 2.0 + (maxW - minW);
    const double top = -heightMin / 2.0, bottom = heightMin / 2.0 + (maxH - minH);
    // The order runs clockwise from the top-left corner. The types array in MakeControlPoints
    // follows the same order: corners are diagonal, top and bottom are vertical, and the sides are
    // horizontal.
    const double table[8][2] = {{left, top},     {0, top},    {right, top},   {right, 0},
                                {right, bottom}, {0, bottom}, {left, bottom}, {left, 0}};
    for (int i = 0; i < 8; i++)
    {
        offsets[i][0] = table[i][0];
        offsets[i][1] = table[i][1];
    }
}

void wxShape::MakeControlPoints()
{
    // Without a canvas no handles are made, but Select still marks the shape selected.
    if (!m_canvas)
        return;
    static const int types[8] = {CONTROL_POINT_DIAGONAL,   CONTROL_POINT_VERTICAL,  CONTROL_POINT_DIAGONAL,
                                 CONTROL_POINT_HORIZONTAL, CONTROL_POINT_DIAGONAL,  CONTROL_POINT_VERTICAL,
                                 CONTROL_POINT_DIAGONAL,   CONTROL_POINT_HORIZONTAL};
    double offsets[8][2];
    ComputeControlPointOffsets(offsets);
    for (int i = 0; i < 8; i++)
    {
        auto point = std::make_unique<wxControlPoint>(m_canvas, this, CONTROL_POINT_SIZE, offsets[i][0], offsets[i][1],
                                                      types[i]);
        point->SetX(m_xpos + offsets[i][0]);
        point->SetY(m_ypos + offsets[i][1]);
        // The canvas keeps only a raw pointer while the shape owns the handle, so
        // DeleteControlPoints removes each handle from the canvas before destroying it.
        m_canvas->AddShape(point.get());
        m_controlPoints.push_back(std::move(point));
    }
}

void wxShape::ResetControlPoints()
{
    ResetMandatoryControlPoints();
    // Fewer than eight handles means none were made, for example on an unselected shape, so only
    // the children's mandatory handles are reset. Indexes 0 to 7 assume the first eight handles
    // are the ones MakeControlPoints made.
    if (m_controlPoints.size() < 8)
        return;
    double offsets[8][2];
    ComputeControlPointOffsets(offsets);
    for (int i = 0; i < 8; i++)
    {
        m_controlPoints[i]->m_xoffset = offsets[i][0];
        m_controlPoints[i]->m_yoffset = offsets[i][1];
        m_controlPoints[i]->SetX(m_xpos + offsets[i][0]);
        m_controlPoints[i]->SetY(m_ypos + offsets[i][1]);
    }
}

void wxShape::DeleteControlPoints(wxDC* dc)
{
    // Each handle is erased through its own handler chain, and only when a dc is given. It is
    // taken off the canvas before clear() destroys it.
    for (auto& point : m_controlPoints)
    {
        if (dc)
            point->GetEventHandler()->OnErase(*dc);
        if (m_canvas)
            m_canvas->RemoveShape(point.get());
    }
    m_controlPoints.clear();
    // A division does not reach into its children. Any other shape clears its whole subtree
    // recursively.
    if (IsDivision())
        return;
    for (wxShape* child : m_children)
        child->DeleteControlPoints(dc);
}

void wxShape::MakeMandatoryControlPoints()
{
    // The base shape has no mandatory handles of its own and only recurses into its children.
    for (wxShape* child : m_children)
        child->MakeMandatoryControlPoints();
}

void wxShape::ResetMandatoryControlPoints()
{
    for (wxShape* child : m_children)
        child->ResetMandatoryControlPoints();
}

void wxShape::OnDrawControlPoints(wxDC& dc)
{
    // With m_drawHandles off, the children's handles are skipped too, because the recursion below
    // is never reached.
    if (!m_drawHandles)
        return;
    oglSetBrush(dc, *wxBLACK_BRUSH);
    oglSetPen(dc, *wxBLACK_PEN);
    for (auto& point : m_controlPoints)
        point->Draw(dc);
    if (IsDivision())
        return;
    for (wxShape* child : m_children)
        child->GetEventHandler()->OnDrawControlPoints(dc);
}

void wxShape::OnEraseControlPoints(wxDC& dc)
{
    // Erasing ignores m_drawHandles.
    for (auto& point : m_controlPoints)
        point->Erase(dc);
    if (IsDivision())
        return;
    for (wxShape* child : m_children)
        child->GetEventHandler()->OnEraseControlPoints(dc);
}

void wxShape::Select(bool select, wxDC* dc)
{
    m_selected = select;
    // Handles are drawn only when a dc is supplied. Whether selecting or deselecting, the canvas
    // is refreshed.
    if (select)
    {
        MakeControlPoints();
        if (!IsDivision())
        {
            for (wxShape* child : m_children)
                child->MakeMandatoryControlPoints();
        }
        if (dc)
            GetEventHandler()->OnDrawControlPoints(*dc);
    }
    else
    {
        DeleteControlPoints(dc);
        if (!IsDivision())
        {
            for (wxShape* child : m_children)
                child->DeleteControlPoints(dc);
        }
    }
    RefreshOnCanvas();
}

namespace
{
// The resize in progress; one at a time.
struct SizingState
{
    // Begin fills the start fields. Each later call to ComputeNewSize fills the position and end
    // size, which oglGetSizingEnd and EndSizingMove then read.
    double startX = 0, startY = 0; // the fixed corner
    double startW = 0, startH = 0; // the size before the drag
    double posX = 0, posY = 0;     // the new centre when the centre moves
    double endW = 0, endH = 0;     // the new size
};
SizingState s_sizing;

double Ratio(double a, double b)
{
    // A zero denominator gives a ratio of 1, so a flat box makes the two sides equal instead of
    // dividing by zero.
    return b == 0.0 ? 1.0 : a / b;
}

void SizeAboutCentre(wxShape& shape, const wxControlPoint& pt, double x, double y, int keys, double bx, double by)
{
    // The centre stays fixed, and the size is twice the pointer's distance from it. With the
    // centre at (100, 50) and the pointer at (130, 70), the result is 60 by 40.
    double w = 2.0 * std::fabs(x - shape.GetX());
    double h = 2.0 * std::fabs(y - shape.GetY());
    const bool aspect = shape.GetMaintainAspectRatio();
    // A side handle changes only one dimension. With the aspect ratio kept and a box of 80 by 40,
    // a horizontal drag to w = 60 gives h = 30.
    if (pt.m_type == CONTROL_POINT_HORIZONTAL)
        h = aspect ? w * Ratio(by, bx) : by;
    else if (pt.m_type == CONTROL_POINT_VERTICAL)
        w = aspect ? h * Ratio(bx, by) : bx;
    else if (pt.m_type == CONTROL_POINT_DIAGONAL && ((keys & 1) || aspect))
        h = w * Ratio(by, bx); // a circle stays a circle, as when resized from a corner
    s_sizing.endW = shape.GetFixedWidth() ? bx : w;
    s_sizing.endH = shape.GetFixedHeight() ? by : h;
    s_sizing.posX = shape.GetX();
    s_sizing.posY = shape.GetY();
}

void SizeFromCorner(wxShape& shape, const wxControlPoint& pt, double x, double y, int keys, double bx, double by)
{
    // The box spans the fixed corner and the pointer. Taking min and max flips the box when the
    // pointer crosses the corner, instead of giving it a negative size.
    double x1 = std::min(s_sizing.startX, x), y1 = std::min(s_sizing.startY, y);
    double x2 = std::max(s_sizing.startX, x), y2 = std::max(s_sizing.startY, y);
    const bool aspect = shape.GetMaintainAspectRatio();
    if (pt.m_type == CONTROL_POINT_HORIZONTAL)
    {
        y1 = s_sizing.startY;
        y2 = y1 + s_sizing.startH;
    }
    else if (pt.m_type == CONTROL_POINT_VERTICAL)
    {
        x1 = s_sizing.startX;
        x2 = x1 + s_sizing.startW;
    }
    else if (pt.m_type == CONTROL_POINT_DIAGONAL && ((keys & 1) || aspect))
    {
        // For a start corner of (0, 0), a start size of 100 by 50 and a pointer at (60, 10): h =
        // 60 × 0.5 = 30, and since y > 0 the box grows downward to 60 by 30 with its centre at
        // (30, 15).
        const double h = (x2 - x1) * Ratio(s_sizing.startH, s_sizing.startW);
        if (y > s_sizing.startY)
            y2 = y1 + h;
        else
            y1 = y2 - h;
    }
    double w = x2 - x1, h = y2 - y1;
    // Only the size is corrected here; x1 and y1 stay put, so the box grows right or down from
    // them.
    if (pt.m_type == CONTROL_POINT_VERTICAL && aspect)
        w = h * Ratio(bx, by);
    else if (pt.m_type == CONTROL_POINT_HORIZONTAL && aspect)
        h = w * Ratio(by, bx);
    s_sizing.posX = x1 + w / 2.0;
    s_sizing.posY = y1 + h / 2.0;
    s_sizing.endW = shape.GetFixedWidth() ? bx : w;
    s_sizing.endH = shape.GetFixedHeight() ? by : h;
}

void ComputeNewSize(wxShape& shape, const wxControlPoint& pt, double x, double y, int keys)
{
    double bx = 0, by = 0;
    // The current minimum box is read on every call; the shape keeps its size until the drag ends.
    shape.GetBoundingBoxMin(&bx, &by);
    if (shape.GetCentreResize())
        SizeAboutCentre(shape, pt, x, y, keys, bx, by);
    else
        SizeFromCorner(shape, pt, x, y, keys, bx, by);
}

} // namespace

// This returns whatever ComputeNewSize wrote last. Before any resize, every value is zero.
void oglGetSizingEnd(double* width, double* height, double* x, double* y)
{
    *width = s_sizing.endW;
    *height = s_sizing.endH;
    *x = s_sizing.posX;
    *y = s_sizing.posY;
}

void wxShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int)
{
    if (!pt)
        return;
    if (m_canvas)
        m_canvas->CaptureMouseIfFree();
    double bx = 0, by = 0;
    GetBoundingBoxMin(&bx, &by);
    const double handleX = m_xpos + pt->m_xoffset, handleY = m_ypos + pt->m_yoffset;
    // The fixed corner is opposite the grabbed handle: a handle left of centre fixes the right
    // edge, and vice versa. Side handles then pin the top edge (horizontal handle) or the left
    // edge (vertical handle).
    s_sizing.startX = handleX < m_xpos ? m_xpos + bx / 2.0 : m_xpos - bx / 2.0;
    s_sizing.startY = handleY < m_ypos ? m_ypos + by / 2.0 : m_ypos - by / 2.0;
    if (pt->m_type == CONTROL_POINT_HORIZONTAL)
        s_sizing.startY = m_ypos - by / 2.0;
    else if (pt->m_type == CONTROL_POINT_VERTICAL)
        s_sizing.startX = m_xpos - bx / 2.0;
    s_sizing.startW = bx;
    s_sizing.startH = by;
    ComputeNewSize(*this, *pt, x, y, keys);
    ShowOutline(s_sizing.posX, s_sizing.posY, s_sizing.endW, s_sizing.endH);
}

void wxShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys, int)
{
    if (!pt)
        return;
    ComputeNewSize(*this, *pt, x, y, keys);
    if (draw)
        ShowOutline(s_sizing.posX, s_sizing.posY, s_sizing.endW, s_sizing.endH);
    else if (m_canvas)
        m_canvas->GetOutlineOverlay().Clear();
}

void wxShape::OnSizingEndDragLeft(wxControlPoint* pt, double, double, int, int)
{
    if (!pt)
        return;
    if (!m_canvas)
    {
        // Without a canvas nothing is shown; the size is still applied.
        wxBitmap scratch(1, 1);
        wxMemoryDC dc(scratch);
        EndSizingMove(dc, pt);
        return;
    }
    // The mouse is released and the outline cleared before the final redraw, so no stale outline
    // stays on top of it.
    m_canvas->ReleaseMouseIfHeld();
    m_canvas->GetOutlineOverlay().Clear();
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    EndSizingMove(dc, pt);
    if (!m_canvas->GetQuickEditMode() && pt->m_eraseObject)
        m_canvas->Refresh(false);
}

void wxShape::EndSizingMove(wxDC& dc, wxControlPoint*)
{
    // Erase runs before SetSize so the old extent is wiped. A centre resize re-moves the shape to
    // its own position to redraw it; otherwise it moves to the new centre.
    Recompute();
    ResetControlPoints();
    Erase(dc);
    SetSize(s_sizing.endW, s_sizing.endH);
    if (m_centreResize)
        Move(dc, m_xpos, m_ypos);
    else
        Move(dc, s_sizing.posX, s_sizing.posY);
    if (!m_children.empty())
        DrawLinks(dc, -1, true);
    double width = 0, height = 0;
    GetBoundingBoxMax(&width, &height);
    // Handlers receive the maximum box after the resize, and only through the shape's first
    // handler.
    GetEventHandler()->OnEndSize(width, height);
}
