// Numbers for the measuring contexts of text (kind of dc, scale and font), so
// that a text measured once keeps its extent for as long as its context stays.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxClassInfo;
class wxDC;

// A measuring context as a number: texts measured under equal numbers have
// equal extents. 0 stands for a dc whose extents are never kept.
using wxTextMeasureKey = uint64_t;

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

// The library-wide numbering of the contexts seen (a few: one per font and
// zoom in use). Numbers are never reused: when too many contexts have been
// seen the numbering starts afresh with numbers not given before, so an
// extent kept under an old number is measured again.
class wxTextMeasureKeys
{
public:
    // The number of the dc's current context (its font and scale as they
    // are now); 0 for printers, graphics-context, vector and home-made dcs,
    // which may measure by rules of their own.
    wxTextMeasureKey KeyOf(const wxDC& dc);
    // Forgets every context: no number given so far is given again.
    void Clear();
    // Off: every dc gets 0, so every text is measured (to compare with).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    static wxTextMeasureKeys& Get();

private:
    // A context seen and the fonts seen in it. Holding the fonts keeps their
    // data alive, so a font sharing that data is the same font.
    struct KnownContext
    {
        wxTextMeasureContext context;
        std::vector<wxFont> fonts;
    };

    wxTextMeasureKey KeyAt(size_t index) const;
    wxTextMeasureKey AddContext(wxTextMeasureContext context, const wxFont& font);

    bool m_enabled = true;
    uint32_t m_epoch = 1; // grows with every Clear, so old numbers are never given again
    std::vector<KnownContext> m_contexts;
};
