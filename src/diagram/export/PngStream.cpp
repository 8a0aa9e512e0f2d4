// AX_PngStream: a PNG written row by row to an open file through libpng, so that no whole picture is held in memory.
#include "diagram/export/PngStream.h"

#include "diagram/export/DrawingPixels.h"

#include <png.h>

#include <csetjmp>

// libpng reports errors by a long jump back to the setjmp of the calling
// function: each function below that calls it keeps only plain values in
// its frame.
namespace
{
bool StartPng(png_structp png, png_infop info, FILE* file, int width, int height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Diagrams are mostly plain background: the fastest settings compress
    // them well.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    return true;
}

bool WritePngRow(png_structp png, unsigned char* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_row(png, row);
    return true;
}

bool EndPng(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}
} // namespace

AX_PngStream::AX_PngStream(FILE* file, int width, int height)
    : m_row(static_cast<size_t>(width > 0 ? width : 0) * 3), m_width(width)
{
    m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    m_info = m_png ? png_create_info_struct(m_png) : nullptr;
    m_ok = m_info && width > 0 && height > 0 && StartPng(m_png, m_info, file, width, height);
}

AX_PngStream::~AX_PngStream()
{
    if (m_png)
        png_destroy_write_struct(&m_png, m_info ? &m_info : nullptr);
}

bool AX_PngStream::WritePixelRows(const unsigned char* rows, int count, int stride)
{
    for (int y = 0; m_ok && y < count; y++)
    {
        AX_PixelsToRgb(rows + static_cast<size_t>(y) * stride, m_width, m_row.data());
        m_ok = WritePngRow(m_png, m_row.data());
    }
    return m_ok;
}

bool AX_PngStream::Finish()
{
    m_ok = m_ok && EndPng(m_png, m_info);
    return m_ok;
}
