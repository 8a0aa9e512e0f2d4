// The Pango layouts of drawn text lines, kept per font and text.
#include "shapelib/shape/TextLayoutCache.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Owns a layout of one text in one font look.
class LayoutEntry
{
public:
    LayoutEntry(PangoLayout* layout, size_t look, std::wstring_view text) : m_layout(layout), m_look(look), m_text(text)
    {}
    ~LayoutEntry() { g_object_unref(m_layout); }
    LayoutEntry(const LayoutEntry&) = delete;
    LayoutEntry& operator=(const LayoutEntry&) = delete;

    bool Is(size_t look, std::wstring_view text) const { return m_look == look && m_text == text; }
    PangoLayout* Layout() const { return m_layout; }

private:
    PangoLayout* m_layout;
    size_t m_look;
    std::wstring m_text;
};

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

} // namespace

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
    // The font looks in use; layouts name theirs by index.
    std::vector<std::unique_ptr<FontLook>> looks;
    // Layouts by the hash of their look and text.
    std::unordered_map<size_t, std::vector<std::unique_ptr<LayoutEntry>>> layouts;
    size_t count = 0;

    ~Impl() { Clear(); }
    void Clear()
    {
        layouts.clear();
        looks.clear();
        count = 0;
        if (context)
            g_object_unref(context);
        context = nullptr;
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
    PangoLayout* LayoutFor(const wxFont& font, size_t look, const wxString& text)
    {
        const std::wstring_view view = ViewOf(text);
        const size_t hash = HashOf(look, view);
        auto found = layouts.find(hash);
        if (found != layouts.end())
            for (const auto& entry : found->second)
                if (entry->Is(look, view))
                    return entry->Layout();
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        // Underline and strike-through, set as the toolkit sets them for its own text.
        font.GTKSetPangoAttrs(layout);
        layouts[hash].push_back(std::make_unique<LayoutEntry>(layout, look, view));
        ++count;
        return layout;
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
    // The memory starts afresh when full; lines of this batch not yet added
    // find their layouts made again.
    if (impl.count >= kCapacity || impl.looks.size() >= kLookCapacity)
        impl.Clear();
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
        PangoRectangle ink;
        pango_layout_get_pixel_extents(line.layout, &ink, nullptr);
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
    for (const Placed& line : m_placed)
    {
        cairo_move_to(m_cr, line.x, line.y);
        pango_cairo_show_layout(m_cr, line.layout);
    }
    cairo_restore(m_cr);
    for (const Placed& line : m_placed)
    {
        int width = 0, height = 0;
        pango_layout_get_pixel_size(line.layout, &width, &height);
        m_dc.CalcBoundingBox(line.x, line.y);
        m_dc.CalcBoundingBox(line.x + width, line.y + height);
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
}

size_t wxTextLayoutCache::GetCount() const
{
    return m_impl->count;
}

void oglDrawText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    if (!wxTextLayoutCache::Get().Draw(dc, text, x, y))
        dc.DrawText(text, x, y);
}
