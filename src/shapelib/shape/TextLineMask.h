// The coverage of one laid-out text line kept as an 8-bit picture, so that a
// paint draws the line's colour through it instead of compositing each glyph.
// Kept packed (runs of blank pixels left out) and unpacked to draw.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class wxTextGlyphLine;
typedef struct _cairo cairo_t;

// A line's coverage as cairo makes it on an image surface at an integer
// origin with no scaling: drawing the source through it there gives the very
// pixels the line's glyphs give.
class wxTextLineMask
{
public:
    // The coverage of line (shaped for an unscaled image surface) whose ink
    // lies in the given pixels about its top left; null where that cannot
    // stand for the line: glyphs whose colour channels differ (sub-pixel or
    // colour glyphs).
    static std::unique_ptr<wxTextLineMask> Make(const wxTextGlyphLine& line, int inkX, int inkY, int inkWidth,
                                                int inkHeight);

    // A line's picture with its line's top left relative to the first's.
    struct Placed
    {
        const wxTextLineMask* mask;
        int dx, dy;
    };
    // Draws cr's source through the pictures of several lines at once, the
    // first line's top left at (x, y), each as Draw draws it;
    // false, having drawn nothing, where two pictures share a pixel.
    static bool DrawAll(const std::vector<Placed>& lines, cairo_t* cr, int x, int y,
                        std::vector<unsigned char>& scratch);

    ~wxTextLineMask();
    wxTextLineMask(const wxTextLineMask&) = delete;
    wxTextLineMask& operator=(const wxTextLineMask&) = delete;

    // Draws cr's source through the coverage with the line's top left at
    // (x, y), unpacking it into scratch (the caller's, reused from draw to
    // draw). cr must map user space to its image target by an integer
    // translation alone.
    void Draw(cairo_t* cr, int x, int y, std::vector<unsigned char>& scratch) const;
    // The memory the picture takes.
    size_t GetBytes() const;

private:
    struct Area
    {
        int x, y, width, height;
    };
    // The areas of the inked lines' pictures relative to the first line's
    // top left, and the area holding them all; false where two share a pixel.
    static bool Arrange(const std::vector<Placed>& lines, std::vector<Area>& boxes, Area& all);
    // Unpacks the inked lines' pictures arranged so into out (all's size,
    // rows stride bytes apart).
    static void UnpackAll(const std::vector<Placed>& lines, const std::vector<Area>& boxes, const Area& all,
                          unsigned char* out, int stride);
    // Clears scratch for a picture of width x height and gives its stride.
    static int ClearScratch(std::vector<unsigned char>& scratch, int width, int height);
    // Draws cr's source through scratch's picture of width x height placed at (x, y).
    static void DrawScratch(cairo_t* cr, std::vector<unsigned char>& scratch, int stride, int x, int y, int width,
                            int height);

    wxTextLineMask(const unsigned char* pixels, int stride, int left, int top, int width, int height);
    // Writes the coverage into out, rows stride bytes apart; leaves blank
    // pixels as out has them.
    void Unpack(unsigned char* out, int stride) const;

    // Each row as runs: blank pixels to skip and inked ones to copy, each a
    // count (7 bits a byte, low first), the inked ones' values after theirs.
    std::vector<unsigned char> m_packed; // empty for a line without ink
    int m_left = 0, m_top = 0;           // the picture's place relative to the line's top left
    int m_width = 0, m_height = 0;
};
