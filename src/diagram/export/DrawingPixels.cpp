// The pixels a memory dc drew, read straight from its drawing surface.
#include "diagram/export/DrawingPixels.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>

// Gives empty rows, with null data, unless the dc draws through the cairo renderer on an image
// surface of 32-bit pixels. The data then points into that surface's own memory.
AX_DrawingRows AX_RowsOfDrawing(wxMemoryDC& dc)
{
    AX_DrawingRows rows;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return rows;
    // Flushing the context, and later the surface, pushes pending drawing into memory before it is
    // read.
    gc->Flush();
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    cairo_surface_t* surface = cr ? cairo_get_target(cr) : nullptr;
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return rows;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return rows;
    cairo_surface_flush(surface);
    rows.width = cairo_image_surface_get_width(surface);
    rows.height = cairo_image_surface_get_height(surface);
    rows.stride = cairo_image_surface_get_stride(surface);
    rows.data = cairo_image_surface_get_data(surface);
    return rows;
}

void AX_PixelsToRgb(const unsigned char* in, int width, unsigned char* out)
{
    // The export paints on white, so every pixel is opaque.
    for (int x = 0; x < width; x++)
    {
        uint32_t pixel = 0;
        // memcpy reads the pixel as a native-endian word with no alignment demand, so the shifts
        // pick red, green and blue whatever the byte order: 0xFF336699 gives 0x33, 0x66, 0x99.
        memcpy(&pixel, in + 4 * static_cast<size_t>(x), sizeof pixel);
        *out++ = static_cast<unsigned char>(pixel >> 16);
        *out++ = static_cast<unsigned char>(pixel >> 8);
        *out++ = static_cast<unsigned char>(pixel);
    }
}

wxImage AX_ImageOfDrawing(wxMemoryDC& dc)
{
    const AX_DrawingRows rows = AX_RowsOfDrawing(dc);
    wxImage image;
    // The image is not cleared, since every row is overwritten.
    if (!rows.data || rows.width <= 0 || rows.height <= 0 || !image.Create(rows.width, rows.height, false))
        return wxImage();
    // Source rows step by the surface's stride, which may exceed 4 bytes a pixel; target rows step
    // by exactly 3 bytes a pixel.
    for (int y = 0; y < rows.height; y++)
        AX_PixelsToRgb(rows.data + static_cast<size_t>(y) * rows.stride, rows.width,
                       image.GetData() + static_cast<size_t>(y) * rows.width * 3);
    return image;
}
