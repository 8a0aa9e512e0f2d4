// Plane geometry shared by the model's stereotype icons and the shape library.
#include "model/support/Geometry.h"

#include <algorithm>
#include <cmath>

void oglDrawArcToEllipse(double x1, double y1, double width1, double height1, double x2, double y2, double x3,
                         double y3, double* x4, double* y4)
{
    const double a = width1 / 2.0, b = height1 / 2.0;
    if (std::fabs(x2 - x3) < 0.05)
    {
        *x4 = x2;
        // A vertical line outside the ellipse has no crossing: take the
        // ellipse's top or bottom (radicand clamped at 0) rather than NaN.
        const double radicand = a == 0.0 ? 0.0 : b * b - (x2 - x1) * (x2 - x1) * b * b / (a * a);
        const double t = std::sqrt(std::max(0.0, radicand));
        *y4 = y3 > y2 ? y1 - t : y1 + t;
        return;
    }
    if (a == 0.0 || b == 0.0)
    {
        *x4 = x3;
        *y4 = y3;
        return;
    }
    const double m = (y3 - y2) / (x3 - x2);
    const double e = 2 * (y3 - y2) * (y2 - y1) / (b * b * (x3 - x2));
    const double f = e - 2 * x1 / (a * a) - 2 * x2 * m * m / (b * b);
    const double g = m * m / (b * b) + 1 / (a * a);
    const double h = x1 * x1 / (a * a) + x2 * x2 * m * m / (b * b) - x2 * e + (y2 - y1) * (y2 - y1) / (b * b) - 1;
    const double disc = f * f - 4 * g * h;
    if (disc < 0)
    {
        *x4 = x3;
        *y4 = y3;
        return;
    }
    const double root = std::sqrt(disc);
    *x4 = x2 >= x1 ? (-f + root) / (2 * g) : (-f - root) / (2 * g);
    *y4 = y2 + m * (*x4 - x2);
}
