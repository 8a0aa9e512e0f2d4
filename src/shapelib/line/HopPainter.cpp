// Drawing hops one by one through the dc, or laid from coverage stamps straight into the pixels.
#include "shapelib/line/HopPainter.h"

#include "shapelib/line/LineCrossings.h"
#include "shapelib/line/PixelTarget.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglStock.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace
{
// The two pens of the hops, alternating for every hop. Where the dc draws
// through a graphics context, the pens are made for it once and the context
// switched directly: the dc would make a new graphics pen at every switch.
// The dc's own pen is set to the wipe pen at the first hop, so that dc and
// context agree again after every hop, as after the dc's own switches.
class HopPens
{
public:
    HopPens(wxDC& dc, const wxPen& hop) : m_dc(dc), m_hop(hop), m_context(dc.GetGraphicsContext()) {}

    void UseHop()
    {
        if (!m_context)
        {
            m_dc.SetPen(m_hop);
            return;
        }
        if (!m_made)
        {
            m_dc.SetPen(*g_oglWhiteBackgroundPen);
            m_hopPen = m_context->CreatePen(m_hop);
            m_wipePen = m_context->CreatePen(*g_oglWhiteBackgroundPen);
            m_made = true;
        }
        m_context->SetPen(m_hopPen);
    }
    void UseWipe()
    {
        if (m_context)
            m_context->SetPen(m_wipePen);
        else
            m_dc.SetPen(*g_oglWhiteBackgroundPen);
    }

private:
    wxDC& m_dc;
    const wxPen& m_hop;
    wxGraphicsContext* m_context;
    bool m_made = false;
    wxGraphicsPen m_hopPen, m_wipePen;
};

struct CairoFree
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};

// A one-pixel-wide solid pen as the graphics context hands it to cairo.
struct StrokeLook
{
    double red, green, blue, alpha;
    cairo_line_cap_t cap;
    cairo_line_join_t join;
};

bool LookOf(const wxPen& pen, StrokeLook* look)
{
    if (!pen.IsOk() || pen.GetStyle() != wxPENSTYLE_SOLID || pen.GetWidth() != 1)
        return false;
    const wxColour colour = pen.GetColour();
    look->red = colour.Red() / 255.0;
    look->green = colour.Green() / 255.0;
    look->blue = colour.Blue() / 255.0;
    look->alpha = colour.Alpha() / 255.0;
    const wxPenCap cap = pen.GetCap();
    look->cap = cap == wxCAP_BUTT ? CAIRO_LINE_CAP_BUTT
                                  : (cap == wxCAP_PROJECTING ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
    const wxPenJoin join = pen.GetJoin();
    look->join = join == wxJOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                      : (join == wxJOIN_MITER ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    return true;
}

// Truncated as the dc truncates it.
int Radius(const oglHop& h)
{
    const double dx = h.ax - h.cx, dy = h.ay - h.cy;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// Whether the dc's DrawArc(a, b, c) draws the half circle of a hop: it draws
// a whole circle when a is b, and a point without a radius.
bool IsHalfCircle(const oglHop& h)
{
    return (h.ax != h.bx || h.ay != h.by) && Radius(h) > 0;
}

// The arc of the dc's DrawArc(a, b, c): counter-clockwise on the screen. The
// angles come straight from atan2, as the graphics context takes them: a
// trip through degrees changes their last bit, and cairo splits an arc of a
// little more than a half turn where it would not split a half turn.
void AddArc(cairo_t* path, const oglHop& h)
{
    const double start = std::atan2(static_cast<double>(h.ay - h.cy), static_cast<double>(h.ax - h.cx));
    const double end = std::atan2(static_cast<double>(h.by - h.cy), static_cast<double>(h.bx - h.cx));
    cairo_new_sub_path(path);
    cairo_arc_negative(path, h.cx, h.cy, Radius(h), start, end);
}

// Strokes what the scratch context holds and empties it. The path is built
// apart, as the graphics context builds its paths, so its points are rounded
// the same way before the target's transform applies.
void Stroke(cairo_t* cr, cairo_t* scratch, const StrokeLook& look)
{
    const std::unique_ptr<cairo_path_t, CairoFree> path(cairo_copy_path(scratch));
    cairo_new_path(scratch);
    cairo_append_path(cr, path.get());
    cairo_set_source_rgba(cr, look.red, look.green, look.blue, look.alpha);
    cairo_set_line_cap(cr, look.cap);
    cairo_set_line_join(cr, look.join);
    cairo_stroke(cr);
}

constexpr int kStampSide = 20, kStampCentre = 10;

// How the context strokes: the pen offset and its rasterising settings.
struct StrokeSetup
{
    double offset;
    cairo_antialias_t antialias;
    double tolerance;
};

// The coverage (0..255) of a hop's arc and of its wipe in a square around its
// centre, as cairo strokes them: every hop with the same ends about its centre
// covers the same pixels about its centre.
struct HopStamp
{
    uint8_t arc[kStampSide * kStampSide];
    uint8_t wipe[kStampSide * kStampSide];
};

// Strokes what the scratch context holds into an 8-bit coverage square, the
// hop's centre c at its centre.
void Rasterise(cairo_t* scratch, const oglHop& h, const StrokeLook& look, const StrokeSetup& setup, uint8_t* coverage)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, kStampSide);
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * kStampSide, 0);
    const std::unique_ptr<cairo_surface_t, CairoFree> surface(
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, kStampSide, kStampSide, stride));
    const std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), setup.antialias);
    cairo_set_tolerance(cr.get(), setup.tolerance);
    cairo_translate(cr.get(), kStampCentre - h.cx + setup.offset, kStampCentre - h.cy + setup.offset);
    cairo_set_line_width(cr.get(), 1.0);
    Stroke(cr.get(), scratch, {1.0, 1.0, 1.0, 1.0, look.cap, look.join});
    cairo_surface_flush(surface.get());
    for (int y = 0; y < kStampSide; y++)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * stride, kStampSide, coverage + y * kStampSide);
}

