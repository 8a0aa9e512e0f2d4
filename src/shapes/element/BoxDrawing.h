// The outline box of the element shapes and their labels.
#pragma once

class wxDC;

// A rectangle, or a rounded one when radius is not 0, at (left, top) of the
// size given; every value is rounded to the device with oglDeviceRound.
void AX_DrawBox(wxDC& dc, double left, double top, double width, double height, double radius);
