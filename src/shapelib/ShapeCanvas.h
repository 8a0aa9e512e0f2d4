// The scrolled window that shows a diagram. For now what the shape core needs:
// the diagram link, the list calls passed to it, snapping, the outline overlay,
// capture that is released only when held, and area invalidation; the mouse
// state machine and finding shapes come with the canvas proper.
#pragma once

#include "shapelib/OutlineOverlay.h"

#include <wx/scrolwin.h>

class wxDiagram;
class wxShape;

class wxShapeCanvas : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(wxShapeCanvas);

public:
    wxShapeCanvas();
    wxShapeCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE);
    ~wxShapeCanvas() override;

    void SetDiagram(wxDiagram* diagram) { m_shapeDiagram = diagram; }
    wxDiagram* GetDiagram() const { return m_shapeDiagram; }

    // Passed to the diagram; nothing (false) without one.
    virtual void AddShape(wxShape* shape, wxShape* addAfter = nullptr);
    virtual void InsertShape(wxShape* shape);
    virtual void RemoveShape(wxShape* shape);
    virtual bool GetQuickEditMode();
    virtual void Redraw(wxDC& dc);

    void Snap(double* x, double* y);

    // Drag outlines and rubber bands, drawn on top by the paint handler.
    AX_OutlineOverlay& GetOutlineOverlay() { return m_outline; }
    // Mouse capture is a stack: take it only when not held, release only when held.
    void CaptureMouseIfFree();
    void ReleaseMouseIfHeld();
    // Invalidates a box given in diagram coordinates.
    void RefreshArea(double left, double top, double right, double bottom);

protected:
    void OnPaint(wxPaintEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxDiagram* m_shapeDiagram;
    AX_OutlineOverlay m_outline;

    wxDECLARE_EVENT_TABLE();
};