// The stamps of the hops drawn so far, by the ends of each about its centre.
class Stamps
{
public:
    Stamps(const StrokeLook& hop, const StrokeLook& wipe, const StrokeSetup& setup)
        : m_hop(hop), m_wipe(wipe), m_setup(setup)
    {}
    // Null when the hop reaches too far for a stamp (a hop's ends lie within
    // 5 units of its centre).
    const HopStamp* Of(const oglHop& h)
    {
        const int ends[4] = {h.ax - h.cx, h.ay - h.cy, h.bx - h.cx, h.by - h.cy};
        int key = 0;
        for (int end : ends)
        {
            if (end < -5 || end > 5)
                return nullptr;
            key = key * 11 + end + 5;
        }
        std::unique_ptr<HopStamp>& stamp = m_stamps[key];
        if (!stamp)
        {
            stamp = std::make_unique<HopStamp>();
            AddArc(m_scratch.get(), h);
            Rasterise(m_scratch.get(), h, m_hop, m_setup, stamp->arc);
            cairo_move_to(m_scratch.get(), h.ax, h.ay);
            cairo_line_to(m_scratch.get(), h.bx, h.by);
            Rasterise(m_scratch.get(), h, m_wipe, m_setup, stamp->wipe);
        }
        return stamp.get();
    }

    // Strokes a hop through the context itself.
    void StrokeThrough(cairo_t* cr, const oglHop& h)
    {
        cairo_save(cr);
        cairo_translate(cr, m_setup.offset, m_setup.offset);
        cairo_set_line_width(cr, 1.0);
        AddArc(m_scratch.get(), h);
        Stroke(cr, m_scratch.get(), m_hop);
        cairo_move_to(m_scratch.get(), h.ax, h.ay);
        cairo_line_to(m_scratch.get(), h.bx, h.by);
        Stroke(cr, m_scratch.get(), m_wipe);
        cairo_restore(cr);
    }

private:
    StrokeLook m_hop, m_wipe;
    StrokeSetup m_setup;
    // Paths are built apart, as the graphics context builds its paths.
    std::unique_ptr<cairo_surface_t, CairoFree> m_surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)};
    std::unique_ptr<cairo_t, CairoFree> m_scratch{cairo_create(m_surface.get())};
    std::unordered_map<int, std::unique_ptr<HopStamp>> m_stamps;
};

uint32_t Pixel(const StrokeLook& look)
{
    return 0xff000000u | static_cast<uint32_t>(std::lround(look.red * 255)) << 16 |
           static_cast<uint32_t>(std::lround(look.green * 255)) << 8 |
           static_cast<uint32_t>(std::lround(look.blue * 255));
}

