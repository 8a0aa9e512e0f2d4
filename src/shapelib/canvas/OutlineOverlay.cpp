// Outline state drawn on top of a window's contents.
#include "shapelib/canvas/OutlineOverlay.h"

#include <wx/dc.h>

// Refreshing each old figure's box before dropping it lets the next paint clear its pixels; Add
// then refreshes the new figure's box, so both the old and the new area are repainted.
void AX_OutlineOverlay::Show(Painter painter, const Bounds* bounds)
{
    for (const Figure& figure : m_figures)
        Refresh(figure);
    m_figures.clear();
    Add(std::move(painter), bounds);
}

void AX_OutlineOverlay::Add(Painter painter, const Bounds* bounds)
{
    if (!painter)
        return;
    // Without bounds the figure is stored as unbounded with a zero box, and Refresh then asks the
    // window to repaint everything.
    m_figures.push_back({std::move(painter), bounds != nullptr, bounds ? *bounds : Bounds{0, 0, 0, 0}});
    Refresh(m_figures.back());
}

void AX_OutlineOverlay::Clear()
{
    for (const Figure& figure : m_figures)
        Refresh(figure);
    m_figures.clear();
}

void AX_OutlineOverlay::Paint(wxDC& dc) const
{
    if (m_figures.empty())
        return;
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    for (const Figure& figure : m_figures)
    {
        // Set again for every figure, so a painter that changes the pen or brush does not affect
        // the figures after it.
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        figure.painter(dc);
    }
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void AX_OutlineOverlay::Refresh(const Figure& figure)
{
    if (m_refresh)
        m_refresh(figure.bounded ? &figure.bounds : nullptr);
}
