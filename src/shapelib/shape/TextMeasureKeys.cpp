// The numbering of text measuring contexts.
#include "shapelib/shape/TextMeasureKeys.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace
{
// More distinct contexts than this means fonts are made anew all the time:
// start afresh rather than grow.
constexpr size_t kMaxContexts = 64;
// Fonts kept per context: enough for the few font objects a program shares.
constexpr size_t kMaxFontsPerContext = 8;

// Window and memory dcs measure on the toolkit's screen or image surface, so
// their extents follow from the recorded context. Printers, graphics-context,
// vector and home-made dcs may measure by rules of their own: never kept.
bool IsKeptKind(const wxDC& dc)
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

wxTextMeasureKeys& wxTextMeasureKeys::Get()
{
    static wxTextMeasureKeys keys;
    return keys;
}

void wxTextMeasureKeys::Clear()
{
    m_contexts.clear();
    m_epoch++;
}

wxTextMeasureKey wxTextMeasureKeys::KeyAt(size_t index) const
{
    return (wxTextMeasureKey(m_epoch) << 32) | (index + 1);
}

wxTextMeasureKey wxTextMeasureKeys::KeyOf(const wxDC& dc)
{
    const wxFont& font = dc.GetFont();
    if (!m_enabled || !font.IsOk() || !IsKeptKind(dc))
        return 0;
    wxTextMeasureContext context = wxTextMeasureContext::OfDC(dc);
    for (size_t i = 0; i < m_contexts.size(); i++)
    {
        const KnownContext& known = m_contexts[i];
        if (!known.context.SameDC(context))
            continue;
        const auto sameData = [&font](const wxFont& f) { return f.GetRefData() == font.GetRefData(); };
        if (std::any_of(known.fonts.begin(), known.fonts.end(), sameData))
            return KeyAt(i);
    }
    // A font object not seen before: compare by what it describes.
    context.fontDesc = font.GetNativeFontInfoDesc();
    context.underlined = font.GetUnderlined();
    context.strikethrough = font.GetStrikethrough();
    return AddContext(std::move(context), font);
}

wxTextMeasureKey wxTextMeasureKeys::AddContext(wxTextMeasureContext context, const wxFont& font)
{
    for (size_t i = 0; i < m_contexts.size(); i++)
    {
        KnownContext& known = m_contexts[i];
        if (!(known.context == context))
            continue;
        if (known.fonts.size() >= kMaxFontsPerContext)
            known.fonts.erase(known.fonts.begin());
        known.fonts.push_back(font);
        return KeyAt(i);
    }
    if (m_contexts.size() >= kMaxContexts)
        Clear();
    m_contexts.push_back({std::move(context), {font}});
    return KeyAt(m_contexts.size() - 1);
}
