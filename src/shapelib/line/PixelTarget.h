// The pixels behind a dc that draws through cairo into an image, for writing coverage straight into them.
#pragma once

#include <cstdint>
#include <vector>

class wxDC;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// The 32-bit pixels of a cairo image surface that a dc draws into, reachable
// while the dc maps logical units to pixels one to one with a move by whole
// pixels (as a memory dc's bitmap at scale 1), draws with the over operator
// and clips to rectangles. IsOk is false otherwise, and the caller draws
// through the dc instead. The surface is flushed when this is made and
// marked dirty when it goes.
class wxPixelTarget
{
public:
    // A device rectangle; right and bottom are excluded.
    struct Box
    {
        int left, top, right, bottom;
    };

    explicit wxPixelTarget(wxDC& dc);
    ~wxPixelTarget();
    wxPixelTarget(const wxPixelTarget&) = delete;
    wxPixelTarget& operator=(const wxPixelTarget&) = delete;

    bool IsOk() const { return m_data != nullptr; }
    cairo_t* GetContext() const { return m_cr; }
    // Logical x + GetOffsetX() is the pixel column; the same for y.
    int GetOffsetX() const { return m_offsetX; }
    int GetOffsetY() const { return m_offsetY; }
    // Where drawing shows: the dc's clip within the surface, never empty boxes.
    const std::vector<Box>& GetClip() const { return m_clip; }
    // Hands the pixels to cairo to draw through the context, and takes them
    // back (no row may be used in between).
    void Hand() const;
    void Take() const;
    uint32_t* Row(int y) const
    {
        return reinterpret_cast<uint32_t*>(m_data + static_cast<std::ptrdiff_t>(y) * m_stride);
    }

    // An opaque colour laid over a pixel with a coverage of 0..255, rounded
    // as cairo rounds it.
    static uint32_t Over(uint32_t colour, unsigned coverage, uint32_t pixel)
    {
        return Add(Mul(colour, coverage), Mul(pixel, 255 - coverage)) |
               Add(Mul(colour >> 8, coverage), Mul(pixel >> 8, 255 - coverage)) << 8;
    }

private:
    // Two 8-bit channels (bits 0-7 and 16-23) times a / 255.
    static uint32_t Mul(uint32_t x, unsigned a)
    {
        const uint32_t t = (x & 0xff00ff) * a + 0x7f007f;
        return ((t + ((t >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    }
    static uint32_t Add(uint32_t x, uint32_t y)
    {
        const uint32_t t = x + y;
        return (t | (0x10000100 - ((t >> 8) & 0xff00ff))) & 0xff00ff;
    }

    cairo_t* m_cr = nullptr;
    cairo_surface_t* m_surface = nullptr;
    unsigned char* m_data = nullptr;
    int m_stride = 0;
    int m_offsetX = 0, m_offsetY = 0;
    std::vector<Box> m_clip;
};
