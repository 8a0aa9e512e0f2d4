// AX_PngStream: a PNG written row by row to an open file through libpng, so that no whole picture is held in memory.
#pragma once

#include <cstdio>
#include <vector>

struct png_struct_def;
struct png_info_def;

// Opaque RGB rows, top to bottom; Finish ends the file. Any failure of
// libpng or of a write makes every later call fail; the file is not closed.
class AX_PngStream
{
public:
    AX_PngStream(FILE* file, int width, int height);
    ~AX_PngStream();
    AX_PngStream(const AX_PngStream&) = delete;
    AX_PngStream& operator=(const AX_PngStream&) = delete;

    // Writes count rows of 32-bit native-endian pixels (red, green, blue in
    // the low three bytes, as cairo keeps them), stride bytes apart.
    bool WritePixelRows(const unsigned char* rows, int count, int stride);
    bool Finish();

private:
    png_struct_def* m_png = nullptr;
    png_info_def* m_info = nullptr;
    std::vector<unsigned char> m_row;
    int m_width;
    bool m_ok = false;
};
