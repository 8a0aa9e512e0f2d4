// The coverage pictures of laid-out text lines.
#include "shapelib/shape/TextLineMask.h"
#include "shapelib/shape/TextGlyphLine.h"

#include <cairo.h>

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

// The line drawn in opaque white on a transparent picture of the given
// place and size.
SurfacePtr DrawnInWhite(const wxTextGlyphLine& line, int left, int top, int width, int height)
{
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        const std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
        std::vector<cairo_glyph_t> scratch;
        line.Draw(cr.get(), -left, -top, scratch);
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

// The alpha of a white drawing within box, rows box.width apart.
std::vector<unsigned char> CoverageOf(const PixelsOf& white, const cairo_rectangle_int_t& box)
{
    std::vector<unsigned char> coverage(static_cast<size_t>(box.width) * static_cast<size_t>(box.height));
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            coverage[static_cast<size_t>(y) * box.width + x] =
                static_cast<unsigned char>(white.At(box.x + x, box.y + y) >> 24);
    return coverage;
}

// Blank pixels between inked ones are skipped only in runs of at least this
// many: shorter ones cost more to skip than to copy.
constexpr int kMinSkip = 8;

void PutCount(std::vector<unsigned char>& out, int count)
{
    while (count >= 0x80)
    {
        out.push_back(static_cast<unsigned char>(0x80 | (count & 0x7F)));
        count >>= 7;
    }
    out.push_back(static_cast<unsigned char>(count));
}

int TakeCount(const unsigned char*& in)
{
    int count = 0;
    for (int shift = 0;; shift += 7)
    {
        const unsigned char byte = *in++;
        count |= (byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return count;
    }
}

// Where the inked run starting at start ends: at the row's end or at the
// first run of at least kMinSkip blank pixels.
int InkedRunEnd(const unsigned char* row, int start, int width)
{
    int end = start;
    while (end < width)
    {
        if (row[end] != 0)
        {
            ++end;
            continue;
        }
        int blank = end;
        while (blank < width && row[blank] == 0)
            ++blank;
        if (blank == width || blank - end >= kMinSkip)
            break;
        end = blank;
    }
    return end;
}

// Appends a row as runs of blank pixels to skip and inked ones to copy.
void PackRow(const unsigned char* row, int width, std::vector<unsigned char>& out)
{
    int at = 0;
    while (at < width)
    {
        int start = at;
        while (start < width && row[start] == 0)
            ++start;
        const int end = InkedRunEnd(row, start, width);
        PutCount(out, start - at);
        PutCount(out, end - start);
        out.insert(out.end(), row + start, row + end);
        at = end;
    }
}

struct SurfaceFinish
{
    void operator()(cairo_surface_t* surface) const
    {
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
};

} // namespace

wxTextLineMask::wxTextLineMask(const unsigned char* pixels, int stride, int left, int top, int width, int height)
    : m_left(left), m_top(top), m_width(width), m_height(height)
{
    for (int y = 0; pixels && y < height; ++y)
        PackRow(pixels + static_cast<ptrdiff_t>(y) * stride, width, m_packed);
    m_packed.shrink_to_fit();
}

wxTextLineMask::~wxTextLineMask() = default;

std::unique_ptr<wxTextLineMask> wxTextLineMask::Make(const wxTextGlyphLine& line, int inkX, int inkY, int inkWidth,
                                                     int inkHeight)
{
    if (inkWidth <= 0 || inkHeight <= 0)
        return std::unique_ptr<wxTextLineMask>(new wxTextLineMask(nullptr, 0, 0, 0, 0, 0));
    const int left = inkX - kSlack, top = inkY - kSlack;
    const SurfacePtr white = DrawnInWhite(line, left, top, inkWidth + 2 * kSlack, inkHeight + 2 * kSlack);
    if (!cairo_image_surface_get_data(white.get()))
        return nullptr;
    const PixelsOf pixels(white.get());
    const cairo_rectangle_int_t box = InkedBox(pixels);
    if (box.width <= 0)
        return nullptr;
    const std::vector<unsigned char> coverage = CoverageOf(pixels, box);
    return std::unique_ptr<wxTextLineMask>(
        new wxTextLineMask(coverage.data(), box.width, left + box.x, top + box.y, box.width, box.height));
}

bool wxTextLineMask::Arrange(const std::vector<Placed>& lines, std::vector<Area>& boxes, Area& all)
{
    boxes.clear();
    for (const Placed& line : lines)
        if (!line.mask->m_packed.empty())
            boxes.push_back(
                {line.dx + line.mask->m_left, line.dy + line.mask->m_top, line.mask->m_width, line.mask->m_height});
    all = boxes.empty() ? Area{0, 0, 0, 0} : boxes.front();
    for (const Area& box : boxes)
    {
        const int right = std::max(all.x + all.width, box.x + box.width);
        const int bottom = std::max(all.y + all.height, box.y + box.height);
        all.x = std::min(all.x, box.x);
        all.y = std::min(all.y, box.y);
        all.width = right - all.x;
        all.height = bottom - all.y;
        for (const Area& other : boxes)
            if (&other != &box && other.x < box.x + box.width && box.x < other.x + other.width &&
                other.y < box.y + box.height && box.y < other.y + other.height)
                return false;
    }
    return true;
}

void wxTextLineMask::UnpackAll(const std::vector<Placed>& lines, const std::vector<Area>& boxes, const Area& all,
                               unsigned char* out, int stride)
{
    size_t part = 0;
    for (const Placed& line : lines)
    {
        if (line.mask->m_packed.empty())
            continue;
        const Area& box = boxes[part++];
        line.mask->Unpack(out + static_cast<ptrdiff_t>(box.y - all.y) * stride + (box.x - all.x), stride);
    }
}

bool wxTextLineMask::DrawAll(const std::vector<Placed>& lines, cairo_t* cr, int x, int y,
                             std::vector<unsigned char>& scratch)
{
    std::vector<Area> boxes;
    Area all{};
    if (!Arrange(lines, boxes, all))
        return false;
    if (boxes.empty())
        return true;
    const int stride = ClearScratch(scratch, all.width, all.height);
    UnpackAll(lines, boxes, all, scratch.data(), stride);
    DrawScratch(cr, scratch, stride, x + all.x, y + all.y, all.width, all.height);
    return true;
}

int wxTextLineMask::ClearScratch(std::vector<unsigned char>& scratch, int width, int height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (scratch.size() < bytes)
        scratch.resize(bytes);
    std::fill(scratch.begin(), scratch.begin() + static_cast<ptrdiff_t>(bytes), 0);
    return stride;
}

void wxTextLineMask::DrawScratch(cairo_t* cr, std::vector<unsigned char>& scratch, int stride, int x, int y, int width,
                                 int height)
{
    // Finished before the scratch is reused, so cairo keeps nothing of it.
    const std::unique_ptr<cairo_surface_t, SurfaceFinish> surface(
        cairo_image_surface_create_for_data(scratch.data(), CAIRO_FORMAT_A8, width, height, stride));
    cairo_mask_surface(cr, surface.get(), x, y);
}

void wxTextLineMask::Unpack(unsigned char* out, int stride) const
{
    const unsigned char* in = m_packed.data();
    for (int y = 0; y < m_height; ++y)
    {
        unsigned char* row = out + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < m_width;)
        {
            x += TakeCount(in);
            const int inked = TakeCount(in);
            std::copy(in, in + inked, row + x);
            in += inked;
            x += inked;
        }
    }
}

void wxTextLineMask::Draw(cairo_t* cr, int x, int y, std::vector<unsigned char>& scratch) const
{
    if (m_packed.empty())
        return;
    const int stride = ClearScratch(scratch, m_width, m_height);
    Unpack(scratch.data(), stride);
    DrawScratch(cr, scratch, stride, x + m_left, y + m_top, m_width, m_height);
}

size_t wxTextLineMask::GetBytes() const
{
    return sizeof(wxTextLineMask) + m_packed.capacity();
}
