// Drawing the hops at line crossings: each an arc over the crossing with the crossed line wiped beneath it.
#pragma once

#include <vector>

class wxDC;
class wxLineCrossing;
class wxPen;

// One hop in logical units, as drawn: an arc from a to b around c,
// counter-clockwise on the screen, then the line from a to b wiped.
struct oglHop
{
    int ax, ay, bx, by, cx, cy;
};

// Draws hops in their order with the given pen, each wiped beneath in the
// white background pen; the dc's pen is that wipe pen afterwards.
class wxHopPainter
{
public:
    wxHopPainter(wxDC& dc, const wxPen& pen) : m_dc(dc), m_pen(pen) {}

    // The hop drawn at a crossing: 4 units either side of it along its
    // segment. False when the segment has no length.
    static bool HopOf(const wxLineCrossing& crossing, oglHop* hop);

    // DrawStamped where it can, else DrawOneByOne.
    void Draw(const std::vector<oglHop>& hops);
    // Every hop by itself through the dc: an arc, then a line.
    void DrawOneByOne(const std::vector<oglHop>& hops);
    // The pixels of DrawOneByOne at a small part of its cost: cairo strokes
    // each shape of hop once into a coverage stamp, and the stamps are laid
    // straight into the pixels (wxPixelTarget); a hop cut by the clip's edge
    // is stroked by cairo. False, drawing nothing, where the pixels cannot be
    // reached or a pen is not one plain opaque pixel wide.
    bool DrawStamped(const std::vector<oglHop>& hops);

private:
    wxDC& m_dc;
    const wxPen& m_pen;
};
