// A laid-out text line kept as its glyphs and their places alone, and drawn
// from them without its Pango layout: a few bytes a glyph instead of the
// layout's kilobytes, and no layout machinery at each draw.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoGlyphString PangoGlyphString;

// The glyphs pango_cairo_show_layout draws for one line of text, with the
// fonts and places it draws them at, relative to the line's top left.
class wxTextGlyphLine
{
public:
    // No glyphs: stands for no line.
    wxTextGlyphLine() = default;
    // The glyphs of layout as pango_cairo_show_layout draws them; none where
    // they cannot stand for it: several lines, any attribute but underline
    // and strike-through switched off (pango draws lines, shapes and colours
    // of its own for those), glyphs a font lacks (drawn as boxes with their
    // codes), glyphs or runs moved off their baseline or apart, glyph
    // numbers beyond 16 bits or steps between glyphs beyond 32 pixels.
    static wxTextGlyphLine Make(PangoLayout* layout);

    ~wxTextGlyphLine();
    wxTextGlyphLine(wxTextGlyphLine&& other) noexcept;
    wxTextGlyphLine& operator=(wxTextGlyphLine&& other) noexcept;
    wxTextGlyphLine(const wxTextGlyphLine&) = delete;
    wxTextGlyphLine& operator=(const wxTextGlyphLine&) = delete;

    // Whether the line stands for a layout.
    explicit operator bool() const { return m_runs != nullptr; }

    // Draws the glyphs in cr's source with the line's top left at (x, y):
    // the very calls pango_cairo_show_layout makes after cairo_move_to(cr,
    // x, y), so the same pixels at any matrix, and cr's path left as it
    // leaves it. cr's font changes (save and restore cr around it). scratch
    // is the caller's, reused from draw to draw.
    void Draw(cairo_t* cr, double x, double y, std::vector<cairo_glyph_t>& scratch) const;
    // The memory the line takes beyond its own object.
    size_t GetBytes() const;

private:
    // Lets the fonts go.
    void Release();
    struct Glyph;
    // Appends the glyphs of a run; false where they cannot be kept so.
    static bool AddRun(const PangoGlyphString& run, std::vector<Glyph>& glyphs);

    // Glyphs of one font, from the end of the previous run to end.
    struct Run
    {
        cairo_scaled_font_t* font; // referenced
        int32_t x, y;              // the run's start and baseline, in pango units
        uint32_t end;
    };
    // A glyph and the step to its place from the previous glyph's (from its
    // run's start for the first), in pango units: four bytes a glyph.
    struct Glyph
    {
        uint16_t index;
        int16_t step;
    };
    std::unique_ptr<Run[]> m_runs;
    std::unique_ptr<Glyph[]> m_glyphs;
    uint32_t m_runCount = 0, m_glyphCount = 0;
};
