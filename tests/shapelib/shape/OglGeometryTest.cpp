// Geometry helpers of the shape library: intersections, ends on boxes,
// circles, polygons and ellipses, arrowheads, colour text and font numbers.
#include "shapelib/shape/OglColours.h"
#include "shapelib/shape/OglCreation.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglIds.h"
#include "shapelib/shape/ShapeHelpers.h"

#include "model/support/Prompt.h"
#include "support/TestPrompt.h"

#include <gtest/gtest.h>

#include <wx/font.h>

#include <cmath>

TEST(OglGeometry, RoughlyEqualIsStrict)
{
    // A difference equal to the tolerance, 0.5, does not count as equal; 0.25 does.
    EXPECT_FALSE(oglRoughlyEqual(1.0, 1.5, 0.5));
    EXPECT_TRUE(oglRoughlyEqual(1.0, 1.25, 0.5));
}

TEST(OglGeometry, LineIntersectionRatios)
{
    struct Case
    {
        double x1, y1, x2, y2, x3, y3, x4, y4, r1, r2;
    };
    // Each row gives segment A, segment B and the ratios along each where they meet; 1.0 for both
    // means no meeting.
    const Case cases[] = {
        {0, 0, 10, 0, 5, -5, 5, 5, 0.5, 0.5},   // crossing in the middles
        {0, 0, 10, 0, 0, 5, 10, 5, 1.0, 1.0},   // parallel
        {0, 0, 10, 0, 10, -5, 10, 5, 1.0, 1.0}, // touches A's end (r = 1)
        {0, 0, 10, 0, 0, -5, 0, 5, 1.0, 1.0},   // touches A's start (r = 0)
        {0, 0, 10, 0, 5, 0, 5, 5, 0.5, 0.0},    // B starts on A (s = 0 counts)
        {0, 0, 10, 0, 5, 5, 5, 0, 1.0, 1.0},    // B ends on A (s = 1 does not)
        {0, 0, 10, 0, 5, 1, 5, 5, 1.0, 1.0},    // B misses A
    };
    for (const Case& c : cases)
    {
        double r1 = 0, r2 = 0;
        oglCheckLineIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &r1, &r2);
        EXPECT_DOUBLE_EQ(r1, c.r1) << c.x3 << "," << c.y3 << " " << c.x4 << "," << c.y4;
        EXPECT_DOUBLE_EQ(r2, c.r2) << c.x3 << "," << c.y3 << " " << c.x4 << "," << c.y4;
    }
}

