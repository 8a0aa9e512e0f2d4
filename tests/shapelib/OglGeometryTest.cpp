// Geometry helpers of the shape library: intersections, ends on boxes,
// circles, polygons and ellipses, arrowheads and colour text.
#include "shapelib/OglGeometry.h"
#include "shapelib/OglGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(OglGeometry, RoughlyEqualIsStrict)
{
    EXPECT_FALSE(oglRoughlyEqual(1.0, 1.5, 0.5));
    EXPECT_TRUE(oglRoughlyEqual(1.0, 1.25, 0.5));
}
