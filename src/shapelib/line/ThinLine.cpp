// One-pixel solid lines laid as bands of coverage straight into an image dc's pixels.
#include "shapelib/line/ThinLine.h"

#include "shapelib/line/PixelTarget.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
using End = wxThinLine::End;

constexpr double kPi = 3.14159265358979323846;

int Floor(double x)
{
    const int i = static_cast<int>(x);
    return i - (x < i ? 1 : 0);
}

// How far a band half as high as half across its main axis reaches past an
// end along that axis, so that the lengthening holds the ink of the end.
double Reach(End end, double half)
{
    switch (end)
    {
    case End::Round: return kPi / (16.0 * half); // a half disc of radius one half
    case End::Square: return 0.25 / half;        // half a pixel along the segment
    case End::Flat: break;
    }
    return 0.0;
}

// A segment along its main axis u (across it, v): its middle runs through
// v0 + slope * (u - u0) for u0 <= u <= u1, and the band covers half either
// side of the middle across u, from `from` to `to` along it.
struct Band
{
    double u0, v0, u1, slope, half, from, to;
};

// The pixels a band may touch, in (u, v); the upper bounds are excluded.
struct Window
{
    int uMin, uMax, vMin, vMax;
};

// The columns of the window (along u) where the band's middle lies within
// two pixels of the window across it, as doubles: the band may lie far off.
std::pair<double, double> Columns(const Band& b, const Window& w)
{
    double first = std::max<double>(w.uMin, std::floor(b.from));
    double last = std::min<double>(w.uMax - 1, std::ceil(b.to) - 1);
    if (b.slope != 0.0)
    {
        const double low = b.u0 + (w.vMin - 2 - b.v0) / b.slope;
        const double high = b.u0 + (w.vMax + 2 - b.v0) / b.slope;
        first = std::max(first, std::floor(std::min(low, high)));
        last = std::min(last, std::ceil(std::max(low, high)));
    }
    else if (b.v0 < w.vMin - 2 || b.v0 > w.vMax + 2)
        return {1.0, 0.0};
    return {first, last};
}

// A pixel's four 8-bit channels, each in 16 bits: 0x00aa00gg00rr00bb.
uint64_t Spread(uint32_t pixel)
{
    return (pixel & 0x00ff00ffu) | static_cast<uint64_t>(pixel & 0xff00ff00u) << 24;
}

uint32_t Gather(uint64_t channels)
{
    return static_cast<uint32_t>(channels & 0x00ff00ffu) | static_cast<uint32_t>((channels >> 24) & 0xff00ff00u);
}

// An opaque colour (spread) laid over a pixel with a coverage of level / 255,
// every channel rounded to the nearest. One multiply for all four channels
// paints busy diagrams about twice as fast as wxPixelTarget::Over, which
// rounds as cairo does for the hops' sake.
inline void Blend(uint64_t colour, unsigned level, uint32_t* pixel)
{
    constexpr uint64_t kLow = 0x00ff00ff00ff00ffu;
    if (level == 0)
        return;
    uint64_t t = colour * level + Spread(*pixel) * (255 - level) + 0x0080008000800080u;
    t = (t + ((t >> 8) & kLow)) >> 8;
    *pixel = Gather(t & kLow);
}

// Lays column c of a band whose edges cross the column's middle at top and
// bottom (bottom - top >= 1), for a share of the column (0..255): every
// pixel gets the part of it between top and bottom.
template <class Pixel>
void LayAcross(const Window& w, int c, double top, double bottom, double share, uint64_t colour, Pixel& pixel)
{
    const int r0 = Floor(top), r1 = Floor(bottom);
    // Rows cut by the window take the general form; the common whole case
    // skips its clamps (a fifth of the time of a busy paint).
    if (r0 < w.vMin || r1 >= w.vMax)
    {
        for (int r = std::max(w.vMin, r0); r <= std::min(w.vMax - 1, r1); r++)
        {
            const double cover = (std::min<double>(bottom, r + 1) - std::max<double>(top, r)) * share;
            Blend(colour, static_cast<unsigned>(cover + 0.5), pixel(c, r));
        }
        return;
    }
    Blend(colour, static_cast<unsigned>((r0 + 1 - top) * share + 0.5), pixel(c, r0));
    for (int r = r0 + 1; r < r1; r++)
        Blend(colour, static_cast<unsigned>(share + 0.5), pixel(c, r));
    Blend(colour, static_cast<unsigned>((bottom - r1) * share + 0.5), pixel(c, r1));
}

// Lays column c, which the band may cover in part: the part's middle is
// taken at the nearest point of the segment.
template <class Pixel>
void LayColumn(const Band& b, const Window& w, int c, uint64_t colour, Pixel& pixel)
{
    const double left = std::max<double>(c, b.from), right = std::min<double>(c + 1, b.to);
    if (right <= left)
        return;
    const double middle = b.v0 + b.slope * (std::clamp((left + right) * 0.5, b.u0, b.u1) - b.u0);
    LayAcross(w, c, middle - b.half, middle + b.half, (right - left) * 255.0, colour, pixel);
}

