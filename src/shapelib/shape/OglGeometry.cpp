// Geometry helpers of the shape library.
#include "shapelib/shape/OglGeometry.h"

#include <algorithm>
#include <cmath>

bool oglRoughlyEqual(double val1, double val2, double tol)
{
    return val1 < val2 + tol && val1 > val2 - tol && val2 < val1 + tol && val2 > val1 - tol;
}

void oglCheckLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                              double* ratio1, double* ratio2)
{
    // Solves A(r) = B(s) with cross products; for A (0, 0)-(2, 0) and B (1, -1)-(1, 1) the
    // denominator is 4 and the numerator 2, so r = 0.5.
    const double denominator = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    const double numerator = (x3 - x1) * (y4 - y3) + (y1 - y3) * (x4 - x3);
    *ratio1 = 1.0;
    *ratio2 = 1.0;
    // A denominator near zero means parallel or degenerate segments, which count as not crossing.
    if (denominator > -0.005 && denominator < 0.005)
        return;
    const double r = numerator / denominator;
    // r must lie strictly between 0 and 1, so a crossing exactly at either end of A counts as
    // none.
    if (!(r > 0.0 && r < 1.0))
        return;
    double s;
    // s comes from B's y span, or from its x span when B is nearly horizontal, so the division
    // never uses a near-zero span; in the example above s = 1 / 2 = 0.5.
    if (y4 - y3 >= 0.005 || y4 - y3 <= -0.005)
        s = ((y2 - y1) * r + y1 - y3) / (y4 - y3);
    else
        s = ((x2 - x1) * r + x1 - x3) / (x4 - x3);
    // s may be 0 but not 1, so a vertex shared by two polygon edges is counted once, by the edge
    // that starts there.
    if (!(s >= 0.0 && s < 1.0))
        return;
    *ratio1 = r;
    *ratio2 = s;
}

void oglFindEndForPolyline(double n, const double* xs, const double* ys, double x1, double y1, double x2, double y2,
                           double* x, double* y)
{
    // Starts at 1.0, the far end, and keeps the smallest ratio, which is the crossing nearest to
    // (x1, y1).
    double minRatio = 1.0;
    auto test = [&](int from, int to) {
        double r1, r2;
        oglCheckLineIntersection(x1, y1, x2, y2, xs[from], ys[from], xs[to], ys[to], &r1, &r2);
        if (r1 < minRatio)
            minRatio = r1;
    };
    int last = -1;
    for (int i = 1; i < n; i++)
    {
        test(i - 1, i);
        last = i;
    }
    // Closes the polygon with an edge from the last vertex back to the first unless they already
    // coincide; with fewer than two vertices nothing is tested and the result is (x2, y2).
    if (last > 0 && (xs[last] != xs[0] || ys[last] != ys[0]))
        test(last, 0);
    *x = x1 + (x2 - x1) * minRatio;
    *y = y1 + (y2 - y1) * minRatio;
}

void oglFindEndForPolyline(const std::vector<wxRealPoint>& points, double x1, double y1, double x2, double y2,
                           double* x, double* y)
{
    std::vector<double> xs, ys;
    xs.reserve(points.size());
    ys.reserve(points.size());
    for (const wxRealPoint& p : points)
    {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    oglFindEndForPolyline(static_cast<double>(points.size()), xs.data(), ys.data(), x1, y1, x2, y2, x, y);
}

void oglFindEndForBox(double width, double height, double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    const double left = x1 - width / 2, right = x1 + width / 2;
    const double top = y1 - height / 2, bottom = y1 + height / 2;
    const double xs[5] = {left, left, right, right, left};
    const double ys[5] = {top, bottom, bottom, top, top};
    // The five corners repeat the first, so the closing edge is not tested twice, and the line
    // runs from the outside point to the centre: for a 10 x 10 box at (0, 0) and the point (20, 0)
    // only the right edge is crossed, at ratio 0.75, giving (5, 0).
    oglFindEndForPolyline(5, xs, ys, x2, y2, x1, y1, x3, y3);
}

void oglFindEndForCircle(double radius, double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    const double d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Coincident points have no direction, so the centre is returned instead of dividing by zero;
    // otherwise radius 5 at (0, 0) towards (6, 8) gives d = 10 and the point (3, 4).
    if (d == 0.0)
    {
        *x3 = x1;
        *y3 = y1;
        return;
    }
    *x3 = x1 + radius * (x2 - x1) / d;
    *y3 = y1 + radius * (y2 - y1) / d;
}

void oglGetArrowPoints(double x1, double y1, double x2, double y2, double length, double width, double* tip_x,
                       double* tip_y, double* side1_x, double* side1_y, double* side2_x, double* side2_y)
{
    double l = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Coincident points get a length floored at 0.01, so the unit vector is zero and all three
    // points collapse onto the tip.
    if (l < 0.01)
        l = 0.01;
    const double i = (x2 - x1) / l, j = (y2 - y1) / l;
    // The base lies length back along the line and the sides go width either way across it: from
    // (0, 0) to (10, 0) with length 4 and width 2 the base is (6, 0) and the sides (6, 2) and (6,
    // -2).
    const double bx = x2 - length * i, by = y2 - length * j;
    *tip_x = x2;
    *tip_y = y2;
    *side1_x = bx - width * j;
    *side1_y = by + width * i;
    *side2_x = bx + width * j;
    *side2_y = by - width * i;
}

void oglFindPolylineCentroid(const std::vector<wxRealPoint>& points, double* x, double* y)
{
    double sx = 0, sy = 0;
    for (const wxRealPoint& p : points)
    {
        sx += p.x;
        sy += p.y;
    }
    // Dividing the zero sums by 1 for no points gives (0, 0) without a division by zero.
    const double n = points.empty() ? 1.0 : static_cast<double>(points.size());
    *x = sx / n;
    *y = sy / n;
}

void oglPointsExtent(const std::vector<wxRealPoint>& points, double* width, double* height, wxRealPoint* mid)
{
    if (points.empty())
    {
        *width = *height = 0.0;
        if (mid)
            *mid = wxRealPoint(0.0, 0.0);
        return;
    }
    // Seeding from the first point, not from zero, keeps a set lying wholly away from the origin
    // from being stretched to include it.
    double left = points.front().x, right = left, top = points.front().y, bottom = top;
    for (const wxRealPoint& p : points)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    *width = right - left;
    *height = bottom - top;
    if (mid)
        *mid = wxRealPoint(left + *width / 2.0, top + *height / 2.0);
}
