// The shape canvas: diagram link, painting, finding shapes, capture and
// invalidation.
#include "shapelib/canvas/ShapeCanvas.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeCanvas, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wxShapeCanvas, wxScrolledWindow)
    EVT_PAINT(wxShapeCanvas::OnPaint)
    EVT_MOUSE_EVENTS(wxShapeCanvas::OnMouseEvent)
    EVT_MOUSE_CAPTURE_LOST(wxShapeCanvas::OnCaptureLost)
    EVT_IDLE(wxShapeCanvas::OnIdle)
wxEND_EVENT_TABLE()

wxShapeCanvas::wxShapeCanvas()
    : m_shapeDiagram(nullptr), m_dragState(NoDragging), m_oldDragX(0), m_oldDragY(0), m_firstDragX(0), m_firstDragY(0),
      m_checkTolerance(true), m_draggedShape(nullptr), m_draggedAttachment(0), m_outline(OutlineRefresher())
{}

wxShapeCanvas::wxShapeCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, "panel"), m_shapeDiagram(nullptr), m_dragState(NoDragging),
      m_oldDragX(0), m_oldDragY(0), m_firstDragX(0), m_firstDragY(0), m_checkTolerance(true), m_draggedShape(nullptr),
      m_draggedAttachment(0), m_outline(OutlineRefresher())
{
    // With this style wx does not erase the background; PaintInto clears it itself before drawing
    // the diagram.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Set explicitly, never the desktop theme's; the program sets its own.
    SetBackgroundColour(*wxWHITE);
}

wxShapeCanvas::~wxShapeCanvas() = default;

void wxShapeCanvas::OnLeftClick(double, double, int) {}
void wxShapeCanvas::OnLeftDoubleClick(double, double, int) {}
void wxShapeCanvas::OnRightClick(double, double, int) {}
void wxShapeCanvas::OnDragLeft(bool, double, double, int) {}
void wxShapeCanvas::OnBeginDragLeft(double, double, int) {}
void wxShapeCanvas::OnEndDragLeft(double, double, int) {}
void wxShapeCanvas::OnDragRight(bool, double, double, int) {}
void wxShapeCanvas::OnBeginDragRight(double, double, int) {}
void wxShapeCanvas::OnEndDragRight(double, double, int) {}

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
    // An outline may call back into the shape when painted.
    m_outline.Clear();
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
    // A hidden window cannot take the capture (wx asserts).
    if (!HasCapture() && IsShownOnScreen())
        CaptureMouse();
}

void wxShapeCanvas::ReleaseMouseIfHeld()
{
    if (HasCapture())
        ReleaseMouse();
}

void wxShapeCanvas::RefreshArea(double left, double top, double right, double bottom)
{
    // The diagram box is scaled to device units, its left and top floored and its right and bottom
    // ceiled so partly covered pixels are included (left 10.3 at scale 2 gives 20.6, floored to
    // 20; right 15.2 gives 30.4, ceiled to 31), then shifted by the scroll position into window
    // coordinates.
    const double scaleX = GetScaleX(), scaleY = GetScaleY();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CalcScrolledPosition(oglDeviceTruncate(std::floor(left * scaleX)), oglDeviceTruncate(std::floor(top * scaleY)), &x1,
                         &y1);
    CalcScrolledPosition(oglDeviceTruncate(std::ceil(right * scaleX)), oglDeviceTruncate(std::ceil(bottom * scaleY)),
                         &x2, &y2);
    // False: the background is not erased, because PaintInto clears it.
    RefreshRect(wxRect(wxPoint(x1, y1), wxPoint(x2, y2)), false);
}

AX_OutlineOverlay::Refresher wxShapeCanvas::OutlineRefresher()
{
    return [this](const AX_OutlineOverlay::Bounds* bounds) {
        // The default constructor creates the overlay before any native window exists; refreshes
        // asked for then are dropped.
        if (!GetHandle())
            return;
        if (bounds)
            RefreshArea(bounds->left, bounds->top, bounds->right, bounds->bottom);
        else
            Refresh(false);
    };
}

void wxShapeCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC window(this);
    // When the buffered path declines, the window is painted directly with the scroll and scale
    // applied.
    if (PaintBuffered(window))
        return;
    PrepareDC(window);
    PaintInto(window);
}

bool wxShapeCanvas::PaintBuffered(wxDC& window)
{
    const wxSize size = GetClientSize();
    const wxRect box = GetUpdateRegion().GetBox().Intersect(wxRect(size));
    // At a content scale other than 1 the buffer's pixels would not match the window's; an empty
    // box has nothing to repaint.
    if (GetContentScaleFactor() != 1.0 || box.IsEmpty())
        return false;
    // The buffer only grows, so that resizing does not make one every time.
    const wxSize held = m_buffer.IsOk() ? m_buffer.GetSize() : wxSize();
    // Each side only grows to the larger of the client size and the held size: held 800x600 with a
    // client area of 700x900 gives 800x900.
    if (held.x < size.x || held.y < size.y)
        m_buffer.Create(std::max(size.x, held.x), std::max(size.y, held.y), 24);
    {
        wxMemoryDC buffer(m_buffer);
        // The update region is in window pixels, as a device clipping region is.
        PrepareDC(buffer);
        // Clipping keeps PaintInto to the update region; pixels outside it keep what earlier
        // paints left in the buffer.
        buffer.SetDeviceClippingRegion(GetUpdateRegion());
        PaintInto(buffer);
    }
    wxMemoryDC copy(m_buffer);
    window.SetDeviceClippingRegion(GetUpdateRegion());
    // The buffer's top left is the window's, so the update box is copied to the same coordinates.
    window.Blit(box.x, box.y, box.width, box.height, &copy, box.x, box.y);
    return true;
}

