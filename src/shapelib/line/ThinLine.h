// One-pixel solid lines laid straight into the pixels behind an image dc.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

class wxDC;
class wxPixelTarget;

// Thin straight lines drawn without the dc's rasteriser, which spends most of
// a busy diagram's paint on them. Every pixel gets the share of it that a
// band one pixel wide along the segment covers, measured across the band at
// the middle of the pixel's column (or row, for a steep segment): the pixels
// hold the same ink as the exact stroke, and each differs from it by a small
// fraction of a level where the band's edge crosses the pixel's corner. Caps
// and joins are laid as short lengthenings of the band holding the ink of the
// cap, so ends and corners look as the dc draws them.
class wxThinLine
{
public:
    // How far past an end a band of the segment reaches along its main axis.
    enum class End
    {
        Flat,  // stops at the point
        Round, // holds the ink of a half disc one pixel across
        Square // holds the ink of half a pixel's length
    };

    // Draws what dc.DrawLines(points) followed by dc.DrawPoint(points.back())
    // draws, where the dc's pixels can be reached (wxPixelTarget), its
    // context smooths edges, and its pen is solid, opaque and one pixel wide.
    // False, drawing nothing, otherwise: the caller draws through the dc.
    static bool Draw(wxDC& dc, const std::vector<wxPoint>& points);

    // Lays a segment in surface coordinates (pixel (i, j) covers i..i+1 and
    // j..j+1) in an opaque colour (0xffrrggbb), within the target's clip.
    static void LaySegment(const wxPixelTarget& target, double x0, double y0, double x1, double y1, End start, End end,
                           uint32_t colour);
};
