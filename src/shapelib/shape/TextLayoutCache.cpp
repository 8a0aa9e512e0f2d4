// Drawn text lines kept per font and text as their glyphs (or Pango layouts), and the coverage pictures made of them.
#include "shapelib/shape/TextLayoutCache.h"
#include "shapelib/shape/TextGlyphLine.h"
#include "shapelib/shape/TextLineMask.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{

// A line's text as the string already holds it (no copy).
std::wstring_view ViewOf(const wxString& text)
{
    return std::wstring_view(text.wc_str(), text.length());
}

// A font look the layouts were made with: a copy of its description (the
// dc's own may be freed and its address come back with another font) and
// the attributes Pango takes apart from the description.
class FontLook
{
public:
    FontLook(const PangoFontDescription* desc, bool underlined, bool struck)
        : m_desc(pango_font_description_copy(desc)), m_underlined(underlined), m_struck(struck)
    {}
    ~FontLook() { pango_font_description_free(m_desc); }
    FontLook(const FontLook&) = delete;
    FontLook& operator=(const FontLook&) = delete;

    bool Is(const PangoFontDescription* desc, bool underlined, bool struck) const
    {
        return m_underlined == underlined && m_struck == struck && pango_font_description_equal(m_desc, desc);
    }

private:
    PangoFontDescription* m_desc;
    bool m_underlined, m_struck;
};

// Whether utf8 holds text encoded in UTF-8 (as wxString::utf8_str encodes
// it). A code point beyond Unicode matches nothing.
bool SameText(const std::string& utf8, std::wstring_view text)
{
    size_t at = 0;
    for (const wchar_t wide : text)
    {
        const uint32_t c = static_cast<uint32_t>(wide);
        if (c < 0x80)
        {
            if (at >= utf8.size() || static_cast<unsigned char>(utf8[at++]) != c)
                return false;
            continue;
        }
        if (c > 0x10FFFF)
            return false;
        const int tail = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        if (utf8.size() - at < static_cast<size_t>(tail) + 1)
            return false;
        const unsigned char lead = static_cast<unsigned char>((0xF0 << (3 - tail)) | (c >> (6 * tail)));
        if (static_cast<unsigned char>(utf8[at++]) != lead)
            return false;
        for (int i = tail - 1; i >= 0; --i)
            if (static_cast<unsigned char>(utf8[at++]) != (0x80 | ((c >> (6 * i)) & 0x3F)))
                return false;
    }
    return at == utf8.size();
}

size_t HashOf(size_t look, std::wstring_view text)
{
    const size_t h = std::hash<std::wstring_view>()(text);
    return h ^ (look + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// The cairo context a dc draws through, or null.
cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

bool IsWhole(double value)
{
    return value == std::floor(value);
}

// Whether cr draws on an image surface and maps user space to its pixels by
// a whole-pixel translation alone: there a line's glyphs fall on the same
// pixels relative to its origin wherever it is drawn.
bool DrawsOnWholePixels(cairo_t* cr)
{
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    double sx = 0, sy = 0, ox = 0, oy = 0;
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &ox, &oy);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return sx == 1.0 && sy == 1.0 && IsWhole(ox) && IsWhole(oy) && m.xx == 1.0 && m.yy == 1.0 && m.xy == 0.0 &&
           m.yx == 0.0 && IsWhole(m.x0) && IsWhole(m.y0);
}

// Gives the glyphs of layout's lines back the room pango shaped them in
// (grown by doubling, up to half of it spare): a kept line then takes about
// a fifth less. The glyphs themselves, and so what is drawn, stay as they
// are; pango grows a string again from its room where it reshapes one.
void TrimGlyphs(PangoLayout* layout)
{
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
        for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next)
        {
            PangoGlyphString* glyphs = static_cast<PangoLayoutRun*>(run->data)->glyphs;
            if (glyphs->num_glyphs <= 0 || glyphs->space == glyphs->num_glyphs)
                continue;
            glyphs->glyphs = g_renew(PangoGlyphInfo, glyphs->glyphs, glyphs->num_glyphs);
            glyphs->log_clusters = g_renew(gint, glyphs->log_clusters, glyphs->num_glyphs);
            glyphs->space = glyphs->num_glyphs;
        }
}

} // namespace