void wxShapeCanvas::PaintInto(wxDC& dc)
{
    // The order matters: background first, then the diagram, then the outlines on top.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    Redraw(dc);
    m_outline.Paint(dc);
}

void wxShapeCanvas::OnIdle(wxIdleEvent& event)
{
    // Shapes left to lay out (see wxDiagram::MarkLayoutsStale) are laid out
    // a few at a time while nothing else happens, so that the first click
    // rarely waits for them.
    constexpr size_t kShapesPerIdle = 32;
    // More idle events are requested while stale shapes remain, so layout goes on even when no
    // input arrives.
    if (m_shapeDiagram && m_shapeDiagram->LayOutSomeStaleShapes(kShapesPerIdle))
        event.RequestMore();
    // Skipped so that other idle handlers still run.
    event.Skip();
}

void wxShapeCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Losing capture mid-gesture ends it, so no drag waits for a button-up that will never come.
    ResetDrag();
}

void wxShapeCanvas::ResetDrag()
{
    m_dragState = NoDragging;
    m_draggedShape = nullptr;
    m_checkTolerance = true;
    ReleaseMouseIfHeld();
    m_outline.Clear();
}

void wxShapeCanvas::ForgetShape(wxShape* shape)
{
    // Nothing to end when no gesture is in progress and no shape is pressed.
    if (m_dragState == NoDragging && !m_draggedShape)
        return;
    // A null shape ends any gesture; otherwise the gesture ends only when HasDescendant reports
    // the pressed shape under the shape that left.
    if (!shape || (m_draggedShape && shape->HasDescendant(m_draggedShape)))
        ResetDrag();
}

bool WhollyContains(wxShape* contains, wxShape* contained)
{
    if (!contains || !contained)
        return false;
    // Each box is centred on the shape's position: at (50, 50) with size 40x20 it spans 30 to 70
    // and 40 to 60, which holds a 10x10 box centred at (55, 50) spanning 50 to 60 and 45 to 55.
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    contains->GetBoundingBoxMax(&w1, &h1);
    contained->GetBoundingBoxMax(&w2, &h2);
    const double left1 = contains->GetX() - w1 / 2.0, top1 = contains->GetY() - h1 / 2.0;
    const double left2 = contained->GetX() - w2 / 2.0, top2 = contained->GetY() - h2 / 2.0;
    return left1 <= left2 && top1 <= top2 && left1 + w1 >= left2 + w2 && top1 + h1 >= top2 + h2;
}

namespace
{
bool Qualifies(wxShape* shape, double x, double y, wxClassInfo* info, wxShape* notImage, int* attachment,
               double* distance)
{
    // HitTest runs last, only for shapes that are shown, of the asked class and not excluded; it
    // fills the attachment and the distance.
    return shape->IsShown() && (!info || shape->IsKindOf(info)) && (!notImage || !notImage->HasDescendant(shape)) &&
           shape->HitTest(x, y, attachment, distance);
}
} // namespace

wxShape* wxShapeCanvas::FindShape(double x, double y, int* attachment, wxClassInfo* info, wxShape* notImage)
{
    *attachment = 0;
    if (!m_shapeDiagram)
        return nullptr;
    // Only shapes whose drawing reaches near the point can be hit; those are
    // the ones laid out, so that a press after an open or a zoom lays out
    // what it touches and not the whole diagram.
    constexpr double kReach = 8.0;
    // Only shapes in the 16x16 box around the point are searched and laid out.
    oglShapeList shapes;
    m_shapeDiagram->FindLaidOutShapesIn(wxRect2DDouble(x - kReach, y - kReach, 2 * kReach, 2 * kReach), &shapes);
    // A line farther than this never wins; with strict less-than, on equal distance the line met
    // first in the reverse walk is kept.
    double nearest = 100000.0;
    wxShape* nearestLine = nullptr;
    int lineAttachment = 0;
    // First pass: the nearest qualifying line, walking from the end of the list.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
    {
        int temp = 0;
        double dist = 0;
        if ((*it)->IsKindOf(CLASSINFO(wxLineShape)) && Qualifies(*it, x, y, info, notImage, &temp, &dist) &&
            dist < nearest)
        {
            nearest = dist;
            nearestLine = *it;
            lineAttachment = temp;
        }
    }
    // Second pass: the first qualifying non-line shape from the end of the list; composites that
    // are not divisions are skipped.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
    {
        wxShape* shape = *it;
        const bool division = shape->IsDivision();
        if (shape->IsKindOf(CLASSINFO(wxLineShape)) || (!division && dynamic_cast<wxCompositeShape*>(shape)))
            continue;
        int temp = 0;
        double dist = 0;
        if (!Qualifies(shape, x, y, info, notImage, &temp, &dist))
            continue;
        // A nearest line wins over a division, or over a shape whose box wholly holds it, and the
        // search goes on past that shape.
        if (nearestLine && (division || WhollyContains(shape, nearestLine)))
            continue;
        *attachment = temp;
        return shape;
    }
    *attachment = nearestLine ? lineAttachment : 0;
    return nearestLine;
}

wxShape* wxShapeCanvas::FindFirstSensitiveShape(double x, double y, int* newAttachment, int op)
{
    int attachment = 0;
    wxShape* shape = FindShape(x, y, &attachment);
    // Climbs parents until one whose sensitivity filter shares a bit with op.
    while (shape && !(shape->GetSensitivityFilter() & op))
        shape = shape->GetParent();
    if (!shape)
        return nullptr;
    double dist = 0;
    // The attachment found belonged to the shape hit; hit-testing the chosen ancestor gives its
    // own attachment, and the distance is ignored.
    shape->HitTest(x, y, &attachment, &dist);
    *newAttachment = attachment;
    return shape;
}
