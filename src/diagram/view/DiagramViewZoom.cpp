// AX_DiagramView: the in-zoom and the out-zoom with their scroll positions.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"
#include "diagram/shell/DiagramShell.h"

#include "shapelib/canvas/ShapeCanvas.h"

#include <algorithm>

namespace
{
constexpr int32_t kSmallestZoom = 5;
constexpr int32_t kLargestZoom = 200;
constexpr int32_t kZoomStep = 4;
constexpr int kPixelsPerUnit = 20;
} // namespace

AX_DiagramView::ActiveZoom AX_DiagramView::GetActiveZoom()
{
    if (m_inZoomActive)
        return {m_inZoom, m_inScrollX, m_inScrollY};
    return {m_outZoom, m_outScrollX, m_outScrollY};
}

void AX_DiagramView::ReadViewStart(int32_t& sx, int32_t& sy) const
{
    if (!m_canvas)
        return;
    int x = 0, y = 0;
    m_canvas->GetViewStart(&x, &y);
    sx = x;
    sy = y;
}

AX_Diagram* AX_DiagramView::ScaleCanvas(int32_t percentage, int32_t sx, int32_t sy)
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!m_canvas || !diagram)
        return nullptr;
    percentage = std::clamp(percentage, kSmallestZoom, kLargestZoom);
    sx = std::max(sx, 0);
    sy = std::max(sy, 0);
    // The scroll range is the diagram's size in pixels at every zoom.
    const int unitsX = std::max(diagram->GetWidth() / kPixelsPerUnit, 0);
    const int unitsY = std::max(diagram->GetHeight() / kPixelsPerUnit, 0);
    m_canvas->SetScrollbars(kPixelsPerUnit, kPixelsPerUnit, unitsX, unitsY, std::min(unitsX, sx), std::min(unitsY, sy),
                            false);
    m_canvas->SetScale(percentage / 100.0, percentage / 100.0);
    return diagram;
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
        sx = (x - width / 2) / unitX;
        sy = (y - height / 2) / unitY;
    }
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
    ReadViewStart(m_outScrollX, m_outScrollY);
    if (layOut)
        SetZoom(m_inZoom, m_inScrollX, m_inScrollY);
    else
        ScaleCanvas(m_inZoom, m_inScrollX, m_inScrollY);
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
    const bool canStep = step > 0 ? zoom.percentage < kLargestZoom : zoom.percentage > kSmallestZoom;
    if (m_canvas && canStep)
    {
        zoom.percentage = std::clamp(zoom.percentage + step, kSmallestZoom, kLargestZoom);
        ReadViewStart(zoom.scrollX, zoom.scrollY);
        zoom.scrollY = static_cast<int32_t>(zoom.scrollY + zoom.scrollY / 100.0 * step);
        SetZoom(zoom.percentage, zoom.scrollX, zoom.scrollY);
    }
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
