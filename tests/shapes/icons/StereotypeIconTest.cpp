// The icon figures: their sizes, where lines meet them, and drawn into a bitmap their
// extent and which brush fills them.
#include "shapes/icons/StereotypeIcon.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{

// Bounding box of the non-white pixels in a drawn picture, from left to right and top to bottom
// inclusive. While nothing has been drawn, right stays -1, and OtherKindsDrawNothing relies on
// that.
struct Extent
{
    // 1000 is beyond any coordinate of the 100 x 100 picture and -1 is below any, so the first ink
    // pixel replaces all four values.
    int left = 1000, top = 1000, right = -1, bottom = -1;
};

// A 100 x 100 white picture with one figure centred on (50, 50), black pen, red brush.
wxImage Draw(const wxString& kind, const wxString& stereotype, double w, double h, bool* drawn)
{
    // The bitmap is 24-bit, so the converted image has plain RGB values for the colour checks
    // below.
    wxBitmap bitmap(100, 100, 24);
    {
        // The braces end the memory DC's life, which deselects the bitmap before ConvertToImage
        // reads it.
        wxMemoryDC dc(bitmap);
        // The background is cleared to exact white (255, 255, 255), which is the only colour
        // InkExtent treats as empty.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        *drawn = AX_StereotypeIcon::DrawIcon(dc, 50, 50, wxBLACK_PEN, wxRED_BRUSH, kind, stereotype, w, h);
    }
    return bitmap.ConvertToImage();
}

// Scans every pixel and widens the box around each one that is not pure white. A single grey pixel
// at (37, 20) alone would give {37, 20, 37, 20}.
Extent InkExtent(const wxImage& image)
{
    Extent e;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // Only exact white is skipped, so pen pixels, brush pixels and blended edge pixels all
            // count as ink.
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255)
                continue;
            e.left = std::min(e.left, x);
            e.top = std::min(e.top, y);
            e.right = std::max(e.right, x);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

// Loose thresholds accept the red brush, or something close to it, while rejecting the black pen
// (red too low) and the white background (green and blue too high).
bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

// Each figure is centred on (50, 50) in a w x h box. For example, the 60 x 40 use case spans x
// 50-30 to 50+30-1 and y 30 to 69. The extents are compared within one pixel.
TEST(StereotypeIcon, FiguresCoverTheirBoxes)
{
    struct Case
    {
        const char* kind;
        const char* stereotype;
        double w, h;
        Extent expected;
        bool filled; // the centre shows the shape's brush
    };
    const Case cases[] = {
        {"Actor", "", 30, 60, {37, 20, 63, 80}, false},         {"Use case", "", 60, 40, {20, 30, 79, 69}, true},
        {"Class", "interface", 20, 20, {40, 40, 59, 59}, true}, {"Class", "boundary", 44, 36, {28, 32, 71, 67}, false},
        {"Class", "control", 36, 36, {32, 24, 67, 67}, true},   {"Class", "entity", 36, 36, {32, 32, 68, 68}, true},
    };
    for (const Case& c : cases)
    {
        bool drawn = false;
        const wxImage image = Draw(c.kind, c.stereotype, c.w, c.h, &drawn);
        // ASSERT ends the whole test here, because an undrawn figure has no extent worth
        // comparing.
        ASSERT_TRUE(drawn) << c.kind << "/" << c.stereotype;
        const Extent e = InkExtent(image);
        EXPECT_NEAR(e.left, c.expected.left, 1) << c.kind << "/" << c.stereotype;
        EXPECT_NEAR(e.top, c.expected.top, 1) << c.kind << "/" << c.stereotype;
        EXPECT_NEAR(e.right, c.expected.right, 1) << c.kind << "/" << c.stereotype;
        EXPECT_NEAR(e.bottom, c.expected.bottom, 1) << c.kind << "/" << c.stereotype;
        if (c.filled)
        {
            // Only filled figures are checked at the centre; the actor and the boundary are not
            // expected to show the brush there.
            EXPECT_TRUE(IsRed(image, 50, 50)) << c.kind << "/" << c.stereotype;
        }
    }
    // The actor's head is drawn with a transparent brush.
    bool drawn = false;
    const wxImage actor = Draw("Actor", "", 30, 60, &drawn);
    // (50, 29) lies 9 pixels below the actor's top ink row at 20. Not being red there shows that
    // the head is not filled with the shape's brush.
    EXPECT_FALSE(IsRed(actor, 50, 29));
}

TEST(StereotypeIcon, OtherKindsDrawNothing)
{
    for (const auto& [kind, stereotype] : {std::pair<const char*, const char*>{"Class", "utility"},
                                           {"Class", ""},
                                           {"State", ""},
                                           {"Interface", "interface"}})
    {
        // drawn starts true, so a false result proves that DrawIcon itself returned false.
        bool drawn = true;
        const wxImage image = Draw(kind, stereotype, 40, 40, &drawn);
        EXPECT_FALSE(drawn) << kind << "/" << stereotype;
        // right staying at -1 means not a single pixel differs from white.
        EXPECT_EQ(InkExtent(image).right, -1) << kind << "/" << stereotype;
    }
}