// One text in one font look, kept for the shaping of one serial (the
// shared context's) as its glyphs (see wxTextGlyphLine) and its extents,
// and as a coverage picture once asked for. Its Pango layout is kept only
// where the glyphs cannot stand for it (and by a line passing by, for its
// batch); a line of another shaping is laid out again.
class wxTextLayoutCache::Entry
{
public:
    Entry(size_t look, std::string utf8) : m_look(look), m_text(std::move(utf8)) {}
    ~Entry() { SetLayout(nullptr); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    bool Is(size_t look, std::wstring_view text) const { return m_look == look && SameText(m_text, text); }
    // The text in UTF-8 (a third to a quarter of its wide form).
    const std::string& Text() const { return m_text; }
    // Whether glyphs and extents belong to the shaping of that serial.
    bool IsShapedFor(guint serial) const { return m_serial == serial; }
    // Takes layout, made for the shaping of serial, as the line's shape: its
    // extents, and its glyphs where keepGlyphs and they can stand for it (the
    // layout then goes). A picture of another shaping goes; returns the bytes
    // it took.
    size_t Shape(PangoLayout* layout, guint serial, bool keepGlyphs)
    {
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &m_ink, &logical);
        m_logicalSize = wxSize(logical.width, logical.height);
        m_serial = serial;
        m_glyphs = keepGlyphs ? wxTextGlyphLine::Make(layout) : wxTextGlyphLine();
        if (m_glyphs)
        {
            g_object_unref(layout);
            layout = nullptr;
        }
        else
            TrimGlyphs(layout);
        SetLayout(layout);
        return MaskIsCurrent(serial) ? 0 : SetMask(nullptr, 0);
    }
    // Null where the glyphs stand for the layout.
    PangoLayout* Layout() const { return m_layout; }
    // Sets a layout of the same shaping (pango's path needs one).
    void SetLayout(PangoLayout* layout)
    {
        if (m_layout)
            g_object_unref(m_layout);
        m_layout = layout;
    }
    // Null where the line has only its layout.
    const wxTextGlyphLine* Glyphs() const { return m_glyphs ? &m_glyphs : nullptr; }

    // Whether the picture (or that there can be none) belongs to the
    // shaping of that serial.
    bool MaskIsCurrent(guint serial) const { return m_maskSerial != 0 && m_maskSerial == serial; }
    // Whether the line was asked for its picture before: true from the
    // second time on.
    bool AskedBefore()
    {
        const bool asked = m_asked;
        m_asked = true;
        return asked;
    }
    const wxTextLineMask* Mask() const { return m_mask.get(); }
    size_t MaskBytes() const { return m_mask ? m_mask->GetBytes() : 0; }
    // The bytes the entry holds: its own, its glyphs', its layout's
    // (estimated from the text: pango's layout, line, items and glyphs) and
    // its picture's.
    size_t Bytes() const
    {
        // The text's own block where it is too long to sit in the string.
        const size_t text = m_text.capacity() > 15 ? m_text.capacity() + 1 + 16 : 0;
        const size_t own = sizeof(Entry) + text + 64;
        return own + m_glyphs.GetBytes() + (m_layout ? 560 + 36 * m_text.size() : 0) + MaskBytes();
    }
    // The ink rectangle and logical size in pixels of the latest shaping.
    const PangoRectangle& Ink() const { return m_ink; }
    const wxSize& LogicalSize() const { return m_logicalSize; }
    // Replaces the picture, made for the shaping of serial; returns the
    // bytes the old one took.
    size_t SetMask(std::unique_ptr<wxTextLineMask> mask, guint serial)
    {
        const size_t freed = MaskBytes();
        m_mask = std::move(mask);
        m_maskSerial = serial;
        return freed;
    }

private:
    PangoLayout* m_layout = nullptr;
    wxTextGlyphLine m_glyphs;
    size_t m_look;
    std::string m_text;
    std::unique_ptr<wxTextLineMask> m_mask;
    guint m_maskSerial = 0; // pango's serials start at 1
    guint m_serial = 0;
    PangoRectangle m_ink{};
    wxSize m_logicalSize;
    bool m_asked = false;
};

