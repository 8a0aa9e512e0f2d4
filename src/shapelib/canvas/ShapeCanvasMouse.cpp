// The canvas's mouse state machine: tolerance, click versus drag, left and
// right drags of shapes or of the canvas, and their clean end.
#include "shapelib/canvas/ShapeCanvas.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/shape/Shape.h"

#include <cstdlib>

bool wxShapeCanvas::WithinTolerance(const wxPoint& pixel) const
{
    // Compared in pixels: positions in diagram units are rounded, and at a
    // zoom above 1 that rounding alone can exceed the tolerance.
    const int tolerance = m_shapeDiagram ? m_shapeDiagram->GetMouseTolerance() : 3;
    return std::abs(pixel.x - m_firstDragPixel.x) <= tolerance && std::abs(pixel.y - m_firstDragPixel.y) <= tolerance;
}

int wxShapeCanvas::KeysOf(const wxMouseEvent& event)
{
    int keys = 0;
    if (event.ShiftDown())
        keys |= KEY_SHIFT;
    if (event.ControlDown())
        keys |= KEY_CTRL;
    if (event.AltDown())
        keys |= KEY_ALT;
    return keys;
}

wxRealPoint wxShapeCanvas::LogicalPosition(const wxMouseEvent& event)
{
    oglCanvasDC canvasDC(this);
    wxDC& dc = canvasDC.Get();
    const wxPoint logical = event.GetLogicalPosition(dc);
    return wxRealPoint(logical.x, logical.y);
}

void wxShapeCanvas::OnMouseEvent(wxMouseEvent& event)
{
    const int which = event.GetButton();
    const bool button = (event.ButtonDown() || event.ButtonUp() || event.ButtonDClick()) && which >= wxMOUSE_BTN_LEFT &&
                        which <= wxMOUSE_BTN_RIGHT;
    if (!event.Dragging() && !button)
    {
        // Wheel, extra buttons, plain motion, entering and leaving: the
        // window's own handling.
        event.Skip();
        return;
    }
    const wxRealPoint logical = LogicalPosition(event);
    const double x = logical.x, y = logical.y;
    const int keys = KeysOf(event);

    if (event.Dragging() && m_checkTolerance)
    {
        if (WithinTolerance(event.GetPosition()))
            return;
        m_checkTolerance = false;
    }
    if (HandleDragEvent(event, x, y, keys))
        return;
    if (button)
        HandleButtonEvent(event, x, y, keys);
}

bool wxShapeCanvas::HandleDragEvent(const wxMouseEvent& event, double x, double y, int keys)
{
    if (m_dragState == StartDraggingLeft || m_dragState == StartDraggingRight)
    {
        if (!event.Dragging())
            return false;
        // The gesture starts where the button went down, however far the
        // first motion past the tolerance lies: a moved shape keeps the grab
        // point under the pointer and lands where the button goes up.
        const bool left = m_dragState == StartDraggingLeft;
        BeginDrag(left, m_firstDragX, m_firstDragY, keys);
        if (m_dragState == (left ? ContinueDraggingLeft : ContinueDraggingRight))
            ContinueDrag(left, x, y, keys);
        return true;
    }
    if (m_dragState != ContinueDraggingLeft && m_dragState != ContinueDraggingRight)
        return false;
    const bool left = m_dragState == ContinueDraggingLeft;
    if (event.Dragging())
        ContinueDrag(left, x, y, keys);
    else if (left ? event.LeftUp() : event.RightUp())
        EndDrag(left, x, y, keys);
    // Any other button during a drag is ignored: starting a second gesture
    // would leave the first one's capture and outline hanging.
    return true;
}

void wxShapeCanvas::BeginDrag(bool left, double x, double y, int keys)
{
    m_dragState = left ? ContinueDraggingLeft : ContinueDraggingRight;
    m_oldDragX = x;
    m_oldDragY = y;
    CaptureMouseIfFree();
    if (m_draggedShape && !m_draggedShape->Draggable())
        m_draggedShape = nullptr;
    if (!m_draggedShape)
    {
        if (left)
            OnBeginDragLeft(x, y, keys);
        else
            OnBeginDragRight(x, y, keys);
        return;
    }
    wxShapeEvtHandler* handler = m_draggedShape->GetEventHandler();
    if (left)
        handler->OnBeginDragLeft(x, y, keys, m_draggedAttachment);
    else
        handler->OnBeginDragRight(x, y, keys, m_draggedAttachment);
}

