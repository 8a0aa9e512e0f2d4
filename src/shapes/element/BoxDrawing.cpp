// The outline box of the element shapes and their labels.
#include "shapes/element/BoxDrawing.h"

#include <wx/dc.h>

void AX_DrawBox(wxDC& dc, double left, double top, double width, double height, double radius)
{
    auto device = [](double v) { return static_cast<wxCoord>(v + 0.5); };
    if (radius != 0.0)
        dc.DrawRoundedRectangle(device(left), device(top), device(width), device(height), radius);
    else
        dc.DrawRectangle(device(left), device(top), device(width), device(height));
}