struct wxTextLayoutCache::Impl
{
    // What the context was last brought in line with.
    struct Shaping
    {
        cairo_surface_t* target = nullptr;
        cairo_surface_type_t type = CAIRO_SURFACE_TYPE_IMAGE; // a freed target's address may come back
        double xx = 0, yx = 0, xy = 0, yy = 0;
        bool operator==(const Shaping& o) const
        {
            return target == o.target && type == o.type && xx == o.xx && yx == o.yx && xy == o.xy && yy == o.yy;
        }
    };
    PangoContext* context = nullptr;
    Shaping shapedFor;
    // The context's serial: which shaping extents and pictures belong to.
    guint serial = 0;
    // The font looks in use; layouts name theirs by index.
    std::vector<std::unique_ptr<FontLook>> looks;
    // Layouts by the hash of their look and text, in two generations: a
    // layout used is in the current one (moved there from the old one), and
    // when the current one is full the old one is dropped and the current
    // one becomes the old one. So the lines of the latest kCapacity uses
    // stay, and a working set somewhat larger than that mostly stays.
    using Layouts = std::unordered_map<size_t, std::vector<std::unique_ptr<Entry>>>;
    Layouts current, old;
    size_t currentCount = 0, oldCount = 0;
    // The bytes the entries of each generation hold (see Entry::Bytes).
    size_t currentBytes = 0, oldBytes = 0;
    size_t capacity = kCapacity; // of each generation
    // The layouts dropped with the latest old generations (by hash; at most
    // kMaxCapacity), and how many of them have been made again since the
    // last drop: a working set larger than the memory shows as lines coming
    // back after they were dropped.
    std::unordered_set<size_t> dropped;
    size_t returned = 0;
    // Lines moved from the old generation to the current one since the
    // last drop.
    size_t taken = 0;
    size_t made = 0;
    bool masksEnabled = true;
    size_t maskBytes = 0;
    size_t peakBytes = 0;                      // see GetPeakBytes
    size_t generationBytes = kGenerationBytes; // see SetGenerationBytes
    // Whether new lines pass without being kept (see Unpin), how many did,
    // and those of the batch being drawn.
    bool pinned = false;
    size_t passing = 0;
    std::vector<std::unique_ptr<Entry>> passingEntries;
    std::vector<wxTextLineMask::Placed> placed; // reused by each batch
    std::vector<unsigned char> scratch;         // where pictures are unpacked to draw
    std::vector<cairo_glyph_t> glyphScratch;    // where kept glyphs are placed to draw
    bool glyphsEnabled = true;

