// The icon figures drawn into a bitmap: their extent and which brush fills them.
#include "model/kinds/ExtensionHandler.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

struct Extent
{
    // The bounds start inverted, so any inked pixel narrows them. A right of -1 means nothing was
    // drawn.
    int left = 1000, top = 1000, right = -1, bottom = -1;
};

// A 100 x 100 white picture with one figure centred on (50, 50), black pen, red brush.
wxImage Draw(const wxString& kind, const wxString& stereotype, double w, double h, bool* drawn)
{
    // With 24 bits per pixel, the cleared background reads back as pure white.
    wxBitmap bitmap(100, 100, 24);
    {
        // The DC lives only in this block, so the bitmap is no longer selected into it when it is
        // converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        *drawn = AX_TheExtensionHandler.DrawIcon(dc, 50, 50, wxBLACK_PEN, wxRED_BRUSH, kind, stereotype, w, h);
    }
    return bitmap.ConvertToImage();
}

Extent InkExtent(const wxImage& image)
{
    Extent e;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Any pixel that is not pure white counts as ink, including antialiased edges.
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

bool IsRed(const wxImage& image, int x, int y)
{
    // Loose limits accept shades of red near antialiased edges.
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

TEST(IconDrawing, FiguresCoverTheirBoxes)
{
    struct Case
    {
        const char* kind;
        const char* stereotype;
        double w, h;
        Extent expected;
        bool filled; // the centre shows the shape's brush
    };
    // Each box is centred on (50, 50), with the right and bottom given as the last inked pixel. A
    // 60 x 40 use case spans 20 to 79 and 30 to 69. The control figure starts at 24, above its box
    // top of 32.
    const Case cases[] = {
        {"Actor", "", 30, 60, {37, 20, 63, 80}, false},
        {"Use case", "", 60, 40, {20, 30, 79, 69}, true},
        {"Class", "interface", 20, 20, {40, 40, 59, 59}, true},
        {"Class", "boundary", 44, 36, {28, 32, 71, 67}, false},
        {"Class", "control", 36, 36, {32, 24, 67, 67}, true},
        {"Class", "entity", 36, 36, {32, 32, 68, 68}, true},
    };
    for (const Case& c : cases) {
        bool drawn = false;
        const wxImage image = Draw(c.kind, c.stereotype, c.w, c.h, &drawn);
        ASSERT_TRUE(drawn) << c.kind << "/" << c.stereotype;
        const Extent e = InkExtent(image);
        // Each edge may be off by one pixel.
        EXPECT_NEAR(e.left, c.expected.left, 1) << c.kind << "/" << c.stereotype;
        EXPECT_NEAR(e.top, c.expected.top, 1) << c.kind << "/" << c.stereotype;
        EXPECT_NEAR(e.right, c.expected.right, 1) << c.kind << "/" << c.stereotype;
        EXPECT_NEAR(e.bottom, c.expected.bottom, 1) << c.kind << "/" << c.stereotype;
        if (c.filled) {
            EXPECT_TRUE(IsRed(image, 50, 50)) << c.kind << "/" << c.stereotype;
        }
    }
    // The actor's head is drawn with a transparent brush.
    bool drawn = false;
    const wxImage actor = Draw("Actor", "", 30, 60, &drawn);
    // Point (50, 29) is taken as inside the head, which must not show the red brush.
    EXPECT_FALSE(IsRed(actor, 50, 29));
}

TEST(IconDrawing, OtherKindsDrawNothing)
{
    for (const auto& [kind, stereotype] : {std::pair<const char*, const char*>{"Class", "utility"},
                                           {"Class", ""}, {"State", ""}, {"Interface", "interface"}}) {
        // drawn starts as true, so a false result must come from DrawIcon.
        bool drawn = true;
        const wxImage image = Draw(kind, stereotype, 40, 40, &drawn);
        EXPECT_FALSE(drawn) << kind << "/" << stereotype;
        // A right edge of -1 means not a single pixel was inked.
        EXPECT_EQ(InkExtent(image).right, -1) << kind << "/" << stereotype;
    }
}

} // namespace
