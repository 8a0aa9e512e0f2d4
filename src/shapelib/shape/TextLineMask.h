// The coverage of one laid-out text line kept as an 8-bit picture, so that a
// paint draws the line's colour through it instead of compositing each glyph.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

// A line's coverage as cairo makes it on an image surface at an integer
// origin with no scaling: drawing the source through it there gives the very
// pixels pango_cairo_show_layout gives.
class wxTextLineMask
{
public:
    // The coverage of layout (one line, shaped for an unscaled image
    // surface); null where that cannot stand for the line: glyphs pango draws
    // as boxes or lines (missing glyphs, underline, strike-through) and glyphs
    // whose colour channels differ (sub-pixel or colour glyphs).
    static std::unique_ptr<wxTextLineMask> Make(PangoLayout* layout);

    // A line's picture with its line's top left relative to the first's.
    struct Placed
    {
        const wxTextLineMask* mask;
        int dx, dy;
    };
    // The pictures of several lines in one, drawn with the first line's top
    // left at the given point; null where two lines' pictures share a pixel
    // (drawn one by one, such pixels blend twice).
    static std::unique_ptr<wxTextLineMask> Combine(const std::vector<Placed>& lines);

    ~wxTextLineMask();
    wxTextLineMask(const wxTextLineMask&) = delete;
    wxTextLineMask& operator=(const wxTextLineMask&) = delete;

    // Draws cr's source through the coverage with the line's top left at
    // (x, y). cr must map user space to its image target by an integer
    // translation alone.
    void Draw(cairo_t* cr, int x, int y) const;
    // The memory the picture takes.
    size_t GetBytes() const;

private:
    wxTextLineMask(cairo_surface_t* surface, int left, int top);

    cairo_surface_t* m_surface; // null for a line without ink
    cairo_pattern_t* m_pattern; // m_surface's, placed anew at each draw
    int m_left, m_top;          // the picture's place relative to the line's top left
};
