// Segment geometry and dashed lines.
#include "shapelib/shape/ShapeHelpers.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

void AX_GetPointOnLine(double x1, double y1, double x2, double y2, double distance, double* x, double* y)
{
    double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (length < 0.01)
        length = 0.01;
    *x = x2 - distance * (x2 - x1) / length;
    *y = y2 - distance * (y2 - y1) / length;
}

bool AX_HitTestSegment(const wxRealPoint* a, const wxRealPoint* b, double x, double y, double tolerance)
{
    if (!a || !b)
        return false;
    const double d = std::sqrt((a->x - x) * (a->x - x) + (a->y - y) * (a->y - y));
    double qx = 0, qy = 0;
    AX_GetPointOnLine(b->x, b->y, a->x, a->y, d, &qx, &qy);
    auto within = [](double v, double e1, double e2) { return v >= std::min(e1, e2) && v <= std::max(e1, e2); };
    if (std::fabs(a->x - x) > tolerance && !within(x, a->x, b->x))
        return false;
    if (std::fabs(a->y - y) > tolerance && !within(y, a->y, b->y))
        return false;
    return oglRoughlyEqual(qx, x, tolerance) && oglRoughlyEqual(qy, y, tolerance);
}

namespace
{
// The range of distances from (x2, y2) towards (x1, y1), up to maxDistance,
// that lies inside the dc's clipping box widened by a margin; false when none.
// Without clipping the whole range is inside.
bool VisibleRange(wxDC& dc, double x1, double y1, double x2, double y2, double maxDistance, double* from, double* to)
{
    *from = 0.0;
    *to = maxDistance;
    wxCoord cx = 0, cy = 0, cw = 0, ch = 0;
    dc.GetClippingBox(&cx, &cy, &cw, &ch);
    if (cw <= 0 || ch <= 0)
        return true;
    double length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (length < 0.01)
        length = 0.01;
    const double dx = (x1 - x2) / length, dy = (y1 - y2) / length;
    const double margin = 2.0;
    // Clip the ray x2 + d * dx against each side (Liang-Barsky).
    auto clip = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0)
            *from = std::max(*from, r);
        else
            *to = std::min(*to, r);
        return true;
    };
    const bool inside = clip(-dx, x2 - (cx - margin)) && clip(dx, (cx + cw + margin) - x2) &&
                        clip(-dy, y2 - (cy - margin)) && clip(dy, (cy + ch + margin) - y2);
    return inside && *from <= *to;
}
} // namespace

void AX_DrawDashedLine(wxDC& dc, int x1, int y1, int x2, int y2)
{
    const wxPen& current = dc.GetPen();
    const wxColour colour = current.IsOk() ? current.GetColour() : wxColour();
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    const double n = std::trunc(std::sqrt(double(x2 - x1) * (x2 - x1) + double(y2 - y1) * (y2 - y1)));
    // Step k reaches distance 4k; the walk stops after the first step at or
    // beyond n, and every third step (k = 2, 5, 8, ...) draws a dash from the
    // step before it.
    const long lastStep = std::max(1L, static_cast<long>(std::ceil(n / 4.0)));
    double from = 0, to = 0;
    if (!VisibleRange(dc, x1, y1, x2, y2, 4.0 * lastStep, &from, &to))
        return;
    // Only the dashes that meet the visible range: a long line drawn into a
    // small clipping box costs no more than the box.
    long k = std::max(2L, static_cast<long>(std::floor(from / 4.0)));
    k += (2 - k % 3 + 3) % 3;
    for (; k <= lastStep && 4.0 * (k - 1) <= to; k += 3)
    {
        double ax = 0, ay = 0, bx = 0, by = 0;
        AX_GetPointOnLine(x1, y1, x2, y2, 4.0 * (k - 1), &ax, &ay);
        AX_GetPointOnLine(x1, y1, x2, y2, 4.0 * k, &bx, &by);
        dc.DrawLine(oglDeviceTruncate(ax), oglDeviceTruncate(ay), oglDeviceTruncate(bx), oglDeviceTruncate(by));
    }
}

int AX_DrawDashedPolyline(wxDC& dc, int n, const wxPoint* points)
{
    if (n < 2 || !points)
        return 0;
    for (int i = 0; i + 1 < n; i++)
        AX_DrawDashedLine(dc, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    return n - 1;
}