// Whether a stamp at left, top lies wholly inside one box of the clip.
bool Inside(const wxPixelTarget& target, int left, int top)
{
    return std::any_of(target.GetClip().begin(), target.GetClip().end(), [&](const wxPixelTarget::Box& box) {
        return left >= box.left && top >= box.top && left + kStampSide <= box.right && top + kStampSide <= box.bottom;
    });
}

// Lays a colour over the pixels of a stamp's coverage.
void Lay(const wxPixelTarget& target, int left, int top, const uint8_t* coverage, uint32_t colour)
{
    for (int y = 0; y < kStampSide; y++)
    {
        uint32_t* row = target.Row(top + y) + left;
        const uint8_t* line = coverage + y * kStampSide;
        for (int x = 0; x < kStampSide; x++)
            if (line[x])
                row[x] = wxPixelTarget::Over(colour, line[x], row[x]);
    }
}
} // namespace

bool wxHopPainter::HopOf(const wxLineCrossing& c, oglHop* hop)
{
    const double dx = std::fabs(c.m_pt2.x - c.m_pt1.x), dy = std::fabs(c.m_pt2.y - c.m_pt1.y);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0)
        return false;
    double ox = 4.0 * dx / length, oy = 4.0 * dy / length;
    if (c.m_pt1.x < c.m_pt2.x)
        ox = -ox;
    if (c.m_pt1.y < c.m_pt2.y)
        oy = -oy;
    *hop = {oglDeviceTruncate(c.m_intersect.x - ox), oglDeviceTruncate(c.m_intersect.y - oy),
            oglDeviceTruncate(c.m_intersect.x + ox), oglDeviceTruncate(c.m_intersect.y + oy),
            oglDeviceTruncate(c.m_intersect.x),      oglDeviceTruncate(c.m_intersect.y)};
    return true;
}

void wxHopPainter::Draw(const std::vector<oglHop>& hops)
{
    if (!hops.empty() && !DrawStamped(hops))
        DrawOneByOne(hops);
}

void wxHopPainter::DrawOneByOne(const std::vector<oglHop>& hops)
{
    HopPens pens(m_dc, m_pen);
    for (const oglHop& h : hops)
    {
        pens.UseHop();
        m_dc.DrawArc(h.ax, h.ay, h.bx, h.by, h.cx, h.cy);
        pens.UseWipe();
        m_dc.DrawLine(h.ax, h.ay, h.bx, h.by);
    }
}

bool wxHopPainter::DrawStamped(const std::vector<oglHop>& hops)
{
    const wxPixelTarget target(m_dc);
    StrokeLook hopLook{}, wipeLook{};
    if (!target.IsOk() || !LookOf(m_pen, &hopLook) || !LookOf(*g_oglWhiteBackgroundPen, &wipeLook) ||
        hopLook.alpha != 1.0 || wipeLook.alpha != 1.0 || !std::all_of(hops.begin(), hops.end(), IsHalfCircle))
        return false;
    // Both pens are one unit wide, so the context offsets both alike.
    m_dc.SetPen(*g_oglWhiteBackgroundPen);
    cairo_t* cr = target.GetContext();
    Stamps stamps(
        hopLook, wipeLook,
        {m_dc.GetGraphicsContext()->ShouldOffset() ? 0.5 : 0.0, cairo_get_antialias(cr), cairo_get_tolerance(cr)});
    std::vector<const HopStamp*> found;
    found.reserve(hops.size());
    for (const oglHop& h : hops)
    {
        found.push_back(stamps.Of(h));
        if (!found.back())
            return false;
    }
    const uint32_t hopColour = Pixel(hopLook), wipeColour = Pixel(wipeLook);
    for (size_t i = 0; i < hops.size(); i++)
    {
        const int left = hops[i].cx + target.GetOffsetX() - kStampCentre;
        const int top = hops[i].cy + target.GetOffsetY() - kStampCentre;
        if (Inside(target, left, top))
        {
            Lay(target, left, top, found[i]->arc, hopColour);
            Lay(target, left, top, found[i]->wipe, wipeColour);
            continue;
        }
        // Cut by the clip's edge, where cairo blends with other rounding:
        // stroked by cairo between the pixel writes.
        target.Hand();
        stamps.StrokeThrough(cr, hops[i]);
        target.Take();
    }
    return true;
}
