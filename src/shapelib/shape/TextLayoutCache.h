// Single text lines drawn through Pango layouts kept between paints, so a text
// is shaped once and not at every paint.
#pragma once

#include <wx/defs.h>

#include <cstddef>
#include <memory>

class wxDC;
class wxRect;
class wxString;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

// Keeps one Pango layout per (font, text) drawn on cairo-backed dcs. Library
// wide, for the GUI thread only; at most kCapacity layouts are kept (when
// full, the memory starts afresh).
class wxTextLayoutCache
{
public:
    static constexpr size_t kCapacity = 20000;

    static wxTextLayoutCache& Get();

    // Draws text with its top left at (x, y) as dc.DrawText does, and grows
    // the dc's bounding box alike. False, having drawn nothing, where the dc
    // does not draw through cairo or the text needs what only DrawText does
    // (an opaque text background, a logical function, several lines).
    bool Draw(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);
    // Whether Draw can draw text at (x, y) and every pixel it draws lies
    // within box, so that no clipping to box is needed.
    bool InkWithin(wxDC& dc, const wxString& text, wxCoord x, wxCoord y, const wxRect& box);
    // Drops every layout (the library's clean-up).
    void Clear();
    size_t GetCount() const;

    ~wxTextLayoutCache();
    wxTextLayoutCache(const wxTextLayoutCache&) = delete;
    wxTextLayoutCache& operator=(const wxTextLayoutCache&) = delete;

private:
    wxTextLayoutCache();
    PangoLayout* LayoutOf(wxDC& dc, const wxString& text, cairo_t** cr);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Draws one line of text: through the cache where it can, else dc.DrawText.
void oglDrawText(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);
