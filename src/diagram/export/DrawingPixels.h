// The pixels a memory dc drew, read straight from its drawing surface.
#pragma once

#include <wx/image.h>

class wxMemoryDC;

// The rows of the cairo image surface a memory dc draws on: 32-bit
// native-endian pixels, red, green and blue in the low three bytes.
struct AX_DrawingRows
{
    const unsigned char* data = nullptr; // null when the dc draws elsewhere
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The surface is flushed first, so the rows hold everything drawn so far.
AX_DrawingRows AX_RowsOfDrawing(wxMemoryDC& dc);
// One row of width such pixels as opaque RGB (3 bytes a pixel) into out.
void AX_PixelsToRgb(const unsigned char* in, int width, unsigned char* out);
// The picture dc drew on its selected bitmap as an RGB image, without the
// toolkit's intermediate copies. An invalid image when the dc draws
// elsewhere (the caller then converts the bitmap itself) or the image
// cannot be allocated.
wxImage AX_ImageOfDrawing(wxMemoryDC& dc);
