// A bounded, library-wide memory of text extents per measuring context (kind of
// dc, scale and font), so that unchanged texts are measured once.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

class wxClassInfo;
class wxDC;

// What a dc's text extent depends on besides the text: the kind of dc (and so
// of its drawing surface), its scales and its font. The dc's reported PPI is
// left out: window and memory dcs lay text out through the toolkit's one font
// map whatever monitor they show on (a monitor's pixel density enters through
// the content scale), and asking a window dc for it costs more than measuring.
struct wxTextMeasureContext
{
    const wxClassInfo* dcClass = nullptr;
    double userScaleX = 1.0, userScaleY = 1.0;
    double logicalScaleX = 1.0, logicalScaleY = 1.0;
    double contentScale = 1.0;
    wxString fontDesc; // the toolkit's full description: face, size, style, weight, ...
    bool underlined = false;
    bool strikethrough = false;

    // The dc's part; the font fields stay empty.
    static wxTextMeasureContext OfDC(const wxDC& dc);
    bool SameDC(const wxTextMeasureContext& other) const;
    bool operator==(const wxTextMeasureContext& other) const;
};

class wxTextExtentCache
{
public:
    // Each of two generations holds up to capacity extents: a full current
    // generation becomes the old one, so at most 2 x capacity are kept and
    // the texts in use stay. The default holds one lay-out of 1,000 classes
    // of twenty member lines each (21,000 texts) in one generation; an
    // extent of a 20 to 40 character text takes about 0.2 to 0.3 KB, so the
    // cache takes about 10 to 15 MB at worst.
    explicit wxTextExtentCache(size_t capacity = 24576);

    // Measures texts with one dc in the state it has when the measurer is made:
    // the dc's font and scale must not change while the measurer is used.
    class Measurer
    {
    public:
        Measurer(wxTextExtentCache& cache, wxDC& dc);
        // What wxDC::GetTextExtent gives for text.
        wxSize Extent(const wxString& text);

    private:
        wxTextExtentCache& m_cache;
        wxDC& m_dc;
        int m_context;
        unsigned m_epoch;
    };

    // Lets a generation hold at least texts extents (up to kMaxCapacity), so
    // that a pass measuring that many texts finds them all at the next pass
    // instead of evicting its own; never shrinks.
    void Reserve(size_t texts);
    size_t GetCapacity() const { return m_capacity; }
    // The most a generation is let hold: about 250 MB of extents.
    static constexpr size_t kMaxCapacity = size_t(1) << 20;

    // Forgets every extent and context.
    void Clear();
    // Off: every extent is measured (to compare results with and without).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    size_t GetCount() const { return m_current.size() + m_old.size(); }

    // The cache that the text formatting uses.
    static wxTextExtentCache& Get();

private:
    struct Key
    {
        int context;
        wxString text;
        bool operator==(const Key& other) const { return context == other.context && text == other.text; }
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    using Extents = std::unordered_map<Key, wxSize, KeyHash>;

    // A context seen and the fonts seen in it. Holding the fonts keeps their
    // data alive, so a font sharing that data is the same font.
    struct KnownContext
    {
        wxTextMeasureContext context;
        std::vector<wxFont> fonts;
    };

    // The id of the dc's current context; -1 for a dc that is always measured.
    int ContextOf(const wxDC& dc);
    int AddContext(wxTextMeasureContext context, const wxFont& font);
    wxSize Lookup(wxDC& dc, int context, const wxString& text);
    void Remember(Key key, wxSize extent);

    size_t m_capacity;
    bool m_enabled = true;
    unsigned m_epoch = 0; // grows with every Clear, so old context ids are not trusted
    std::vector<KnownContext> m_contexts;
    Extents m_current;
    Extents m_old;
};