    ~Impl() { Clear(); }
    void Clear()
    {
        passingEntries.clear();
        pinned = false;
        current.clear();
        old.clear();
        currentCount = oldCount = 0;
        currentBytes = oldBytes = 0;
        taken = 0;
        looks.clear();
        maskBytes = 0;
        if (context)
            g_object_unref(context);
        context = nullptr;
    }
    // Drops the old generation (with its pictures) and makes the current
    // one the old one.
    void Age()
    {
        if (dropped.size() + oldCount > kMaxCapacity)
            dropped.clear();
        for (const auto& bucket : old)
        {
            dropped.insert(bucket.first);
            for (const auto& entry : bucket.second)
                maskBytes -= entry->MaskBytes();
        }
        returned = taken = 0;
        old = std::move(current);
        current.clear();
        oldCount = currentCount;
        currentCount = 0;
        oldBytes = currentBytes;
        currentBytes = 0;
    }
    // Called with the current generation full. Where many of the lines made
    // since the last drop had been dropped with it (an eighth of a
    // generation), the lines drawn in turn (a large diagram painted in
    // parts) are more than the memory holds: each generation grows (up to
    // kMaxCapacity lines) instead of dropping lines about to be drawn again,
    // and where the generations' bytes allow no more, what is kept stays
    // (see Unpin). So too where the bytes are full while an eighth of the
    // current generation came from the old one: the old one is being drawn
    // again (a diagram's second whole paint, after its first filled more
    // than a generation), and dropping it would lay its lines out again
    // later in the same round. Otherwise the old generation drops.
    void AgeOrGrow()
    {
        if (returned * 8 > capacity && capacity < kMaxCapacity && currentBytes < generationBytes)
        {
            capacity = std::min(2 * capacity, kMaxCapacity);
            returned = 0;
            return;
        }
        if ((returned * 8 > currentCount || taken * 8 > currentCount) && currentBytes >= generationBytes)
        {
            pinned = true;
            passing = 0;
            return;
        }
        Age();
    }
    // Lines drawn in turn that are more than the bytes hold would each be
    // dropped before they come round again: pinned, the memory keeps what it
    // holds and lays out the other lines for their batch alone, so that the
    // kept ones are found every round. After a round the memory ages again,
    // so that lines drawn no more give way.
    void Unpin()
    {
        pinned = false;
        Age();
    }
    // The shared Pango context, brought in line with cr: with its surface
    // (font options) and the scaling part of its matrix. Pango's own update
    // takes every translation for a change, and each change lays out every
    // layout again; a translation changes no layout.
    PangoContext* ContextFor(cairo_t* cr)
    {
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        cairo_surface_t* target = cairo_get_target(cr);
        const Shaping shaping{target, cairo_surface_get_type(target), matrix.xx, matrix.yx, matrix.xy, matrix.yy};
        if (!context)
            context = pango_cairo_create_context(cr);
        else if (!(shaping == shapedFor))
            pango_cairo_update_context(cr, context);
        shapedFor = shaping;
        serial = pango_context_get_serial(context);
        return context;
    }
    // The index of font's look; a few looks are in use at a time.
    size_t LookOf(const wxFont& font, const PangoFontDescription* desc)
    {
        const bool underlined = font.GetUnderlined(), struck = font.GetStrikethrough();
        for (size_t i = 0; i < looks.size(); ++i)
            if (looks[i]->Is(desc, underlined, struck))
                return i;
        looks.push_back(std::make_unique<FontLook>(desc, underlined, struck));
        return looks.size() - 1;
    }
    // The bytes of pictures kept at most: a third of a generation's.
    size_t MaskBudget() const { return generationBytes / (kGenerationBytes / kMaskBudget); }
    // The picture of entry's line, made when missing and the memory
    // allows; null where the line has none. Only for whole-pixel drawing.
    // A line is pictured the second time it is drawn: making the picture
    // costs more than drawing the glyphs once, and many a text is drawn once
    // (in a diagram with more lines than the memory keeps, every line is).
    // A pictured line's layout is dropped: the picture draws it here.
    const wxTextLineMask* MaskOf(Entry& entry)
    {
        if (!entry.MaskIsCurrent(serial))
        {
            if (!entry.AskedBefore() || maskBytes >= MaskBudget())
                return nullptr;
            const size_t before = entry.Bytes();
            const PangoRectangle& ink = entry.Ink();
            const wxTextGlyphLine* glyphs = entry.Glyphs();
            maskBytes -= entry.SetMask(
                glyphs ? wxTextLineMask::Make(*glyphs, ink.x, ink.y, ink.width, ink.height) : nullptr, serial);
            maskBytes += entry.MaskBytes();
            currentBytes = currentBytes + entry.Bytes() - before;
        }
        return entry.Mask();
    }
    // Draws entry's line through pango's own path with its top left at (x,
    // y): from its layout where it keeps one, else from a layout made for
    // this draw alone. A line whose glyphs stand for it gains no layout, so
    // a page that draws every line so (a PDF page) adds nothing to what the
    // kept lines hold, however many of them it draws.
    void ShowLayout(const Entry& entry, const wxFont& font, cairo_t* cr, wxCoord x, wxCoord y)
    {
        PangoLayout* layout = entry.Layout();
        PangoLayout* own = layout ? nullptr : NewLayout(font, entry.Text());
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, own ? own : layout);
        if (own)
            g_object_unref(own);
    }
    // Draws the batch's lines, every one of which has its picture, through
    // one picture of them all made for this draw; false, having drawn
    // nothing, where the lines share pixels. cr must draw on whole pixels.
    bool DrawTogether(const std::vector<Lines::Placed>& lines, cairo_t* cr)
    {
        placed.clear();
        for (const Lines::Placed& line : lines)
            placed.push_back({line.entry->Mask(), line.x - lines.front().x, line.y - lines.front().y});
        return wxTextLineMask::DrawAll(placed, cr, lines.front().x, lines.front().y, scratch);
    }
    // The kept entry of look and text in the current generation, or null.
    Entry* Find(size_t hash, size_t look, std::wstring_view text) const
    {
        const auto found = current.find(hash);
        if (found != current.end())
            for (const auto& entry : found->second)
                if (entry->Is(look, text))
                    return entry.get();
        return nullptr;
    }
    // The entry of look and text taken out of the old generation, or null.
    std::unique_ptr<Entry> TakeOld(size_t hash, size_t look, std::wstring_view text)
    {
        const auto place = old.find(hash);
        if (place == old.end())
            return nullptr;
        auto& bucket = place->second;
        const auto found =
            std::find_if(bucket.begin(), bucket.end(), [&](const auto& kept) { return kept->Is(look, text); });
        if (found == bucket.end())
            return nullptr;
        std::unique_ptr<Entry> entry = std::move(*found);
        bucket.erase(found);
        if (bucket.empty())
            old.erase(place);
        --oldCount;
        oldBytes -= entry->Bytes();
        ++taken;
        return entry;
    }
    PangoLayout* NewLayout(const wxFont& font, const std::string& utf8) const
    {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        // Underline and strike-through, set as the toolkit sets them for its own text.
        font.GTKSetPangoAttrs(layout);
        return layout;
    }
    // A layout that shapes a line (a miss of the memory).
    PangoLayout* MakeLayout(const wxFont& font, const std::string& utf8)
    {
        ++made;
        return NewLayout(font, utf8);
    }
    // The entry of text in font's look, in the current generation: kept,
    // moved from the old one (its address stays) or made.
    Entry* LayoutFor(const wxFont& font, size_t look, const wxString& text)
    {
        const std::wstring_view view = ViewOf(text);
        const size_t hash = HashOf(look, view);
        if (Entry* kept = Find(hash, look, view))
            return Shaped(*kept, font);
        std::unique_ptr<Entry> entry = TakeOld(hash, look, view);
        if (!entry)
        {
            const wxScopedCharBuffer utf8 = text.utf8_str();
            entry = std::make_unique<Entry>(look, std::string(utf8.data(), utf8.length()));
            // A line passing by is drawn once through its layout: taking its
            // glyphs would cost more than it saves.
            entry->Shape(MakeLayout(font, entry->Text()), serial, !pinned);
            returned += dropped.count(hash);
            if (pinned)
            {
                ++passing;
                passingEntries.push_back(std::move(entry));
                return passingEntries.back().get();
            }
        }
        currentBytes += entry->Bytes();
        auto& bucket = current[hash];
        bucket.push_back(std::move(entry));
        ++currentCount;
        return Shaped(*bucket.back(), font);
    }
    // entry, laid out again where it was shaped otherwise.
    Entry* Shaped(Entry& entry, const wxFont& font)
    {
        if (entry.IsShapedFor(serial))
            return &entry;
        const size_t before = entry.Bytes();
        maskBytes -= entry.Shape(MakeLayout(font, entry.Text()), serial, true);
        currentBytes = currentBytes + entry.Bytes() - before;
        return &entry;
    }
};

