// Default mouse handling of a shape: forwarding to the parent for operations
// the shape is not sensitive to, and the left-drag move protocol.
#include "shapelib/shape/Shape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/OutlineOverlay.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <cmath>

namespace
{
// Offset of the grab point from the shape centre during a left drag; one drag
// at a time.
double DragOffsetX = 0.0;
double DragOffsetY = 0.0;
} // namespace

// Asks the parent's hit test which attachment lies at (x, y), so forwarded events carry the
// parent's attachment rather than the one the shape received; the distance is discarded, and the
// result is 0 without a parent or when HitTest leaves it unchanged.
int wxShape::ParentAttachment(double x, double y) const
{
    int attachment = 0;
    double distance = 0.0;
    if (m_parent)
        m_parent->HitTest(x, y, &attachment, &distance);
    return attachment;
}

// Forwards only when the shape passes this operation to its parent and a parent exists; otherwise
// the default does nothing, and the attachment argument it received is never used.
void wxShape::OnLeftClick(double x, double y, int keys, int)
{
    if (PassToParent(OP_CLICK_LEFT) && m_parent)
        m_parent->GetEventHandler()->OnLeftClick(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnRightClick(double x, double y, int keys, int)
{
    if (PassToParent(OP_CLICK_RIGHT) && m_parent)
        m_parent->GetEventHandler()->OnRightClick(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnDragRight(bool draw, double x, double y, int keys, int)
{
    if (PassToParent(OP_DRAG_RIGHT) && m_parent)
        m_parent->GetEventHandler()->OnDragRight(draw, x, y, keys, ParentAttachment(x, y));
}

// Begin, drag and end of a right drag all test OP_DRAG_RIGHT, so a right drag is forwarded as a
// whole or not at all.
void wxShape::OnBeginDragRight(double x, double y, int keys, int)
{
    if (PassToParent(OP_DRAG_RIGHT) && m_parent)
        m_parent->GetEventHandler()->OnBeginDragRight(x, y, keys, ParentAttachment(x, y));
}

void wxShape::OnEndDragRight(double x, double y, int keys, int)
{
    if (PassToParent(OP_DRAG_RIGHT) && m_parent)
        m_parent->GetEventHandler()->OnEndDragRight(x, y, keys, ParentAttachment(x, y));
}

// The overlay box is centred on (x, y) using absolute sizes, so negative w or h still give a
// proper box: x = 100, w = 40 gives 76 to 124 with the margin. The lambda captures the handler
// current at this call, and the overlay redraws through its OnDrawOutline.
void wxShape::ShowOutline(double x, double y, double w, double h)
{
    if (!m_canvas)
        return;
    wxShapeEvtHandler* handler = GetEventHandler();
    // Outlines stay within their box; the margin covers the dotted pen.
    const double margin = 4.0;
    const AX_OutlineOverlay::Bounds bounds{x - std::fabs(w) / 2 - margin, y - std::fabs(h) / 2 - margin,
                                           x + std::fabs(w) / 2 + margin, y + std::fabs(h) / 2 + margin};
    m_canvas->GetOutlineOverlay().Show([handler, x, y, w, h](wxDC& dc) { handler->OnDrawOutline(dc, x, y, w, h); },
                                       &bounds);
}

// The outline uses the largest bounding box, so it covers the whole shape at the new centre.
void wxShape::DrawOutlineOnCanvas(double x, double y)
{
    double w = 0, h = 0;
    GetBoundingBoxMax(&w, &h);
    ShowOutline(x, y, w, h);
}

void wxShape::OnBeginDragLeft(double x, double y, int keys, int)
{
    if (PassToParent(OP_DRAG_LEFT))
    {
        if (m_parent)
            m_parent->GetEventHandler()->OnBeginDragLeft(x, y, keys, ParentAttachment(x, y));
        return;
    }
    if (!m_canvas)
        return;
    // Remembers where the shape was grabbed so it does not jump to the cursor: centre 50 grabbed
    // at 45 gives offset 5, and a later pointer at 60 puts the centre at 65 before snapping. A
    // drag that goes to the parent never sets the offset.
    DragOffsetX = m_xpos - x;
    DragOffsetY = m_ypos - y;
    double xx = x + DragOffsetX, yy = y + DragOffsetY;
    m_canvas->Snap(&xx, &yy);
    DrawOutlineOnCanvas(xx, yy);
    // The mouse is captured only for a drag the shape handles itself.
    m_canvas->CaptureMouseIfFree();
}

void wxShape::OnDragLeft(bool draw, double x, double y, int keys, int)
{
    if (PassToParent(OP_DRAG_LEFT))
    {
        if (m_parent)
            m_parent->GetEventHandler()->OnDragLeft(draw, x, y, keys, ParentAttachment(x, y));
        return;
    }
    if (!m_canvas)
        return;
    // The canvas erases the old outline (draw false) before drawing the new one.
    if (!draw)
    {
        m_canvas->GetOutlineOverlay().Clear();
        return;
    }
    double xx = x + DragOffsetX, yy = y + DragOffsetY;
    m_canvas->Snap(&xx, &yy);
    DrawOutlineOnCanvas(xx, yy);
}

void wxShape::OnEndDragLeft(double x, double y, int keys, int)
{
    // Releases the mouse before the forwarding test, so it is freed whichever branch follows.
    if (m_canvas)
        m_canvas->ReleaseMouseIfHeld();
    if (PassToParent(OP_DRAG_LEFT))
    {
        if (m_parent)
            m_parent->GetEventHandler()->OnEndDragLeft(x, y, keys, ParentAttachment(x, y));
        return;
    }
    if (!m_canvas)
        return;
    // The outline is cleared before the canvas DC draws the shape, so no outline is left on
    // screen.
    m_canvas->GetOutlineOverlay().Clear();
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    double xx = x + DragOffsetX, yy = y + DragOffsetY;
    m_canvas->Snap(&xx, &yy);
    // The shape is erased at its old place, then moved to the snapped point with the same offset
    // as during the drag; a full refresh follows unless the canvas is in quick-edit mode.
    Erase(dc);
    Move(dc, xx, yy, true);
    if (!m_canvas->GetQuickEditMode())
        m_canvas->Refresh(false);
}