void wxShapeCanvas::ContinueDrag(bool left, double x, double y, int keys)
{
    const double oldX = m_oldDragX, oldY = m_oldDragY;
    m_oldDragX = x;
    m_oldDragY = y;
    if (!m_draggedShape)
    {
        if (left)
        {
            OnDragLeft(false, oldX, oldY, keys);
            OnDragLeft(true, x, y, keys);
        }
        else
        {
            OnDragRight(false, oldX, oldY, keys);
            OnDragRight(true, x, y, keys);
        }
        return;
    }
    // The shape may leave the diagram in between; the second call then has
    // nobody to go to.
    if (left)
        m_draggedShape->GetEventHandler()->OnDragLeft(false, oldX, oldY, keys, m_draggedAttachment);
    else
        m_draggedShape->GetEventHandler()->OnDragRight(false, oldX, oldY, keys, m_draggedAttachment);
    if (!m_draggedShape)
        return;
    if (left)
        m_draggedShape->GetEventHandler()->OnDragLeft(true, x, y, keys, m_draggedAttachment);
    else
        m_draggedShape->GetEventHandler()->OnDragRight(true, x, y, keys, m_draggedAttachment);
}

void wxShapeCanvas::EndDrag(bool left, double x, double y, int keys)
{
    wxShape* shape = m_draggedShape;
    const int attachment = m_draggedAttachment;
    m_dragState = NoDragging;
    m_checkTolerance = true;
    m_draggedShape = nullptr;
    if (!shape)
    {
        if (left)
        {
            OnDragLeft(false, m_oldDragX, m_oldDragY, keys);
            OnEndDragLeft(x, y, keys);
        }
        else
        {
            OnDragRight(false, m_oldDragX, m_oldDragY, keys);
            OnEndDragRight(x, y, keys);
        }
        ReleaseMouseIfHeld();
        return;
    }
    wxShapeEvtHandler* handler = shape->GetEventHandler();
    if (left)
    {
        handler->OnDragLeft(false, m_oldDragX, m_oldDragY, keys, attachment);
        handler->OnEndDragLeft(x, y, keys, attachment);
    }
    else
    {
        handler->OnDragRight(false, m_oldDragX, m_oldDragY, keys, attachment);
        handler->OnEndDragRight(x, y, keys, attachment);
    }
    ReleaseMouseIfHeld();
}

void wxShapeCanvas::HandleButtonEvent(const wxMouseEvent& event, double x, double y, int keys)
{
    m_checkTolerance = true;
    int attachment = 0;
    wxShape* shape = FindShape(x, y, &attachment);
    if (event.LeftDown() || event.RightDown())
    {
        m_draggedShape = shape;
        m_draggedAttachment = attachment;
        m_dragState = event.LeftDown() ? StartDraggingLeft : StartDraggingRight;
        m_firstDragX = x;
        m_firstDragY = y;
        m_firstDragPixel = event.GetPosition();
        return;
    }
    const bool left = event.LeftUp() || event.LeftDClick();
    if (!left && !event.RightUp())
        return;
    // A click reaches a shape only when it was also the one pressed.
    wxShape* pressed = m_draggedShape;
    const int pressedAttachment = m_draggedAttachment;
    m_draggedShape = nullptr;
    m_dragState = NoDragging;
    if (event.LeftDClick())
    {
        if (shape)
            shape->GetEventHandler()->OnLeftDoubleClick(x, y, keys, attachment);
        else
            OnLeftDoubleClick(x, y, keys);
        return;
    }
    if (shape && shape != pressed)
        return;
    if (shape)
    {
        if (left)
            shape->GetEventHandler()->OnLeftClick(x, y, keys, pressedAttachment);
        else
            shape->GetEventHandler()->OnRightClick(x, y, keys, pressedAttachment);
    }
    else if (left)
        OnLeftClick(x, y, keys);
    else
        OnRightClick(x, y, keys);
}
