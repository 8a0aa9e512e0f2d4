// The coverage pictures of laid-out text lines.
#include "shapelib/shape/TextLineMask.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>

namespace
{

struct SurfaceRelease
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct ContextRelease
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Pixels of slack around pango's ink rectangle: glyphs are placed on whole
// pixels and antialiased, so a glyph's picture may reach past its ink.
constexpr int kSlack = 2;

// Whether the layout's attributes only switch underline and strike-through
// off: pango draws those lines as filled rectangles, not as glyphs.
bool PlainAttributes(PangoLayout* layout)
{
    PangoAttrList* list = pango_layout_get_attributes(layout);
    if (!list)
        return true;
    GSList* attrs = pango_attr_list_get_attributes(list);
    bool plain = true;
    for (GSList* item = attrs; item; item = item->next)
    {
        const PangoAttribute* attr = static_cast<const PangoAttribute*>(item->data);
        const PangoAttrType type = attr->klass->type;
        const bool off = (type == PANGO_ATTR_UNDERLINE || type == PANGO_ATTR_STRIKETHROUGH) &&
                         reinterpret_cast<const PangoAttrInt*>(attr)->value == 0;
        plain = plain && off;
    }
    g_slist_free_full(attrs, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
    return plain;
}

// Whether the layout is one line of glyphs the fonts hold: pango draws a
// missing glyph as a box with its code, by paths rather than as a glyph.
bool OneLineOfKnownGlyphs(PangoLayout* layout)
{
    if (pango_layout_get_line_count(layout) != 1)
        return false;
    const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    for (const GSList* item = line->runs; item; item = item->next)
    {
        const PangoGlyphString* glyphs = static_cast<const PangoLayoutRun*>(item->data)->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i)
            if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                return false;
    }
    return true;
}

// The layout drawn in opaque white on a transparent picture of the given
// place and size.
SurfacePtr DrawnInWhite(PangoLayout* layout, int left, int top, int width, int height)
{
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        const std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
        cairo_move_to(cr.get(), -left, -top);
        pango_cairo_show_layout(cr.get(), layout);
    }
    cairo_surface_flush(surface.get());
    return surface;
}

// The pixels of an ARGB picture, read as whole pixels.
class PixelsOf
{
public:
    explicit PixelsOf(cairo_surface_t* surface)
        : m_data(cairo_image_surface_get_data(surface)), m_stride(cairo_image_surface_get_stride(surface)),
          width(cairo_image_surface_get_width(surface)), height(cairo_image_surface_get_height(surface))
    {}
    uint32_t At(int x, int y) const
    {
        return reinterpret_cast<const uint32_t*>(m_data + static_cast<ptrdiff_t>(y) * m_stride)[x];
    }

private:
    const unsigned char* m_data;
    int m_stride;

public:
    const int width, height;
};

// The smallest box holding every inked pixel of a white drawing, or an empty
// one where a pixel's colour channels differ from its alpha (the glyphs carry
// colour of their own) or ink touches the picture's edge (it may have been
// cut off).
cairo_rectangle_int_t InkedBox(const PixelsOf& white)
{
    int left = white.width, top = white.height, right = -1, bottom = -1;
    for (int y = 0; y < white.height; ++y)
        for (int x = 0; x < white.width; ++x)
        {
            const uint32_t pixel = white.At(x, y);
            if (pixel != (pixel >> 24) * 0x01010101u)
                return {0, 0, 0, 0};
            if (pixel == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0 || left == 0 || top == 0 || right == white.width - 1 || bottom == white.height - 1)
        return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

// The alpha of a white drawing within box.
SurfacePtr CoverageOf(const PixelsOf& white, const cairo_rectangle_int_t& box)
{
    SurfacePtr coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, box.width, box.height));
    unsigned char* out = cairo_image_surface_get_data(coverage.get());
    if (!out)
        return nullptr;
    const int stride = cairo_image_surface_get_stride(coverage.get());
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            out[static_cast<ptrdiff_t>(y) * stride + x] =
                static_cast<unsigned char>(white.At(box.x + x, box.y + y) >> 24);
    cairo_surface_mark_dirty(coverage.get());
    return coverage;
}

