// AX_Canvas: the view's background clicks, rubber-band selection and the routing of pending lines.
#include "diagram/canvas/Canvas.h"

#include "shapelib/canvas/CanvasDC.h"

#include "diagram/canvas/DiagramEditSink.h"
#include "diagram/document/Diagram.h"
#include "diagram/view/DiagramView.h"

#include "shapes/handler/EvtHandler.h"

#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/Shape.h"

#include <algorithm>
#include <cmath>

wxIMPLEMENT_CLASS(AX_Canvas, wxShapeCanvas);

// Losing the mouse capture is routed to OnLostCapture.
wxBEGIN_EVENT_TABLE(AX_Canvas, wxShapeCanvas)
    EVT_MOUSE_CAPTURE_LOST(AX_Canvas::OnLostCapture)
wxEND_EVENT_TABLE()

namespace
{
// Where the rubber band started; one band at a time.
wxRealPoint s_bandStart;
} // namespace

AX_Canvas::AX_Canvas(AX_DiagramView* owner, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxShapeCanvas(parent, id, pos, size, style), view(owner), lineShape(nullptr)
{
    AX_InstallDiagramEditSinks();
}

// Puts the canvas straight into a left drag of shape at attachment, started at (x, y); the keys
// argument is ignored.
void AX_Canvas::StartDragging(double x, double y, int, int attachment, wxShape* shape)
{
    m_draggedShape = shape;
    m_draggedAttachment = attachment;
    m_dragState = StartDraggingLeft;
    m_firstDragX = x;
    m_firstDragY = y;
    // The shape follows the very next move.
    m_checkTolerance = false;
}

void AX_Canvas::DrawRubberBand(wxDC& dc, double x1, double y1, double x2, double y2)
{
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Width and height are x2 - x1 and y2 - y1, which are negative when the band goes up or left
    // of its start.
    dc.DrawRectangle(oglDeviceTruncate(x1), oglDeviceTruncate(y1), oglDeviceTruncate(x2 - x1),
                     oglDeviceTruncate(y2 - y1));
}

void AX_Canvas::OnLeftClick(double x, double y, int)
{
    // Only clicks on the background arrive here; with no view they do nothing.
    if (view)
        view->CreateElementAt(x, y);
}

void AX_Canvas::OnLeftDoubleClick(double, double, int)
{
    if (view)
        view->EditDiagramProperties();
}

void AX_Canvas::OnRightClick(double x, double y, int)
{
    if (view)
        view->ShowDiagramPopup(x, y);
}

void AX_Canvas::ShowRubberBand(double x, double y)
{
    const wxRealPoint start = s_bandStart;
    // The bounds reach 2 units past the band on each side: start (10, 20) and pointer (5, 40) give
    // (3, 18) to (12, 42).
    const AX_OutlineOverlay::Bounds bounds{std::min(start.x, x) - 2, std::min(start.y, y) - 2, std::max(start.x, x) + 2,
                                           std::max(start.y, y) + 2};
    // The lambda captures the corners by value, so the overlay can redraw the band later.
    GetOutlineOverlay().Show([start, x, y](wxDC& dc) { DrawRubberBand(dc, start.x, start.y, x, y); }, &bounds);
}

void AX_Canvas::OnBeginDragLeft(double x, double y, int)
{
    s_bandStart = wxRealPoint(x, y);
    ShowRubberBand(x, y);
    CaptureMouseIfFree();
}

void AX_Canvas::OnDragLeft(bool draw, double x, double y, int)
{
    // Showing the new band replaces the old one: the erase call has nothing to do.
    if (draw)
        ShowRubberBand(x, y);
}

void AX_Canvas::OnEndDragLeft(double x, double y, int)
{
    // Capture is released and the band cleared before any shape is selected.
    ReleaseMouseIfHeld();
    GetOutlineOverlay().Clear();
    wxDiagram* diagram = GetDiagram();
    if (!diagram)
        return;
    // The band is normalised, so dragging in any direction selects the same area.
    const double left = std::min(s_bandStart.x, x), right = std::max(s_bandStart.x, x);
    const double top = std::min(s_bandStart.y, y), bottom = std::max(s_bandStart.y, y);
    oglCanvasDC canvasDC(this);
    wxDC& dc = canvasDC.Get();
    // Collected first: selecting adds handles to the diagram's list.
    oglShapeList inside;
    for (wxShape* shape : diagram->GetShapeList())
    {
        // Only top-level stored shapes whose position point lies inside the band, edges included,
        // are taken; a shape partly inside with its point outside is not.
        if (!shape->GetParent() && AX_IsStoredShape(shape) && shape->GetX() >= left && shape->GetX() <= right &&
            shape->GetY() >= top && shape->GetY() <= bottom)
            inside.push_back(shape);
    }
    for (wxShape* shape : inside)
    {
        // Selecting a selected shape again would give it a second set of handles.
        if (!shape->Selected())
            shape->Select(true, &dc);
        // The view is told of every shape in the band, including those already selected.
        if (view)
            view->SelectShape(shape);
    }
}

AX_EvtHandler* AX_Canvas::LineDrawer() const
{
    // The pending line takes precedence over the dragged shape; the result is null unless its
    // handler is an AX_EvtHandler in line mode.
    wxShape* shape = lineShape ? lineShape : m_draggedShape;
    auto* handler = shape ? dynamic_cast<AX_EvtHandler*>(shape->GetEventHandler()) : nullptr;
    return handler && handler->IsLineMode() ? handler : nullptr;
}

void AX_Canvas::OnMouseEvent(wxMouseEvent& event)
{
    // With no pending line, all mouse handling is the base canvas's.
    if (!lineShape)
    {
        wxShapeCanvas::OnMouseEvent(event);
        return;
    }
    const wxRealPoint logical = LogicalPosition(event);
    const double x = logical.x, y = logical.y;
    const int keys = KeysOf(event);
    wxShapeEvtHandler* handler = lineShape->GetEventHandler();
    if (event.LeftDown())
    {
        // A left press ends the pending line at that point.
        handler->OnEndDragLeft(x, y, keys, m_draggedAttachment);
        return;
    }
    // The line is erased at the last recorded point and drawn at the new one, which is then
    // recorded for the next move.
    handler->OnDragLeft(false, m_oldDragX, m_oldDragY, keys, m_draggedAttachment);
    handler->OnDragLeft(true, x, y, keys, m_draggedAttachment);
    m_oldDragX = x;
    m_oldDragY = y;
}

void AX_Canvas::ForgetShape(wxShape* shape)
{
    // A null shape stands for all shapes; the pending line is abandoned when the forgotten shape
    // is it or contains it.
    if (lineShape && (!shape || shape->HasDescendant(lineShape)))
    {
        if (AX_EvtHandler* drawer = LineDrawer())
            drawer->AbandonLine();
        lineShape = nullptr;
    }
    // The base class forgets the shape only after the pending line is dropped.
    wxShapeCanvas::ForgetShape(shape);
}

void AX_Canvas::OnLostCapture(wxMouseCaptureLostEvent& event)
{
    // Losing capture abandons any pending line first.
    if (AX_EvtHandler* drawer = LineDrawer())
        drawer->AbandonLine();
    lineShape = nullptr;
    // A line whose end handle was being dragged leaves the connection rules'
    // line mode and shows its labels again.
    auto* handle = dynamic_cast<wxControlPoint*>(m_draggedShape);
    // This applies only when the dragged shape is a control point whose shape is a line.
    if (auto* line = handle ? dynamic_cast<wxLineShape*>(handle->m_shape) : nullptr)
    {
        if (auto* connector = dynamic_cast<AX_LineConnector*>(line->GetEventHandler()))
            connector->ClearLineMode();
        line->SetDisableLabel(false);
    }
    // The base handling of the lost capture runs last.
    OnCaptureLost(event);
}