// Only kind "Class" with the lowercase stereotypes interface, boundary, control or entity gets a
// size. "Control" with a capital letter, and the same stereotype on kind "Interface", both give 0.
TEST(StereotypeIcon, IconSizes)
{
    struct Case
    {
        const char* kind;
        const char* stereotype;
        double width, height;
    };
    const Case cases[] = {
        {"Class", "interface", 20, 20},
        {"Class", "boundary", 44, 36},
        {"Class", "control", 36, 36},
        {"Class", "entity", 36, 36},
        {"Class", "utility", 0, 0},
        {"Class", "Control", 0, 0},
        {"Class", "", 0, 0},
        {"Interface", "control", 0, 0},
        {"Actor", "", 0, 0},
        {"Use case", "x", 0, 0},
        {"System boundary", "", 0, 0},
        {"Object", "", 0, 0},
        {"Initial state", "", 0, 0},
        {"Final state", "", 0, 0},
        {"History state", "", 0, 0},
        {"State", "", 0, 0},
        {"Package", "", 0, 0},
    };
    for (const Case& c : cases)
    {
        // The outputs start at -1, so a 0 result proves GetIconSize wrote zero rather than leaving
        // the values unchanged.
        double w = -1, h = -1;
        AX_StereotypeIcon::GetIconSize(c.kind, c.stereotype, w, h);
        EXPECT_EQ(w, c.width) << c.kind << "/" << c.stereotype;
        EXPECT_EQ(h, c.height) << c.kind << "/" << c.stereotype;
    }
}

// The arguments are the box size, the centre, two line points, and the far point (x2, y2). For
// example, the 36-wide control circle has radius 18; towards (-30, 40), which is 50 away, it meets
// the line at (-30*18/50, 40*18/50) = (-10.8, 14.4). The actor's radius 20 towards the upper left
// gives 20/sqrt(2) = 14.142136 on each axis.
TEST(StereotypeIcon, PerimeterPoints)
{
    struct Case
    {
        const char* kind;
        const char* stereotype;
        double w, h, cx, cy, x1, y1, x2, y2;
        bool ok;
        double x, y;
    };
    const Case cases[] = {
        // Ellipse of the whole box: from below, from the right, from the upper left.
        {"Use case", "", 40, 20, 0, 0, 0, 0, 0, 100, true, 0, 10},
        {"Use case", "", 40, 20, 0, 0, 0, 0, 100, 0, true, 20, 0},
        {"Use case", "", 40, 20, 0, 0, 0, 0, 0, -100, true, 0, -10},
        {"Actor", "", 40, 40, 10, 10, 10, 10, -90, 10, true, -10, 10},
        {"Actor", "", 40, 40, 0, 0, 0, 0, -100, -100, true, -14.142136, -14.142136},
        // A flat figure has no outline to meet: the line keeps the point it aims at.
        {"Actor", "", 0, 40, 0, 0, 0, 0, 100, 30, true, 0, 0},
        {"Use case", "", 40, 0, 0, 0, 0, 0, 100, 30, true, 0, 0},
        {"Use case", "", 0, 20, 0, 0, 0, 0, 0, 100, true, 0, 0},
        // Circle of radius w/2 towards the far point.
        {"Class", "interface", 20, 20, 5, 5, 0, 0, 5, 105, true, 5, 15},
        {"Class", "control", 36, 36, 0, 0, 0, 0, -30, 40, true, -10.8, 14.4},
        {"Class", "entity", 36, 36, 0, 0, 0, 0, 0, 0, true, 0, 0},
        // Boundary: circle of diameter 36 from 8 right of the left edge; from the
        // left the line ends on the bar at the left edge.
        {"Class", "boundary", 44, 36, 0, 0, 0, 0, -100, 0, true, -22, 0},
        {"Class", "boundary", 44, 36, 0, 0, 0, 0, 100, 0, true, 22, 0},
        {"Class", "boundary", 44, 36, 0, 0, 0, 0, 4, -100, true, 4, -18},
        {"Class", "utility", 44, 36, 0, 0, 0, 0, 4, -100, false, 0, 0},
        {"State", "", 44, 36, 0, 0, 0, 0, 4, -100, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        double x = 0, y = 0;
        const bool ok = AX_StereotypeIcon::GetIconPerimeterPoint(c.kind, c.stereotype, c.w, c.h, c.cx, c.cy, c.x1, c.y1,
                                                                 c.x2, c.y2, x, y);
        EXPECT_EQ(ok, c.ok) << c.kind << "/" << c.stereotype << " from " << c.x2 << "," << c.y2;
        // Coordinates are compared only when both the call and the case report success; a mismatch
        // in ok has already been reported above.
        if (ok && c.ok)
        {
            EXPECT_NEAR(x, c.x, 1e-5) << c.kind << "/" << c.stereotype << " from " << c.x2 << "," << c.y2;
            EXPECT_NEAR(y, c.y, 1e-5) << c.kind << "/" << c.stereotype << " from " << c.x2 << "," << c.y2;
        }
    }
}

} // namespace
