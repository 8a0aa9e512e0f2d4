// The parts of the shape canvas that the shape core uses.
#include "shapelib/ShapeCanvas.h"

#include "shapelib/Diagram.h"

#include <wx/dcbuffer.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeCanvas, wxScrolledWindow);

// Paint and capture loss are the only events routed here; wxWidgets expects a window that captures
// the mouse to handle losing it.
wxBEGIN_EVENT_TABLE(wxShapeCanvas, wxScrolledWindow)
    EVT_PAINT(wxShapeCanvas::OnPaint)
    EVT_MOUSE_CAPTURE_LOST(wxShapeCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()

wxShapeCanvas::wxShapeCanvas() : m_shapeDiagram(nullptr), m_outline(this) {}

wxShapeCanvas::wxShapeCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, "panel"), m_shapeDiagram(nullptr), m_outline(this)
{
    // wxAutoBufferedPaintDC in OnPaint needs the paint-only background style. With it the toolkit
    // does no erase of its own, so OnPaint clears the buffer itself. The default constructor skips
    // both settings.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
}

wxShapeCanvas::~wxShapeCanvas() = default;

void wxShapeCanvas::AddShape(wxShape* shape, wxShape* addAfter)
{
    if (m_shapeDiagram)
        m_shapeDiagram->AddShape(shape, addAfter);
}

void wxShapeCanvas::InsertShape(wxShape* shape)
{
    if (m_shapeDiagram)
        m_shapeDiagram->InsertShape(shape);
}

void wxShapeCanvas::RemoveShape(wxShape* shape)
{
    if (m_shapeDiagram)
        m_shapeDiagram->RemoveShape(shape);
}

bool wxShapeCanvas::GetQuickEditMode()
{
    return m_shapeDiagram && m_shapeDiagram->GetQuickEditMode();
}

void wxShapeCanvas::Redraw(wxDC& dc)
{
    if (m_shapeDiagram)
        m_shapeDiagram->Redraw(dc);
}

void wxShapeCanvas::Snap(double* x, double* y)
{
    if (m_shapeDiagram)
        m_shapeDiagram->Snap(x, y);
}

void wxShapeCanvas::CaptureMouseIfFree()
{
    if (!HasCapture())
        CaptureMouse();
}

void wxShapeCanvas::ReleaseMouseIfHeld()
{
    if (HasCapture())
        ReleaseMouse();
}

void wxShapeCanvas::RefreshArea(double left, double top, double right, double bottom)
{
    // The scroll scale maps diagram units to pixels. Flooring the near corner and ceiling the far
    // one widen the box to whole pixels that cover it: left 10.4 and right 30.1 at scale 2 give
    // pixels 20 to 61.
    const double scaleX = GetScaleX(), scaleY = GetScaleY();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // CalcScrolledPosition then subtracts the scroll offset, so the rectangle is in window
    // coordinates.
    CalcScrolledPosition(static_cast<int>(std::floor(left * scaleX)), static_cast<int>(std::floor(top * scaleY)),
                         &x1, &y1);
    CalcScrolledPosition(static_cast<int>(std::ceil(right * scaleX)),
                         static_cast<int>(std::ceil(bottom * scaleY)), &x2, &y2);
    // false asks for no background erase, since OnPaint repaints the whole buffer.
    RefreshRect(wxRect(wxPoint(x1, y1), wxPoint(x2, y2)), false);
}

void wxShapeCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // PrepareDC applies the scroll origin, so the diagram draws in its own coordinates.
    PrepareDC(dc);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    Redraw(dc);
    // The overlay comes last so drag outlines sit over every shape.
    m_outline.Paint(dc);
}

void wxShapeCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Once capture is gone the drag outline is wiped rather than left on screen.
    m_outline.Clear();
}
