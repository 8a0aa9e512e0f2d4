// Drag outlines and rubber bands kept as state of a window and drawn on top of
// it in its paint handler, instead of inverted drawing on a client DC.
#pragma once

#include <functional>
#include <vector>

class wxDC;

// Holds the figures of the outline currently shown. Showing a new outline
// replaces the old one, and Clear removes it; either asks for a repaint.
// The painters draw in the window's logical coordinates with the pen and brush
// Paint selects (black, dotted, width 1; transparent brush).
class AX_OutlineOverlay
{
public:
    using Painter = std::function<void(wxDC&)>;

    // A box in logical coordinates that holds everything a painter draws.
    struct Bounds
    {
        double left, top, right, bottom;
    };
    // Asks the window to repaint a box, or all of it when given none.
    using Refresher = std::function<void(const Bounds*)>;

    explicit AX_OutlineOverlay(Refresher refresh = nullptr) : m_refresh(std::move(refresh)) {}

    // Replaces whatever is shown by one figure. With bounds only the old and
    // the new boxes are repainted; without, the whole window.
    void Show(Painter painter, const Bounds* bounds = nullptr);
    // Adds a figure to those shown.
    void Add(Painter painter, const Bounds* bounds = nullptr);
    void Clear();
    bool IsShown() const { return !m_figures.empty(); }

    // Draws the figures on dc; called by the window's paint handler after the
    // window's own contents. Restores the dc's pen and brush.
    void Paint(wxDC& dc) const;

private:
    struct Figure
    {
        Painter painter;
        bool bounded;
        Bounds bounds;
    };
    void Refresh(const Figure& figure);

    Refresher m_refresh;
    std::vector<Figure> m_figures;
};
