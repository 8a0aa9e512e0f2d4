// The bounded memory of text extents per measuring context.
#include "shapelib/shape/TextExtentCache.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace
{
// More distinct contexts than this means fonts are made anew all the time:
// start afresh rather than grow.
constexpr size_t kMaxContexts = 64;
// Fonts kept per context: enough for the few font objects a program shares.
constexpr size_t kMaxFontsPerContext = 8;

// Window and memory dcs measure on the toolkit's screen or image surface, so
// their extents follow from the recorded context. Printers, graphics-context,
// vector and home-made dcs may measure by rules of their own: not cached.
bool IsCachedKind(const wxDC& dc)
{
    return dc.IsKindOf(wxCLASSINFO(wxWindowDC)) || dc.IsKindOf(wxCLASSINFO(wxMemoryDC));
}
} // namespace

wxTextMeasureContext wxTextMeasureContext::OfDC(const wxDC& dc)
{
    wxTextMeasureContext c;
    c.dcClass = dc.GetClassInfo();
    dc.GetUserScale(&c.userScaleX, &c.userScaleY);
    dc.GetLogicalScale(&c.logicalScaleX, &c.logicalScaleY);
    c.contentScale = dc.GetContentScaleFactor();
    return c;
}

bool wxTextMeasureContext::SameDC(const wxTextMeasureContext& other) const
{
    return dcClass == other.dcClass && userScaleX == other.userScaleX && userScaleY == other.userScaleY &&
           logicalScaleX == other.logicalScaleX && logicalScaleY == other.logicalScaleY &&
           contentScale == other.contentScale;
}

bool wxTextMeasureContext::operator==(const wxTextMeasureContext& other) const
{
    return SameDC(other) && fontDesc == other.fontDesc && underlined == other.underlined &&
           strikethrough == other.strikethrough;
}

size_t wxTextExtentCache::KeyHash::operator()(const Key& key) const
{
    // One expression: wc_str() may hand out a temporary buffer.
    const size_t text = std::hash<std::wstring_view>()(std::wstring_view(key.text.wc_str(), key.text.length()));
    return text * 31 + static_cast<size_t>(key.context);
}

wxTextExtentCache::wxTextExtentCache(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {}

wxTextExtentCache& wxTextExtentCache::Get()
{
    static wxTextExtentCache cache;
    return cache;
}

void wxTextExtentCache::Reserve(size_t texts)
{
    m_capacity = std::max(m_capacity, std::min(texts, kMaxCapacity));
}

void wxTextExtentCache::Clear()
{
    m_contexts.clear();
    m_current.clear();
    m_old.clear();
    m_epoch++;
}

int wxTextExtentCache::ContextOf(const wxDC& dc)
{
    const wxFont& font = dc.GetFont();
    if (!m_enabled || !font.IsOk() || !IsCachedKind(dc))
        return -1;
    wxTextMeasureContext context = wxTextMeasureContext::OfDC(dc);
    for (size_t i = 0; i < m_contexts.size(); i++)
    {
        const KnownContext& known = m_contexts[i];
        if (!known.context.SameDC(context))
            continue;
        const auto sameData = [&font](const wxFont& f) { return f.GetRefData() == font.GetRefData(); };
        if (std::any_of(known.fonts.begin(), known.fonts.end(), sameData))
            return static_cast<int>(i);
    }
    // A font object not seen before: compare by what it describes.
    context.fontDesc = font.GetNativeFontInfoDesc();
    context.underlined = font.GetUnderlined();
    context.strikethrough = font.GetStrikethrough();
    return AddContext(std::move(context), font);
}

int wxTextExtentCache::AddContext(wxTextMeasureContext context, const wxFont& font)
{
    for (size_t i = 0; i < m_contexts.size(); i++)
    {
        KnownContext& known = m_contexts[i];
        if (!(known.context == context))
            continue;
        if (known.fonts.size() >= kMaxFontsPerContext)
            known.fonts.erase(known.fonts.begin());
        known.fonts.push_back(font);
        return static_cast<int>(i);
    }
    if (m_contexts.size() >= kMaxContexts)
        Clear();
    m_contexts.push_back({std::move(context), {font}});
    return static_cast<int>(m_contexts.size() - 1);
}

wxSize wxTextExtentCache::Lookup(wxDC& dc, int context, const wxString& text)
{
    Key key{context, text};
    auto found = m_current.find(key);
    if (found != m_current.end())
        return found->second;
    found = m_old.find(key);
    const wxSize extent = found != m_old.end() ? found->second : dc.GetTextExtent(text);
    Remember(std::move(key), extent);
    return extent;
}

void wxTextExtentCache::Remember(Key key, wxSize extent)
{
    if (m_current.size() >= m_capacity)
    {
        m_old.swap(m_current);
        m_current.clear();
    }
    m_current.emplace(std::move(key), extent);
}

wxTextExtentCache::Measurer::Measurer(wxTextExtentCache& cache, wxDC& dc)
    : m_cache(cache), m_dc(dc), m_context(cache.ContextOf(dc)), m_epoch(cache.m_epoch)
{}

wxSize wxTextExtentCache::Measurer::Extent(const wxString& text)
{
    // A context made before the cache was cleared may now name another one.
    if (m_epoch != m_cache.m_epoch)
    {
        m_context = m_cache.ContextOf(m_dc);
        m_epoch = m_cache.m_epoch;
    }
    if (m_context < 0)
        return m_dc.GetTextExtent(text);
    return m_cache.Lookup(m_dc, m_context, text);
}
