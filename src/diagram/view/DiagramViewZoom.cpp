// AX_DiagramView: the in-zoom and the out-zoom with their scroll positions.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"
#include "diagram/shell/DiagramShell.h"

#include "shapelib/canvas/ShapeCanvas.h"

#include <algorithm>
#include <cmath>

namespace
{
// Zoom limits in percent; every zoom percentage applied by ScaleCanvas and StepZoom stays within
// them.
constexpr int32_t kSmallestZoom = 5;
constexpr int32_t kLargestZoom = 200;
// Percentage points added or taken per zoom in or zoom out.
constexpr int32_t kZoomStep = 4;
// Pixels per scroll unit on both axes.
constexpr int kPixelsPerUnit = 20;
// The most pixels a scroll range reaches, whatever a shape's place.
constexpr double kFarthestPixel = 1 << 24;

// The scroll units that reach pixel (rounded up), within kFarthestPixel.
int UnitsReaching(double pixel)
{
    // Zero, negative and NaN pixels all give no units. Example: 1010 pixels gives ceil(50.5) = 51
    // units.
    if (!(pixel > 0))
        return 0;
    return static_cast<int>(std::ceil(std::min(pixel, kFarthestPixel) / kPixelsPerUnit));
}
} // namespace

// Returns copies of the active zoom's values; changing the result writes nothing back to the view.
AX_DiagramView::ActiveZoom AX_DiagramView::GetActiveZoom()
{
    if (m_inZoomActive)
        return {m_inZoom, m_inScrollX, m_inScrollY};
    return {m_outZoom, m_outScrollX, m_outScrollY};
}

// Without a canvas sx and sy keep the values they came with.
void AX_DiagramView::ReadViewStart(int32_t& sx, int32_t& sy) const
{
    if (!m_canvas)
        return;
    int x = 0, y = 0;
    m_canvas->GetViewStart(&x, &y);
    sx = x;
    sy = y;
}

// Clamps the percentage to 5..200 and negative scroll positions to 0, and keeps the start position
// inside the scroll range. The range is recorded in m_scrollUnits so FitScrollRange can skip an
// unchanged one. Nothing is redrawn here; null means nothing was scaled.
AX_Diagram* AX_DiagramView::ScaleCanvas(int32_t percentage, int32_t sx, int32_t sy)
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!m_canvas || !diagram)
        return nullptr;
    percentage = std::clamp(percentage, kSmallestZoom, kLargestZoom);
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
    const double scale = percentage / 100.0;
    const wxSize units = ScrollUnits(*diagram, scale);
    m_scrollUnits = units;
    m_canvas->SetScrollbars(kPixelsPerUnit, kPixelsPerUnit, units.x, units.y, std::min(units.x, sx),
                            std::min(units.y, sy), false);
    m_canvas->SetScale(scale, scale);
    return diagram;
}

wxSize AX_DiagramView::ScrollUnits(AX_Diagram& diagram, double scale) const
{
    // The diagram's size in pixels at every zoom, and every shape at this one.
    const wxRealPoint reach = diagram.GetDrawingReach();
    // Takes the larger of the diagram's set size and its drawing reach at this scale. Example:
    // width 1000 gives 50 units; a reach of 1500 at scale 0.5 gives 750 pixels, 38 units, so 50
    // stays.
    return wxSize(std::max({diagram.GetWidth() / kPixelsPerUnit, UnitsReaching(reach.x * scale), 0}),
                  std::max({diagram.GetHeight() / kPixelsPerUnit, UnitsReaching(reach.y * scale), 0}));
}

// Resets the scrollbars only when the range has changed, keeping the current view start within the
// new range and redrawing.
void AX_DiagramView::FitScrollRange()
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!m_canvas || !diagram)
        return;
    const wxSize units = ScrollUnits(*diagram, m_canvas->GetScaleX());
    if (units == m_scrollUnits)
        return;
    m_scrollUnits = units;
    int32_t sx = 0, sy = 0;
    ReadViewStart(sx, sy);
    m_canvas->SetScrollbars(kPixelsPerUnit, kPixelsPerUnit, units.x, units.y, std::min(units.x, sx),
                            std::min(units.y, sy), true);
}