TEST(OglGeometry, EndsOnBoxCircleAndPolygon)
{
    double x = 0, y = 0;
    // Lines aimed at the centre of a 40 by 20 box from below and from the right end on its edges
    // at y = 10 and x = 20.
    oglFindEndForBox(40, 20, 0, 0, 0, 100, &x, &y);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
    oglFindEndForBox(40, 20, 0, 0, 100, 0, &x, &y);
    EXPECT_NEAR(x, 20, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    // Radius 10 round (5, 5): a second point equal to the centre gives no direction, and the
    // centre comes back; from (0, -30) towards (0, 0) the end is 10 above the centre.
    oglFindEndForCircle(10, 5, 5, 5, 5, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    oglFindEndForCircle(10, 0, 0, 0, -30, &x, &y);
    EXPECT_NEAR(y, -10, 1e-9);

    const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    // A segment clear of the 10 by 10 square returns its second point, (30, 30).
    oglFindEndForPolyline(4, xs, ys, 20, 20, 30, 30, &x, &y); // misses
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 30);
    oglFindEndForPolyline(4, xs, ys, 5, 50, 5, 5, &x, &y); // crosses the closing edge y = 10
    EXPECT_NEAR(y, 10, 1e-9);
}

TEST(OglGeometry, ArrowPoints)
{
    double tx, ty, s1x, s1y, s2x, s2y;
    // From (0, 0) to (100, 0) with length 10 and width 4, the tip is the end point and the two
    // sides sit 10 back and 4 either side.
    oglGetArrowPoints(0, 0, 100, 0, 10, 4, &tx, &ty, &s1x, &s1y, &s2x, &s2y);
    EXPECT_EQ(tx, 100);
    EXPECT_EQ(ty, 0);
    EXPECT_NEAR(s1x, 90, 1e-9);
    EXPECT_NEAR(s1y, 4, 1e-9);
    EXPECT_NEAR(s2x, 90, 1e-9);
    EXPECT_NEAR(s2y, -4, 1e-9);
    // A zero-length line has no direction, yet the side points stay finite.
    oglGetArrowPoints(5, 5, 5, 5, 10, 4, &tx, &ty, &s1x, &s1y, &s2x, &s2y);
    EXPECT_TRUE(std::isfinite(s1x) && std::isfinite(s2y));
}

TEST(OglGeometry, LineMeetsEllipse)
{
    double x = 0, y = 0;
    // Horizontal line from the right towards the centre of a 40 x 20 ellipse.
    oglDrawArcToEllipse(0, 0, 40, 20, 100, 0, 0, 0, &x, &y);
    EXPECT_NEAR(x, 20, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    // Vertical line from below.
    oglDrawArcToEllipse(0, 0, 40, 20, 0, 100, 0, 0, &x, &y);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 10, 1e-6);
    // A vertical line outside the ellipse gives a finite point, not NaN.
    oglDrawArcToEllipse(0, 0, 40, 20, 50, 100, 50, 0, &x, &y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    // Zero width: no division by zero.
    oglDrawArcToEllipse(0, 0, 0, 20, 100, 0, 0, 0, &x, &y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST(OglGeometry, HexColours)
{
    // Each channel becomes two upper-case hex digits; a string shorter than six digits reads as
    // black.
    EXPECT_EQ(oglColourToHex(wxColour(255, 128, 0)), "FF8000");
    EXPECT_EQ(oglHexToColour("FF8000"), wxColour(255, 128, 0));
    EXPECT_EQ(oglHexToColour("FF80"), wxColour(0, 0, 0));
    EXPECT_EQ(oglHexToDec("0A"), 10);
    EXPECT_EQ(oglDecToHex(171), "AB");
}

TEST(OglGeometry, FontNumbersRoundTripThroughTheCache)
{
    const struct
    {
        int weight;
        wxFontWeight toolkit;
    } cases[] = {{90, wxFONTWEIGHT_NORMAL}, {91, wxFONTWEIGHT_LIGHT}, {92, wxFONTWEIGHT_BOLD}};
    for (const auto& c : cases)
    {
        oglFontNumbers numbers;
        numbers.pointSize = 12;
        numbers.family = 75;
        numbers.style = 93;
        numbers.weight = c.weight;
        wxFont* font = oglFindOrCreateFont(numbers);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->GetWeight(), c.toolkit);
        // The same numbers return the very same cached font object.
        EXPECT_EQ(font, oglFindOrCreateFont(numbers));
        const oglFontNumbers back = oglGetFontNumbers(*font);
        EXPECT_EQ(back.weight, c.weight);
        EXPECT_EQ(back.family, 75);
        EXPECT_EQ(back.style, 93);
        EXPECT_EQ(back.pointSize, 12);
    }
    // A font from elsewhere maps the toolkit's weight to file numbers.
    const wxFont bold(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    EXPECT_EQ(oglGetFontNumbers(bold).weight, 92);
}

TEST(OglGeometry, IdsAreLongAndRaisedByRegistering)
{
    const long first = oglNewId();
    // Registering an id above the counter raises it, so later ids come after the registered one.
    EXPECT_GT(oglNewId(), first);
    oglRegisterId(5000000000L);
    EXPECT_GT(oglNewId(), 5000000000L);
}

TEST(OglGeometry, FontSizeAnswers)
{
    // The test prompt records each message instead of showing it, for as long as the scoped prompt
    // lives.
    TestPrompt prompt;
    AX_ScopedPrompt scoped(prompt);
    EXPECT_EQ(oglParseFontSize("40"), 40);
    // An empty answer gives 0 without a message.
    EXPECT_EQ(oglParseFontSize(""), 0);
    EXPECT_TRUE(prompt.told.empty());
    // 40 is accepted but 41, 0, negatives and non-numbers each give 0 and one error message, four
    // in all.
    for (const char* bad : {"41", "0", "-3", "abc"})
        EXPECT_EQ(oglParseFontSize(bad), 0) << bad;
    ASSERT_EQ(prompt.told.size(), 4u);
    EXPECT_EQ(prompt.told[0], "Error: Invalid point size!");
}

TEST(ShapeHelpers, PointOnLineAndSegmentHits)
{
    double x = 0, y = 0;
    // The point lies 4 back from the second end, so (10, 0) becomes (6, 0); a zero-length line
    // gives its own point.
    AX_GetPointOnLine(0, 0, 10, 0, 4, &x, &y);
    EXPECT_NEAR(x, 6, 1e-9);
    AX_GetPointOnLine(3, 3, 3, 3, 4, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);

    const wxRealPoint a(0, 0), b(100, 0);
    struct Case
    {
        double x, y;
        bool hit;
    };
    // Tolerance 3 across the segment from (0, 0) to (100, 0): 2.9 away hits, 3.1 misses; past an
    // end, 1 unit still hits but 2 and 5 do not.
    const Case cases[] = {{50, 0, true},  {50, 2.9, true}, {50, 3.1, false}, {-1, 0, true},
                          {-2, 0, false}, {105, 0, false}, {100, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(AX_HitTestSegment(&a, &b, c.x, c.y, 3.0), c.hit) << c.x << "," << c.y;
    // A missing end point gives no hit.
    EXPECT_FALSE(AX_HitTestSegment(nullptr, &b, 50, 0, 3.0));
}

TEST(OglGeometry, CreationByClassNameOnlyForKinds)
{
    // A wx class that is no kind of the requested one is refused.
    EXPECT_EQ(oglCreateObjectOfKind("wxPolygonShape", wxClassInfo::FindClass("wxPen")), nullptr);
    // Unknown names and abstract classes give null, as does a class that exists but is not a
    // shape.
    EXPECT_EQ(oglCreateObjectOfKind("NoSuchClass", wxClassInfo::FindClass("wxObject")), nullptr);
    const wxClassInfo* shape = wxClassInfo::FindClass("wxShape");
    EXPECT_EQ(oglCreateObjectOfKind("wxShape", shape), nullptr); // abstract
    EXPECT_EQ(oglCreateObjectOfKind("wxDiagram", shape), nullptr);
    // The ellipse is a concrete shape class created by name; the unique_ptr owns it.
    std::unique_ptr<wxObject> ellipse(oglCreateObjectOfKind("wxEllipseShape", shape));
    ASSERT_TRUE(ellipse);
    // GetClassName returns a wide string, hence the L prefix.
    EXPECT_STREQ(ellipse->GetClassInfo()->GetClassName(), L"wxEllipseShape");
}