wxTextLayoutCache::Lines::Lines(wxDC& dc) : m_dc(dc)
{
    if (dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT || dc.GetLogicalFunction() != wxCOPY)
        return;
    const wxFont& font = dc.GetFont();
    const wxNativeFontInfo* info = font.IsOk() ? font.GetNativeFontInfo() : nullptr;
    cairo_t* cr = CairoOf(dc);
    if (!cr || !info || !info->description)
        return;
    Impl& impl = *Get().m_impl;
    impl.peakBytes = std::max(impl.peakBytes, impl.currentBytes + impl.oldBytes);
    // Layouts are dropped only here, before a batch adds its lines, so the
    // lines of a batch stay until it is drawn. Too many font looks mean
    // fonts are made anew all the time: the memory starts afresh.
    if (impl.looks.size() >= kLookCapacity)
        impl.Clear();
    else if (impl.pinned)
    {
        // A round has passed when the kept lines of the old generation were
        // drawn (moved to the current one); where they are not drawn any
        // more, after many rounds' worth of passing lines.
        const size_t kept = impl.currentCount + impl.oldCount;
        if ((impl.passing >= kept && impl.oldCount * 8 <= kept) || impl.passing >= 16 * kept)
            impl.Unpin();
    }
    else if (impl.currentCount >= impl.capacity || impl.currentBytes >= impl.generationBytes ||
             impl.currentBytes + impl.oldBytes >= 2 * impl.generationBytes)
        impl.AgeOrGrow();
    impl.passingEntries.clear();
    impl.ContextFor(cr);
    m_fontId = impl.LookOf(font, info->description);
    m_font = &font;
    m_cr = cr;
}

bool wxTextLayoutCache::Lines::Add(const wxString& text, wxCoord x, wxCoord y)
{
    if (!m_cr || text.find('\n') != wxString::npos)
        return false;
    if (text.empty())
        return true;
    Impl& impl = *Get().m_impl;
    m_placed.push_back(Placed{impl.LayoutFor(*m_font, m_fontId, text), x, y});
    return true;
}

bool wxTextLayoutCache::Lines::InkWithin(const wxRect& box) const
{
    for (const Placed& line : m_placed)
    {
        const PangoRectangle& ink = line.entry->Ink();
        // A pixel of anti-aliasing around the ink, in case.
        if (!box.Contains(wxRect(line.x + ink.x - 1, line.y + ink.y - 1, ink.width + 2, ink.height + 2)))
            return false;
    }
    return true;
}

