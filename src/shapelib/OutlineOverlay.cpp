// Outline state drawn on top of a window's contents.
#include "shapelib/OutlineOverlay.h"

#include <wx/dc.h>
#include <wx/window.h>

void AX_OutlineOverlay::Show(Painter painter)
{
    m_painters.clear();
    Add(std::move(painter));
}

void AX_OutlineOverlay::Add(Painter painter)
{
    // A null painter is not kept, but the window is still refreshed.
    if (painter)
        m_painters.push_back(std::move(painter));
    RefreshWindow();
}

void AX_OutlineOverlay::Clear()
{
    // Clearing an empty overlay does not refresh the window.
    if (m_painters.empty())
        return;
    m_painters.clear();
    RefreshWindow();
}

void AX_OutlineOverlay::Paint(wxDC& dc) const
{
    if (m_painters.empty())
        return;
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    for (const Painter& painter : m_painters)
    {
        // The pen and brush are set again before each painter, so changes made by one painter do
        // not reach the next.
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        painter(dc);
    }
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void AX_OutlineOverlay::RefreshWindow()
{
    // Refresh(false) repaints without erasing the background first.
    if (m_window)
        m_window->Refresh(false);
}