bool Overlap(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Copies an 8-bit picture's rows to out, rows stride bytes apart (the rest
// of out is zero: a new surface's memory is cleared).
void CopyRows(cairo_surface_t* picture, unsigned char* out, int stride)
{
    const unsigned char* in = cairo_image_surface_get_data(picture);
    const int inStride = cairo_image_surface_get_stride(picture);
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    for (int y = 0; y < height; ++y)
        std::copy(in + static_cast<ptrdiff_t>(y) * inStride, in + static_cast<ptrdiff_t>(y) * inStride + width,
                  out + static_cast<ptrdiff_t>(y) * stride);
}

} // namespace

wxTextLineMask::wxTextLineMask(cairo_surface_t* surface, int left, int top)
    : m_surface(surface), m_pattern(surface ? cairo_pattern_create_for_surface(surface) : nullptr), m_left(left),
      m_top(top)
{}

wxTextLineMask::~wxTextLineMask()
{
    if (m_pattern)
        cairo_pattern_destroy(m_pattern);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

std::unique_ptr<wxTextLineMask> wxTextLineMask::Make(PangoLayout* layout)
{
    if (!OneLineOfKnownGlyphs(layout) || !PlainAttributes(layout))
        return nullptr;
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0)
        return std::unique_ptr<wxTextLineMask>(new wxTextLineMask(nullptr, 0, 0));
    const int left = ink.x - kSlack, top = ink.y - kSlack;
    const SurfacePtr white = DrawnInWhite(layout, left, top, ink.width + 2 * kSlack, ink.height + 2 * kSlack);
    if (!cairo_image_surface_get_data(white.get()))
        return nullptr;
    const PixelsOf pixels(white.get());
    const cairo_rectangle_int_t box = InkedBox(pixels);
    SurfacePtr coverage = box.width > 0 ? CoverageOf(pixels, box) : nullptr;
    if (!coverage)
        return nullptr;
    return std::unique_ptr<wxTextLineMask>(new wxTextLineMask(coverage.release(), left + box.x, top + box.y));
}

std::unique_ptr<wxTextLineMask> wxTextLineMask::Combine(const std::vector<Placed>& lines)
{
    std::vector<cairo_rectangle_int_t> boxes;
    for (const Placed& line : lines)
        if (line.mask->m_surface)
            boxes.push_back({line.dx + line.mask->m_left, line.dy + line.mask->m_top,
                             cairo_image_surface_get_width(line.mask->m_surface),
                             cairo_image_surface_get_height(line.mask->m_surface)});
    if (boxes.empty())
        return std::unique_ptr<wxTextLineMask>(new wxTextLineMask(nullptr, 0, 0));
    cairo_rectangle_int_t all = boxes.front();
    for (const cairo_rectangle_int_t& box : boxes)
    {
        const int right = std::max(all.x + all.width, box.x + box.width);
        const int bottom = std::max(all.y + all.height, box.y + box.height);
        all.x = std::min(all.x, box.x);
        all.y = std::min(all.y, box.y);
        all.width = right - all.x;
        all.height = bottom - all.y;
        for (const cairo_rectangle_int_t& other : boxes)
            if (&other != &box && Overlap(box, other))
                return nullptr;
    }
    SurfacePtr combined(cairo_image_surface_create(CAIRO_FORMAT_A8, all.width, all.height));
    unsigned char* out = cairo_image_surface_get_data(combined.get());
    if (!out)
        return nullptr;
    const int stride = cairo_image_surface_get_stride(combined.get());
    size_t part = 0;
    for (const Placed& line : lines)
    {
        if (!line.mask->m_surface)
            continue;
        const cairo_rectangle_int_t& box = boxes[part++];
        CopyRows(line.mask->m_surface, out + static_cast<ptrdiff_t>(box.y - all.y) * stride + (box.x - all.x), stride);
    }
    cairo_surface_mark_dirty(combined.get());
    return std::unique_ptr<wxTextLineMask>(new wxTextLineMask(combined.release(), all.x, all.y));
}

void wxTextLineMask::Draw(cairo_t* cr, int x, int y) const
{
    if (!m_pattern)
        return;
    // What cairo_mask_surface does, without making a pattern every time.
    cairo_matrix_t place;
    cairo_matrix_init_translate(&place, -(x + m_left), -(y + m_top));
    cairo_pattern_set_matrix(m_pattern, &place);
    cairo_mask(cr, m_pattern);
}

size_t wxTextLineMask::GetBytes() const
{
    if (!m_surface)
        return 0;
    return static_cast<size_t>(cairo_image_surface_get_stride(m_surface)) *
           static_cast<size_t>(cairo_image_surface_get_height(m_surface));
}
