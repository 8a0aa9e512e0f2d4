// The rows an import's shapes are placed in: the small examples where they always were, large imports no tower.
#include "diagram/document/RowArrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
struct Spread
{
    double width = 0, height = 0;
};

// How far the boxes reach from the origin, and that none overlaps the next in its row or starts left of the gap.
Spread SpreadOf(const std::vector<wxRealPoint>& sizes, const std::vector<wxRealPoint>& centres)
{
    Spread spread;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        const double left = centres[i].x - sizes[i].x / 2, top = centres[i].y - sizes[i].y / 2;
        EXPECT_GE(left, 30.0) << i;
        EXPECT_GE(top, 30.0) << i;
        if (i > 0 && centres[i].y == centres[i - 1].y && sizes[i].y == sizes[i - 1].y)
        {
            EXPECT_GE(left, centres[i - 1].x + sizes[i - 1].x / 2 + 30.0) << i;
        }
        spread.width = std::max(spread.width, left + sizes[i].x);
        spread.height = std::max(spread.height, top + sizes[i].y);
    }
    return spread;
}
} // namespace

// Rows of 500 while they stay less than twice as tall as wide: the five
// boxes of the diagram's own example, and a handful of classes.
TEST(RowArrangementTest, SmallArrangementsKeepRowsOf500)
{
    const std::vector<wxRealPoint> five(5, wxRealPoint(100, 50));
    const std::vector<wxRealPoint> expected{{80, 55}, {210, 55}, {340, 55}, {470, 55}, {80, 165}};
    EXPECT_EQ(AX_ArrangeInRows(five), expected);

    // Twelve classes of 150 x 100 stack four rows of three: 540 wide, 550 high.
    const std::vector<wxRealPoint> twelve(12, wxRealPoint(150, 100));
    const std::vector<wxRealPoint> centres = AX_ArrangeInRows(twelve);
    EXPECT_EQ(centres[2], wxRealPoint(465, 80));
    EXPECT_EQ(centres[3], wxRealPoint(105, 240));
    EXPECT_EQ(centres[11], wxRealPoint(465, 500));
    EXPECT_EQ(AX_ArrangeInRows({}), std::vector<wxRealPoint>());
}

// Where rows of 500 would stand the boxes in a tower (the 300 small classes
// that made a strip 756 wide and 14,100 high, the 4,000 classes of ten
// members wider than a row that made one column), the rows widen until the
// whole is about twice as high as wide.
TEST(RowArrangementTest, LargeArrangementsAreNoTower)
{
    struct Case
    {
        const char* name;
        std::vector<wxRealPoint> sizes;
    };
    std::vector<wxRealPoint> mixed;
    for (int i = 0; i < 2000; ++i)
        mixed.emplace_back(80 + (i * 37) % 300, 40 + (i * 53) % 260);
    const Case cases[] = {{"300 small classes", std::vector<wxRealPoint>(300, wxRealPoint(226, 60))},
                          {"4000 wide classes", std::vector<wxRealPoint>(4000, wxRealPoint(480, 200))},
                          {"2000 mixed classes", mixed},
                          {"20001 plain classes", std::vector<wxRealPoint>(20001, wxRealPoint(110, 70))}};
    for (const Case& c : cases)
    {
        const Spread spread = SpreadOf(c.sizes, AX_ArrangeInRows(c.sizes));
        const double tallness = spread.height / spread.width;
        EXPECT_LE(tallness, 2.3) << c.name << ": " << spread.width << " x " << spread.height;
        EXPECT_GE(tallness, 1.5) << c.name << ": " << spread.width << " x " << spread.height;
    }
}
