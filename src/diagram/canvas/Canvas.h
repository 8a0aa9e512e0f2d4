// AX_Canvas: the scrolled window in which a diagram view shows its diagram.
#pragma once

#include "shapelib/canvas/ShapeCanvas.h"

class AX_DiagramView;
class AX_EvtHandler;
class wxControlPoint;

// Adds to the library canvas: the view, which handles clicks on the empty
// background; rubber-band selection; and the routing of the mouse to a shape
// whose new line is still pending after a bend point. Neither the view nor
// the pending line's shape is owned.
class AX_Canvas : public wxShapeCanvas
{
    wxDECLARE_CLASS(AX_Canvas);

public:
    AX_Canvas(AX_DiagramView* view, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE);

    AX_DiagramView* GetView() const { return view; }
    // The view clears it when it closes.
    void SetView(AX_DiagramView* newView) { view = newView; }
    wxShape* GetLineShape() const { return lineShape; }
    void SetLineShape(wxShape* shape) { lineShape = shape; }

    // Makes the following mouse moves drag shape (a handle) as a left drag
    // begun at (x, y) on attachment.
    void StartDragging(double x, double y, int keys, int attachment, wxShape* shape);
    // A w x h rectangle from (x1, y1) to (x2, y2), truncated, with a black
    // dotted pen and no fill, in the dc's logical function.
    static void DrawRubberBand(wxDC& dc, double x1, double y1, double x2, double y2);

    // The background: place a shape, diagram properties, diagram popup.
    void OnLeftClick(double x, double y, int keys = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0) override;
    void OnRightClick(double x, double y, int keys = 0) override;
    // Rubber-band selection: every top-level, selectable shape whose centre
    // lies in the band (edges included) joins the selection.
    void OnBeginDragLeft(double x, double y, int keys = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0) override;
    void OnDragRight(bool, double, double, int = 0) override {}
    void OnBeginDragRight(double, double, int = 0) override {}
    void OnEndDragRight(double, double, int = 0) override {}

    // While a line is pending its shape's handler gets every event: moves
    // move the rubber line, a left press ends the line or adds a bend.
    void OnMouseEvent(wxMouseEvent& event) override;
    // A pending line whose shape leaves the diagram is given up.
    void ForgetShape(wxShape* shape) override;

private:
    // The handler drawing a line: the pending line's, or that of the shape
    // being dragged; null when no line is drawn.
    AX_EvtHandler* LineDrawer() const;
    void ShowRubberBand(double x, double y);
    // A lost capture cuts the gesture short: a line being drawn is given up.
    void OnLostCapture(wxMouseCaptureLostEvent& event);

    AX_DiagramView* view;
    wxShape* lineShape;

    wxDECLARE_EVENT_TABLE();
};
