// Drag outlines and rubber bands kept as state of a window and drawn on top of
// it in its paint handler, instead of inverted drawing on a client DC.
#pragma once

#include <functional>
#include <vector>

class wxDC;
class wxWindow;

// Holds the figures of the outline currently shown. Showing a new outline
// replaces the old one, and Clear removes it; either refreshes the window.
// The painters draw in the window's logical coordinates with the pen and brush
// Paint selects (black, dotted, width 1; transparent brush).
class AX_OutlineOverlay
{
public:
    using Painter = std::function<void(wxDC&)>;

    // window (not owned, may be null) is refreshed on every change.
    explicit AX_OutlineOverlay(wxWindow* window = nullptr) : m_window(window) {}

    // Replaces whatever is shown by one figure.
    void Show(Painter painter);
    // Adds a figure to those shown.
    void Add(Painter painter);
    void Clear();
    bool IsShown() const { return !m_painters.empty(); }

    // Draws the figures on dc; called by the window's paint handler after the
    // window's own contents. Restores the dc's pen and brush.
    void Paint(wxDC& dc) const;

private:
    void RefreshWindow();

    wxWindow* m_window;
    std::vector<Painter> m_painters;
};
