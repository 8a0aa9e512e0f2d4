// Plane geometry shared by the model's stereotype icons and the shape library.
#pragma once

// Where the line (x2, y2)-(x3, y3) meets the ellipse centred on (x1, y1) of the
// given width and height. Draws nothing. A line that misses gives (x3, y3)
// (a vertical one the nearest point of the ellipse's extent).
void oglDrawArcToEllipse(double x1, double y1, double width1, double height1, double x2, double y2, double x3,
                         double y3, double* x4, double* y4);