void wxTextLayoutCache::Lines::Draw() const
{
    if (m_placed.empty())
        return;
    const wxColour& colour = m_dc.GetTextForeground();
    cairo_save(m_cr);
    cairo_set_source_rgba(m_cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    Impl& impl = *Get().m_impl;
    // Every line is asked for its picture once per draw.
    std::vector<const wxTextLineMask*> pictures(m_placed.size(), nullptr);
    if (impl.masksEnabled && DrawsOnWholePixels(m_cr))
        for (size_t i = 0; i < m_placed.size(); i++)
            pictures[i] = impl.MaskOf(*m_placed[i].entry);
    const bool grouped = m_placed.size() > 1 &&
                         std::all_of(pictures.begin(), pictures.end(), [](const auto* p) { return p != nullptr; }) &&
                         impl.DrawTogether(m_placed, m_cr);
    // Where the surface keeps text with its glyphs (PDF), pango's path
    // writes the text too.
    const bool glyphs = impl.glyphsEnabled && !cairo_surface_has_show_text_glyphs(cairo_get_target(m_cr));
    for (size_t i = 0; i < m_placed.size() && !grouped; i++)
    {
        const Placed& line = m_placed[i];
        if (pictures[i])
            pictures[i]->Draw(m_cr, line.x, line.y, impl.scratch);
        else if (glyphs && line.entry->Glyphs())
            line.entry->Glyphs()->Draw(m_cr, line.x, line.y, impl.glyphScratch);
        else
            impl.ShowLayout(*line.entry, *m_font, m_cr, line.x, line.y);
    }
    cairo_restore(m_cr);
    for (const Placed& line : m_placed)
    {
        const wxSize& logical = line.entry->LogicalSize();
        m_dc.CalcBoundingBox(line.x, line.y);
        m_dc.CalcBoundingBox(line.x + logical.GetWidth(), line.y + logical.GetHeight());
    }
}

wxTextLayoutCache::wxTextLayoutCache() : m_impl(std::make_unique<Impl>()) {}

wxTextLayoutCache::~wxTextLayoutCache() = default;

wxTextLayoutCache& wxTextLayoutCache::Get()
{
    static wxTextLayoutCache cache;
    return cache;
}

bool wxTextLayoutCache::Draw(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    Lines lines(dc);
    if (text.empty() || !lines.Add(text, x, y))
        return false;
    lines.Draw();
    return true;
}

bool wxTextLayoutCache::InkWithin(wxDC& dc, const wxString& text, wxCoord x, wxCoord y, const wxRect& box)
{
    Lines lines(dc);
    return !text.empty() && lines.Add(text, x, y) && lines.InkWithin(box);
}

void wxTextLayoutCache::Clear()
{
    m_impl->Clear();
    m_impl->capacity = kCapacity;
    m_impl->dropped.clear();
    m_impl->returned = 0;
    m_impl->peakBytes = 0;
}

void wxTextLayoutCache::Reserve(size_t lines)
{
    m_impl->capacity = std::max(m_impl->capacity, std::min(lines, kMaxCapacity));
}

size_t wxTextLayoutCache::GetCapacity() const
{
    return m_impl->capacity;
}

size_t wxTextLayoutCache::GetCount() const
{
    return m_impl->currentCount + m_impl->oldCount;
}

size_t wxTextLayoutCache::GetMadeCount() const
{
    return m_impl->made;
}

void wxTextLayoutCache::SetMasksEnabled(bool enabled)
{
    m_impl->masksEnabled = enabled;
}

void wxTextLayoutCache::SetGlyphsEnabled(bool enabled)
{
    m_impl->glyphsEnabled = enabled;
}

void wxTextLayoutCache::SetGenerationBytes(size_t bytes)
{
    m_impl->generationBytes = bytes;
}

size_t wxTextLayoutCache::GetBytes() const
{
    return m_impl->currentBytes + m_impl->oldBytes;
}

size_t wxTextLayoutCache::GetPeakBytes() const
{
    return std::max(m_impl->peakBytes, GetBytes());
}

size_t wxTextLayoutCache::GetMaskBytes() const
{
    return m_impl->maskBytes;
}

void oglDrawText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    if (!wxTextLayoutCache::Get().Draw(dc, text, x, y))
        dc.DrawText(text, x, y);
}