void AX_DiagramView::SetZoom(int32_t percentage, int32_t sx, int32_t sy)
{
    if (!m_canvas)
        return;
    // Texts are measured at the scale they are shown at.
    if (AX_Diagram* diagram = ScaleCanvas(percentage, sx, sy))
        diagram->RefreshAllShapes();
    m_canvas->Refresh();
}

void AX_DiagramView::GetSelectionScrollPos(int32_t& sx, int32_t& sy)
{
    if (!m_canvas)
        return;
    oglShapeList selected;
    FindSelectedShapes(selected, CLASSINFO(wxShape));
    int unitX = 0, unitY = 0;
    m_canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (!selected.empty() && unitX > 0 && unitY > 0)
    {
        int width = 0, height = 0;
        m_canvas->GetClientSize(&width, &height);
        // The shape's place on the canvas at the current scale.
        const int x = static_cast<int>(selected.front()->GetX() * m_canvas->GetScaleX());
        const int y = static_cast<int>(selected.front()->GetY() * m_canvas->GetScaleY());
        // Centres the first selected shape in the client area. Example: x 600 at scale 1, width
        // 400, 20 pixels per unit gives (600 - 200) / 20 = 20.
        sx = (x - width / 2) / unitX;
        sy = (y - height / 2) / unitY;
    }
    // Without a selection sx and sy keep their incoming values, only raised to 0.
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
}

void AX_DiagramView::ApplyZoom()
{
    ActivateInZoom(true);
}

void AX_DiagramView::ApplyZoomScale()
{
    ActivateInZoom(false);
}

void AX_DiagramView::ActivateInZoom(bool layOut)
{
    if (!m_canvas)
        return;
    m_inZoomActive = true;
    // The out-zoom's position is saved before the scale changes, so switching back returns to it.
    ReadViewStart(m_outScrollX, m_outScrollY);
    if (layOut)
        SetZoom(m_inZoom, m_inScrollX, m_inScrollY);
    else
        ScaleCanvas(m_inZoom, m_inScrollX, m_inScrollY);
    // The in-zoom's stored position is then replaced by one centred on the selection.
    GetSelectionScrollPos(m_inScrollX, m_inScrollY);
    m_canvas->Scroll(m_inScrollX, m_inScrollY);
}

void AX_DiagramView::OnSwitchZoom(wxCommandEvent&)
{
    if (!m_canvas)
        return;
    m_inZoomActive = !m_inZoomActive;
    if (!m_inZoomActive)
    {
        // The position of the zoom being left is saved before the other zoom is applied.
        ReadViewStart(m_inScrollX, m_inScrollY);
        SetZoom(m_outZoom, m_outScrollX, m_outScrollY);
    }
    else
    {
        ReadViewStart(m_outScrollX, m_outScrollY);
        SetZoom(m_inZoom, m_inScrollX, m_inScrollY);
        GetSelectionScrollPos(m_inScrollX, m_inScrollY);
        m_canvas->Scroll(m_inScrollX, m_inScrollY);
        m_canvas->Refresh();
    }
    AX_GetDiagramShell().UpdateMousePosition();
}

void AX_DiagramView::StepZoom(int32_t step)
{
    ActiveZoom zoom = GetActiveZoom();
    // At a limit, a step further out of range does nothing.
    const bool canStep = step > 0 ? zoom.percentage < kLargestZoom : zoom.percentage > kSmallestZoom;
    if (m_canvas && canStep)
    {
        zoom.percentage = std::clamp(zoom.percentage + step, kSmallestZoom, kLargestZoom);
        ReadViewStart(zoom.scrollX, zoom.scrollY);
        // scrollY grows by step percent of itself: 50 with step 4 gives 50 + 0.5 * 4 = 52.
        zoom.scrollY = static_cast<int32_t>(zoom.scrollY + zoom.scrollY / 100.0 * step);
        SetZoom(zoom.percentage, zoom.scrollX, zoom.scrollY);
    }
    // The shell's mouse position is updated also when no step was taken.
    AX_GetDiagramShell().UpdateMousePosition();
}

void AX_DiagramView::OnZoomIn(wxCommandEvent&)
{
    StepZoom(kZoomStep);
}

void AX_DiagramView::OnZoomOut(wxCommandEvent&)
{
    StepZoom(-kZoomStep);
}
