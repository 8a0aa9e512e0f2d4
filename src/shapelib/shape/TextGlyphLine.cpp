// Text lines kept as glyphs and drawn as pango's cairo renderer draws them.
#include "shapelib/shape/TextGlyphLine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>

namespace
{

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

// Whether pango's renderer draws the run's glyphs as one string of glyphs on
// the line's baseline, each run right after the one before.
bool PlainRun(const PangoGlyphItem* run)
{
    return run->y_offset == 0 && run->start_x_offset == 0 && run->end_x_offset == 0 &&
           !(run->item->analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE);
}

} // namespace

wxTextGlyphLine wxTextGlyphLine::Make(PangoLayout* layout)
{
    if (pango_layout_get_line_count(layout) != 1 || !PlainAttributes(layout))
        return {};
    // Where pango's renderer puts the line: its logical left and baseline.
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    const int baseline = pango_layout_iter_get_baseline(iter);
    pango_layout_iter_free(iter);
    std::vector<Run> runs;
    std::vector<Glyph> glyphs;
    // Runs hold their fonts from the first push on, so that an early return lets them go.
    const auto release = [&runs]() {
        for (const Run& run : runs)
            cairo_scaled_font_destroy(run.font);
    };
    int start = logical.x;
    for (const GSList* item = pango_layout_get_line_readonly(layout, 0)->runs; item; item = item->next)
    {
        const PangoGlyphItem* run = static_cast<const PangoGlyphItem*>(item->data);
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
        if (!PlainRun(run) || !font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS ||
            !AddRun(*run->glyphs, glyphs))
        {
            release();
            return {};
        }
        runs.push_back({cairo_scaled_font_reference(font), start, baseline, static_cast<uint32_t>(glyphs.size())});
        start += pango_glyph_string_get_width(run->glyphs);
    }
    wxTextGlyphLine line;
    line.m_runCount = static_cast<uint32_t>(runs.size());
    line.m_glyphCount = static_cast<uint32_t>(glyphs.size());
    line.m_runs.reset(new Run[runs.size()]);
    std::copy(runs.begin(), runs.end(), line.m_runs.get());
    line.m_glyphs.reset(new Glyph[glyphs.size()]);
    std::copy(glyphs.begin(), glyphs.end(), line.m_glyphs.get());
    return line;
}

bool wxTextGlyphLine::AddRun(const PangoGlyphString& run, std::vector<Glyph>& glyphs)
{
    int position = 0, last = 0;
    for (int i = 0; i < run.num_glyphs; ++i)
    {
        const PangoGlyphInfo& glyph = run.glyphs[i];
        const bool blank = glyph.glyph == PANGO_GLYPH_EMPTY || glyph.glyph == (0x20 | PANGO_GLYPH_UNKNOWN_FLAG);
        if (glyph.geometry.y_offset != 0 || (!blank && glyph.glyph > 0xFFFF))
            return false;
        // Empty glyphs and unknown blanks take their room and draw nothing.
        const int at = position + glyph.geometry.x_offset;
        if (!blank)
        {
            if (at - last < INT16_MIN || at - last > INT16_MAX)
                return false;
            glyphs.push_back({static_cast<uint16_t>(glyph.glyph), static_cast<int16_t>(at - last)});
            last = at;
        }
        position += glyph.geometry.width;
    }
    return true;
}

wxTextGlyphLine::~wxTextGlyphLine()
{
    Release();
}

wxTextGlyphLine::wxTextGlyphLine(wxTextGlyphLine&& other) noexcept
    : m_runs(std::move(other.m_runs)), m_glyphs(std::move(other.m_glyphs)), m_runCount(other.m_runCount),
      m_glyphCount(other.m_glyphCount)
{
    other.m_runCount = other.m_glyphCount = 0;
}

wxTextGlyphLine& wxTextGlyphLine::operator=(wxTextGlyphLine&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_runs = std::move(other.m_runs);
        m_glyphs = std::move(other.m_glyphs);
        m_runCount = other.m_runCount;
        m_glyphCount = other.m_glyphCount;
        other.m_runCount = other.m_glyphCount = 0;
    }
    return *this;
}

void wxTextGlyphLine::Release()
{
    for (uint32_t i = 0; i < m_runCount; ++i)
        cairo_scaled_font_destroy(m_runs[i].font);
    m_runs.reset();
    m_glyphs.reset();
    m_runCount = m_glyphCount = 0;
}

void wxTextGlyphLine::Draw(cairo_t* cr, double x, double y, std::vector<cairo_glyph_t>& scratch) const
{
    // pango takes the current point as the line's origin and moves back to
    // it when done; each place is worked out in the order its renderer does.
    cairo_move_to(cr, x, y);
    double originX = 0, originY = 0;
    cairo_get_current_point(cr, &originX, &originY);
    uint32_t at = 0;
    for (uint32_t r = 0; r < m_runCount; ++r)
    {
        const Run& run = m_runs[r];
        const double baseX = originX + static_cast<double>(run.x) / PANGO_SCALE;
        const double baseY = originY + static_cast<double>(run.y) / PANGO_SCALE;
        scratch.clear();
        int position = 0;
        for (; at < run.end; ++at)
        {
            position += m_glyphs[at].step;
            scratch.push_back({m_glyphs[at].index, baseX + static_cast<double>(position) / PANGO_SCALE, baseY});
        }
        cairo_set_scaled_font(cr, run.font);
        cairo_show_glyphs(cr, scratch.data(), static_cast<int>(scratch.size()));
    }
    cairo_move_to(cr, originX, originY);
}

size_t wxTextGlyphLine::GetBytes() const
{
    // Each block with the allocator's own bytes.
    return m_runs ? m_runCount * sizeof(Run) + 16 + m_glyphCount * sizeof(Glyph) + 16 : 0;
}
