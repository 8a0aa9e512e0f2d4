// Single text lines shaped by Pango once and kept between paints as their
// glyphs, drawn without a layout (and, on whole pixels of an image, through a
// kept picture of their coverage), so that a text is not laid out at every
// paint.
#pragma once

#include <wx/defs.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxDC;
class wxFont;
class wxRect;
class wxString;
typedef struct _cairo cairo_t;

// Keeps one line per (font, text) drawn on cairo-backed dcs: its glyphs
// with their fonts and places (wxTextGlyphLine), its extents and, once drawn
// again, its picture; its Pango layout only where the glyphs cannot stand for
// it (underline, strike-through, glyphs a font lacks). Library wide, for the
// GUI thread only.
//
// Lines are kept in two generations of kCapacity each (beyond those of the
// lines being drawn together): a line used moves to the current one; a full
// current one becomes the old one and the old one is dropped. The latest
// kCapacity distinct lines drawn stay, so a diagram with a few more distinct
// lines than that still finds most of them kept, paint after paint, instead
// of none. Where lines keep coming back soon after they were dropped (a
// diagram with more lines than a generation holds, painted in full part by
// part), the generations grow instead, up to kMaxCapacity lines and
// kGenerationBytes: the lines a diagram draws are kept whatever parts each
// paint shows. Beyond the bytes, what is kept stays and the other lines are
// laid out for their paint alone; so too where the bytes fill while the old
// generation's lines are drawn again (a second whole paint after a first
// that filled more than a generation), rather than drop them.
//
// Memory: a kept line of 20 to 40 characters takes about 0.3 to 0.45 KB (its
// entry, its text in UTF-8, four bytes a glyph); one that keeps its layout
// instead takes about 1.2 to 2.0 KB more. A line's coverage picture, packed,
// adds about 1.3 KB for 30 characters; pictures are bounded by kMaskBudget.
// Classes of twenty member lines each, painted in full: 1,000 (21,000 lines,
// all pictured) keep about 40 MB, 4,000 about 64 MB (32 MB of it pictures),
// 16,000 (336,000 lines) about 160 MB, all within the bound.
class wxTextLayoutCache
{
public:
    // A kept line of one text in one font look (opaque).
    class Entry;

    // Lines per generation, unless Reserve asked for more.
    static constexpr size_t kCapacity = 24576;
    // Lines per generation at most, whatever Reserve asks or drawing grows
    // to (kGenerationBytes holds about 230,000 lines without pictures).
    static constexpr size_t kMaxCapacity = 16 * kCapacity;
    // Font looks kept at most (when more, the memory starts afresh).
    static constexpr size_t kLookCapacity = 64;
    // Bytes the lines, pictures and texts of a generation hold at most
    // (unless SetGenerationBytes sets another bound): a full one ages
    // however few lines it holds.
    static constexpr size_t kGenerationBytes = size_t(96) << 20;
    // Bytes of coverage pictures (packed) kept at most, a third of a
    // generation's (of the bound SetGenerationBytes sets too): beyond that,
    // lines not yet pictured are drawn from their glyphs until pictures drop
    // with their lines. Lines drawn together are unpacked into one picture
    // for the draw, not kept. The memory stays within 2 x kGenerationBytes +
    // kMaskBudget (as GetBytes counts it, and but for the lines of one
    // batch) whatever the lines drawn and whatever the targets: a line drawn
    // through pango's own path (on a PDF page) is drawn from a layout made
    // for that draw, not kept.
    static constexpr size_t kMaskBudget = kGenerationBytes / 3;

    // Several lines drawn in one dc's current font and text colour: the dc
    // is looked at once for all of them, and its cairo state saved once.
    class Lines
    {
    public:
        // The dc must keep its font, colour, background mode and logical
        // function while lines are added and drawn.
        explicit Lines(wxDC& dc);
        // Whether the dc draws through cairo as DrawText would draw (a
        // transparent text background, wxCOPY, a font).
        bool IsOk() const { return m_cr != nullptr; }
        // Adds text with its top left at (x, y); empty text adds nothing.
        // False, adding nothing, where the text needs DrawText (several lines)
        // or the dc is not ok.
        bool Add(const wxString& text, wxCoord x, wxCoord y);
        // Whether every pixel the added lines draw lies within box, so that
        // no clipping to box is needed.
        bool InkWithin(const wxRect& box) const;
        // Draws the added lines as dc.DrawText does, and grows the dc's
        // bounding box alike.
        void Draw() const;

        // A line added: its kept line and top left.
        struct Placed
        {
            Entry* entry;
            wxCoord x, y;
        };

    private:
        wxDC& m_dc;
        cairo_t* m_cr = nullptr;
        const wxFont* m_font = nullptr;
        size_t m_fontId = 0;
        std::vector<Placed> m_placed;
    };

    static wxTextLayoutCache& Get();

    // Draws text with its top left at (x, y) as dc.DrawText does, and grows
    // the dc's bounding box alike. False, having drawn nothing, where the dc
    // does not draw through cairo or the text needs what only DrawText does
    // (an opaque text background, a logical function, several lines).
    bool Draw(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);
    // Whether Draw can draw text at (x, y) and every pixel it draws lies
    // within box, so that no clipping to box is needed.
    bool InkWithin(wxDC& dc, const wxString& text, wxCoord x, wxCoord y, const wxRect& box);
    // Lets each generation hold at least that many lines (up to
    // kMaxCapacity; never less than it holds now), so that a paint of that
    // many lines finds them kept the next time instead of dropping each
    // before it comes round again.
    void Reserve(size_t lines);
    size_t GetCapacity() const;
    // Drops every line (the library's clean-up) and goes back to kCapacity.
    void Clear();
    // Lines kept now (between batches, at most 2 x GetCapacity() and the
    // lines of the latest batch).
    size_t GetCount() const;
    // Layouts made so far (each one a miss of the memory).
    size_t GetMadeCount() const;
    // Lines drawn on whole pixels of an image go through coverage pictures
    // kept with their lines (the same pixels, composited once per line
    // instead of once per glyph). Off: every line is drawn from its glyphs,
    // to compare with.
    void SetMasksEnabled(bool enabled);
    // Lines not drawn through pictures are drawn from their kept glyphs
    // (the calls pango makes, without the layout). Off: through pango's own
    // path from a layout, to compare with.
    void SetGlyphsEnabled(bool enabled);
    // The bytes a generation holds at most, kGenerationBytes until set, so
    // that a test reaches the bound with a few thousand lines; pictures then
    // hold a third of it at most. Kept through Clear, as the other settings
    // are.
    void SetGenerationBytes(size_t bytes);
    size_t GetMaskBytes() const;
    // Bytes the kept lines hold with their pictures (see kGenerationBytes).
    size_t GetBytes() const;
    // The most bytes held since Clear, as GetBytes counts them, between
    // batches and now.
    size_t GetPeakBytes() const;

    ~wxTextLayoutCache();
    wxTextLayoutCache(const wxTextLayoutCache&) = delete;
    wxTextLayoutCache& operator=(const wxTextLayoutCache&) = delete;

private:
    wxTextLayoutCache();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Draws one line of text: through the cache where it can, else dc.DrawText.
void oglDrawText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);
