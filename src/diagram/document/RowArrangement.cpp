// AX_ArrangeInRows: the row layout of imported shapes and the choice of its row width.
#include "diagram/document/RowArrangement.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kGap = 30.0;
// The row width of a small arrangement.
constexpr double kNarrowestRow = 500.0;
// How many times taller than wide narrow rows may make the arrangement, and
// about how tall widened rows leave it: rows stay as narrow as they may, so
// that most lines between the shapes stay steep (level ones cost the
// crossing search more).
constexpr double kTallest = 2.0;
// Rounds of widening, each one pass over the boxes; the first lands close.
constexpr int kWideningRounds = 4;
// How far from kTallest a widened arrangement may stay.
constexpr double kCloseEnough = 1.1;

struct Extent
{
    double width = 0, height = 0;
};

// Lays the boxes out in rows no wider than rowWidth; centres, when given,
// receive their centres. Gives the extent from the origin.
Extent LayRows(const std::vector<wxRealPoint>& sizes, double rowWidth, std::vector<wxRealPoint>* centres)
{
    double x = kGap, y = kGap, rowTop = kGap;
    long rowHeight = 0;
    Extent extent;
    for (const wxRealPoint& size : sizes)
    {
        if (centres)
            centres->emplace_back(x + size.x / 2.0, y + size.y / 2.0);
        extent.width = std::max(extent.width, x + size.x);
        extent.height = std::max(extent.height, y + size.y);
        rowHeight = std::max(rowHeight, static_cast<long>(size.y));
        x = static_cast<long>(x + size.x + kGap);
        if (x > rowWidth)
        {
            rowTop += rowHeight + kGap;
            rowHeight = 0;
            x = kGap;
            y = rowTop + kGap;
        }
    }
    return extent;
}

// The row width: the narrowest unless that makes a tower; then about the
// width at which the rows stand twice as high as wide. The height of rows
// falls about as the row width grows, so each round scales the width by the
// root of how much taller than that the arrangement is.
double RowWidth(const std::vector<wxRealPoint>& sizes)
{
    Extent extent = LayRows(sizes, kNarrowestRow, nullptr);
    if (extent.height <= kTallest * extent.width)
        return kNarrowestRow;
    double rowWidth = kNarrowestRow;
    for (int round = 0; round < kWideningRounds; ++round)
    {
        const double tallness = extent.height / std::max(extent.width, 1.0) / kTallest;
        if (tallness <= kCloseEnough && tallness >= 1.0 / kCloseEnough)
            break;
        rowWidth = std::max(kNarrowestRow, rowWidth * std::sqrt(tallness));
        extent = LayRows(sizes, rowWidth, nullptr);
    }
    return rowWidth;
}
} // namespace

std::vector<wxRealPoint> AX_ArrangeInRows(const std::vector<wxRealPoint>& sizes)
{
    std::vector<wxRealPoint> centres;
    centres.reserve(sizes.size());
    LayRows(sizes, RowWidth(sizes), &centres);
    return centres;
}
