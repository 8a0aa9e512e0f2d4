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

// The font description pointer only finds the entry; the entry's own copy
// of the description decides whether it still fits (a freed font's address
// may come back with another font).
struct LayoutKey
{
    const PangoFontDescription* font;
    bool underlined, struck;
    std::wstring text;

    bool operator==(const LayoutKey& o) const
    {
        return font == o.font && underlined == o.underlined && struck == o.struck && text == o.text;
    }
};

struct LayoutKeyHash
{
    size_t operator()(const LayoutKey& k) const
    {
        const size_t h = std::hash<std::wstring>()(k.text);
        return h ^ (std::hash<const void*>()(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)) ^
               (static_cast<size_t>(k.underlined) << 1) ^ static_cast<size_t>(k.struck);
    }
};

// Owns a layout and a copy of the description it was made with.
class LayoutEntry
{
public:
    LayoutEntry(PangoLayout* layout, const PangoFontDescription* font)
        : m_layout(layout), m_font(pango_font_description_copy(font))
    {}
    ~LayoutEntry()
    {
        g_object_unref(m_layout);
        pango_font_description_free(m_font);
    }
    LayoutEntry(const LayoutEntry&) = delete;
    LayoutEntry& operator=(const LayoutEntry&) = delete;

    bool Fits(const PangoFontDescription* font, PangoContext* context) const
    {
        return pango_layout_get_context(m_layout) == context && pango_font_description_equal(m_font, font);
    }
    PangoLayout* Layout() const { return m_layout; }

private:
    PangoLayout* m_layout;
    PangoFontDescription* m_font;
};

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
    std::unordered_map<LayoutKey, std::unique_ptr<LayoutEntry>, LayoutKeyHash> layouts;

    ~Impl()
    {
        layouts.clear();
        if (context)
            g_object_unref(context);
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
    PangoLayout* LayoutFor(const wxFont& font, const PangoFontDescription* desc, const wxString& text)
    {
        LayoutKey key{desc, font.GetUnderlined(), font.GetStrikethrough(), text.ToStdWstring()};
        auto found = layouts.find(key);
        if (found != layouts.end() && found->second->Fits(desc, context))
            return found->second->Layout();
        if (found == layouts.end() && layouts.size() >= kCapacity)
            layouts.clear();
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, desc);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
        // Underline and strike-through, set as the toolkit sets them for its own text.
        font.GTKSetPangoAttrs(layout);
        auto& slot = layouts[std::move(key)];
        slot = std::make_unique<LayoutEntry>(layout, desc);
        return layout;
    }
};

wxTextLayoutCache::wxTextLayoutCache() : m_impl(std::make_unique<Impl>()) {}

wxTextLayoutCache::~wxTextLayoutCache() = default;

wxTextLayoutCache& wxTextLayoutCache::Get()
{
    static wxTextLayoutCache cache;
    return cache;
}

// The layout of text in the dc's font, or null where Draw cannot draw it;
// cr is set to the dc's cairo context.
PangoLayout* wxTextLayoutCache::LayoutOf(wxDC& dc, const wxString& text, cairo_t** cr)
{
    if (text.empty() || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT || dc.GetLogicalFunction() != wxCOPY ||
        text.find('\n') != wxString::npos)
        return nullptr;
    *cr = CairoOf(dc);
    const wxFont& font = dc.GetFont();
    if (!*cr || !font.IsOk())
        return nullptr;
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    if (!info || !info->description)
        return nullptr;
    m_impl->ContextFor(*cr);
    return m_impl->LayoutFor(font, info->description, text);
}

bool wxTextLayoutCache::Draw(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    cairo_t* cr = nullptr;
    PangoLayout* layout = LayoutOf(dc, text, &cr);
    if (!layout)
        return false;
    const wxColour colour = dc.GetTextForeground();
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    dc.CalcBoundingBox(x, y);
    dc.CalcBoundingBox(x + width, y + height);
    return true;
}

bool wxTextLayoutCache::InkWithin(wxDC& dc, const wxString& text, wxCoord x, wxCoord y, const wxRect& box)
{
    cairo_t* cr = nullptr;
    PangoLayout* layout = LayoutOf(dc, text, &cr);
    if (!layout)
        return false;
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // A pixel of anti-aliasing around the ink, in case.
    return box.Contains(wxRect(x + ink.x - 1, y + ink.y - 1, ink.width + 2, ink.height + 2));
}

void wxTextLayoutCache::Clear()
{
    m_impl->layouts.clear();
    if (m_impl->context)
        g_object_unref(m_impl->context);
    m_impl->context = nullptr;
}

size_t wxTextLayoutCache::GetCount() const
{
    return m_impl->layouts.size();
}

void oglDrawText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    if (!wxTextLayoutCache::Get().Draw(dc, text, x, y))
        dc.DrawText(text, x, y);
}
