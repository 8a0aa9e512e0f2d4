// The scrolled window that shows a diagram and turns raw mouse events into
// clicks and drags of its shapes or of the canvas itself.
#pragma once

#include "shapelib/canvas/OutlineOverlay.h"

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

class wxClassInfo;
class wxDiagram;
class wxShape;

// Drag states.
constexpr int NoDragging = 0;
constexpr int StartDraggingLeft = 1;
constexpr int ContinueDraggingLeft = 2;
constexpr int StartDraggingRight = 3;
constexpr int ContinueDraggingRight = 4;

// Key flags passed to shape and canvas handlers.
constexpr int KEY_SHIFT = 1;
constexpr int KEY_CTRL = 2;
constexpr int KEY_ALT = 4;

// Whether the box of contains (its size from GetBoundingBoxMax) holds that of
// contained; edges may touch. False when either is null.
bool WhollyContains(wxShape* contains, wxShape* contained);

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

    // Canvas-level events: presses and drags on empty canvas or on shapes
    // that cannot be dragged. Nothing here; subclasses act on them.
    virtual void OnLeftClick(double x, double y, int keys = 0);
    virtual void OnLeftDoubleClick(double x, double y, int keys = 0);
    virtual void OnRightClick(double x, double y, int keys = 0);
    virtual void OnDragLeft(bool draw, double x, double y, int keys = 0);
    virtual void OnBeginDragLeft(double x, double y, int keys = 0);
    virtual void OnEndDragLeft(double x, double y, int keys = 0);
    virtual void OnDragRight(bool draw, double x, double y, int keys = 0);
    virtual void OnBeginDragRight(double x, double y, int keys = 0);
    virtual void OnEndDragRight(double x, double y, int keys = 0);

    // The shape under (x, y): a shape lying over a line beats the line, a line
    // wholly inside a shape beats the shape, a line beats a division. info
    // limits the search to a class, notImage excludes a shape and its
    // descendants. Null when nothing is there; attachment gets the winner's.
    virtual wxShape* FindShape(double x, double y, int* attachment, wxClassInfo* info = nullptr,
                               wxShape* notImage = nullptr);
    // The first shape from the one under (x, y) up its parents that takes any
    // of the operations op; null when none.
    wxShape* FindFirstSensitiveShape(double x, double y, int* newAttachment, int op);

    // Passed to the diagram; nothing (false) without one.
    virtual void AddShape(wxShape* shape, wxShape* addAfter = nullptr);
    virtual void InsertShape(wxShape* shape);
    virtual void RemoveShape(wxShape* shape);
    virtual bool GetQuickEditMode();
    virtual void Redraw(wxDC& dc);

    void Snap(double* x, double* y);

    // Ends the gesture in progress when shape (or, for null, any shape) left
    // the diagram and was the one pressed or one of its ancestors.
    virtual void ForgetShape(wxShape* shape);
    int GetDragState() const { return m_dragState; }
    wxShape* GetDraggedShape() const { return m_draggedShape; }

    // Drag outlines and rubber bands, drawn on top by the paint handler.
    AX_OutlineOverlay& GetOutlineOverlay() { return m_outline; }
    // Mouse capture is a stack: take it only when not held, release only when held.
    void CaptureMouseIfFree();
    void ReleaseMouseIfHeld();
    // Invalidates a box given in diagram coordinates.
    void RefreshArea(double left, double top, double right, double bottom);

    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnMouseEvent(wxMouseEvent& event);

protected:
    // The key bits (KEY_SHIFT, KEY_CTRL, KEY_ALT) of a mouse event.
    static int KeysOf(const wxMouseEvent& event);
    // The event's position in diagram coordinates (scroll and scale undone).
    wxRealPoint LogicalPosition(const wxMouseEvent& event);
    // Repaints the box of an outline (or everything) when the outline changes.
    AX_OutlineOverlay::Refresher OutlineRefresher();
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Drops the gesture in progress: no drag, no pressed shape, no outline,
    // no capture.
    void ResetDrag();
    // Whether the pointer, at pixel in window coordinates, is still within the
    // diagram's tolerance (in screen pixels, whatever the zoom) of the press.
    bool WithinTolerance(const wxPoint& pixel) const;
    // The rules for events of a drag in progress; false when none applies.
    bool HandleDragEvent(const wxMouseEvent& event, double x, double y, int keys);
    void BeginDrag(bool left, double x, double y, int keys);
    void ContinueDrag(bool left, double x, double y, int keys);
    void EndDrag(bool left, double x, double y, int keys);
    void HandleButtonEvent(const wxMouseEvent& event, double x, double y, int keys);
    // Paints what needs painting into a picture of the window's pixels and
    // copies it onto the window, so that drawing reaches the pixels directly
    // whatever the window system keeps; false where the window's pixels are
    // not one to one with the picture's (the caller paints the window).
    bool PaintBuffered(wxDC& window);
    // The background, the diagram and the outlines, within the dc's clip.
    void PaintInto(wxDC& dc);
    // The picture the last paints were made in (its top left is the window's).
    const wxBitmap& GetPaintPicture() const { return m_buffer; }

    wxDiagram* m_shapeDiagram;
    int m_dragState;
    double m_oldDragX, m_oldDragY;
    double m_firstDragX, m_firstDragY;
    wxPoint m_firstDragPixel; // the press in window pixels, for the tolerance
    bool m_checkTolerance;
    wxShape* m_draggedShape;
    int m_draggedAttachment;
    AX_OutlineOverlay m_outline;
    wxBitmap m_buffer; // at least the client area; what the last paints left

    wxDECLARE_EVENT_TABLE();
};
