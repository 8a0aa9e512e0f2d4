// The outline box of the element shapes and their labels.
#include "shapes/element/BoxDrawing.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include <wx/dc.h>

void AX_DrawBox(wxDC& dc, double left, double top, double width, double height, double radius)
{
    const wxCoord x = oglDeviceRound(left), y = oglDeviceRound(top);
    const wxCoord w = oglDeviceRound(width), h = oglDeviceRound(height);
    if (radius != 0.0)
        dc.DrawRoundedRectangle(x, y, w, h, radius);
    else
        dc.DrawRectangle(x, y, w, h);
}