// Lays the band column by column. pixel(u, v) is the pixel at u along and v
// across.
template <class Pixel>
void Lay(const Band& b, const Window& w, uint64_t colour, Pixel pixel)
{
    const auto [firstColumn, lastColumn] = Columns(b, w);
    if (firstColumn > lastColumn)
        return;
    const int first = static_cast<int>(firstColumn), last = static_cast<int>(lastColumn);
    // Columns wholly within the band whose middles lie between the ends:
    // the band's middle steps from one to the next.
    const int inFirst = static_cast<int>(std::max<double>(first, std::ceil(std::max(b.from, b.u0 - 0.5))));
    const int inLast = static_cast<int>(std::min<double>(last, std::floor(std::min(b.to, b.u1 + 0.5)) - 1));
    int c = first;
    for (; c <= last && c < inFirst; c++)
        LayColumn(b, w, c, colour, pixel);
    double middle = b.v0 + b.slope * (c + 0.5 - b.u0);
    // A long band reaches pixels far apart in memory (a steep one a row a
    // column): the pixels a few columns ahead are fetched while this one is
    // laid, or most of the time goes waiting for memory.
    constexpr int kAhead = 8;
    const double ahead = kAhead * b.slope;
    for (; c <= inLast; c++, middle += b.slope)
    {
        if (c + kAhead <= inLast)
            __builtin_prefetch(pixel(c + kAhead, std::clamp(Floor(middle + ahead), w.vMin, w.vMax - 1)), 1);
        LayAcross(w, c, middle - b.half, middle + b.half, 255.0, colour, pixel);
    }
    for (; c <= last; c++)
        LayColumn(b, w, c, colour, pixel);
}

bool IsPlain(const wxPen& pen)
{
    return pen.IsOk() && pen.GetStyle() == wxPENSTYLE_SOLID && pen.GetWidth() == 1 &&
           pen.GetColour().Alpha() == wxALPHA_OPAQUE;
}

End CapOf(const wxPen& pen)
{
    switch (pen.GetCap())
    {
    case wxCAP_BUTT: return End::Flat;
    case wxCAP_PROJECTING: return End::Square;
    default: return End::Round;
    }
}

// A join laid as the first segment's end: a miter of a line this thin
// reaches as far as a round join, and a bevel nearly so.
End JoinOf(const wxPen& pen)
{
    return pen.GetJoin() == wxJOIN_MITER ? End::Square : End::Round;
}

uint32_t Opaque(const wxColour& colour)
{
    return 0xff000000u | static_cast<uint32_t>(colour.Red()) << 16 | static_cast<uint32_t>(colour.Green()) << 8 |
           colour.Blue();
}

void FillPixel(const wxPixelTarget& target, int x, int y, uint32_t colour)
{
    for (const wxPixelTarget::Box& box : target.GetClip())
    {
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            target.Row(y)[x] = colour;
    }
}

// The points without repeats: a segment of no length is no part of a polyline
// that has others.
std::vector<wxPoint> Distinct(const std::vector<wxPoint>& points)
{
    std::vector<wxPoint> distinct;
    distinct.reserve(points.size());
    for (const wxPoint& p : points)
    {
        if (distinct.empty() || distinct.back() != p)
            distinct.push_back(p);
    }
    return distinct;
}
} // namespace

void wxThinLine::LaySegment(const wxPixelTarget& target, double x0, double y0, double x1, double y1, End start, End end,
                            uint32_t colour)
{
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep)
    {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
        std::swap(start, end);
    }
    const double slope = x1 > x0 ? (y1 - y0) / (x1 - x0) : 0.0;
    const double half = 0.5 * std::sqrt(1.0 + slope * slope);
    const Band band{x0, y0, x1, slope, half, x0 - Reach(start, half), x1 + Reach(end, half)};
    const uint64_t ink = Spread(colour);
    for (const wxPixelTarget::Box& box : target.GetClip())
    {
        if (steep)
            Lay(band, {box.top, box.bottom, box.left, box.right}, ink,
                [&target](int u, int v) { return target.Row(u) + v; });
        else
            Lay(band, {box.left, box.right, box.top, box.bottom}, ink,
                [&target](int u, int v) { return target.Row(v) + u; });
    }
}

bool wxThinLine::Draw(wxDC& dc, const std::vector<wxPoint>& points)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    const wxPen& pen = dc.GetPen();
    if (points.empty() || !context || !IsPlain(pen) || context->GetAntialiasMode() == wxANTIALIAS_NONE ||
        dc.GetLogicalFunction() != wxCOPY)
        return false;
    const wxPixelTarget target(dc);
    if (!target.IsOk())
        return false;
    // The context strokes an odd width along the middles of pixels.
    const double shift = context->ShouldOffset() ? 0.5 : 0.0;
    const double dx = target.GetOffsetX() + shift, dy = target.GetOffsetY() + shift;
    const uint32_t colour = Opaque(pen.GetColour());
    const End cap = CapOf(pen), join = JoinOf(pen);
    const std::vector<wxPoint> distinct = Distinct(points);
    if (points.size() > 1 && distinct.size() == 1)
        LaySegment(target, distinct[0].x + dx, distinct[0].y + dy, distinct[0].x + dx, distinct[0].y + dy, cap, cap,
                   colour);
    for (size_t i = 0; i + 1 < distinct.size(); i++)
    {
        const wxPoint& a = distinct[i];
        const wxPoint& b = distinct[i + 1];
        LaySegment(target, a.x + dx, a.y + dy, b.x + dx, b.y + dy, i == 0 ? cap : End::Flat,
                   i + 2 == distinct.size() ? cap : join, colour);
    }
    // The dc fills the last point's pixel.
    FillPixel(target, points.back().x + target.GetOffsetX(), points.back().y + target.GetOffsetY(), colour);
    for (const wxPoint& q : points)
        dc.CalcBoundingBox(q.x, q.y);
    return true;
}
