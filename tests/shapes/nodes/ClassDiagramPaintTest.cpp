// A class diagram whose classes have their own member texts, painted through
// the text cache's kept glyphs and pictures, gives the very bytes that pango's
// own path gives: whole, zoomed and within a window's clipping. Lines that lie
// wholly outside the clipping are not laid out at all.
#include "NodeTestSupport.h"

#include "shapes/nodes/ClassShape.h"

#include "shapelib/shape/TextLayoutCache.h"

#include <algorithm>
#include <optional>

namespace
{

constexpr int kPictureWidth = 900, kPictureHeight = 700;

class ClassDiagramPaint : public NodeCanvasTest
{
protected:
    void TearDown() override
    {
        wxTextLayoutCache& cache = wxTextLayoutCache::Get();
        cache.SetGlyphsEnabled(true);
        cache.SetMasksEnabled(true);
        cache.Clear();
        NodeCanvasTest::TearDown();
    }

    // count classes of ten attributes and ten operations each, every line its
    // own text, overlapping in rows of perRow as the paint benchmark's do.
    void PlaceClasses(int count, int perRow, double rowHeight)
    {
        for (int i = 0; i < count; ++i)
        {
            auto* shape = new AX_ClassShape;
            AX_ElementData& e = shape->Element();
            e.elementName = wxString::Format("Class%d", i);
            for (int m = 0; m < 10; ++m)
            {
                e.attributesText += wxString::Format("- a%06d%d : int = %d\n", i, m, m);
                e.operationsText += wxString::Format("+ o%06d%d(a : int, b : String) : bool\n", i, m);
            }
            PlaceShape(shape, 90 + (i % perRow) * 70, 190 + (i / perRow) * rowHeight);
        }
    }

    // The diagram painted on a white picture at the scale, within clip if any.
    wxImage Paint(double scale, const std::optional<wxRect>& clip = std::nullopt)
    {
        wxBitmap bitmap(kPictureWidth, kPictureHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetUserScale(scale, scale);
            if (clip)
                dc.SetClippingRegion(*clip);
            diagram.Redraw(dc);
        }
        return bitmap.ConvertToImage();
    }

    static bool SamePixels(const wxImage& a, const wxImage& b)
    {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
    }
    static bool SamePixelsWithin(const wxImage& a, const wxImage& b, const wxRect& box)
    {
        for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
            for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
                if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                    a.GetBlue(x, y) != b.GetBlue(x, y))
                    return false;
        return true;
    }
    static int DarkPixels(const wxImage& image)
    {
        const unsigned char* data = image.GetData();
        return static_cast<int>(std::count_if(data, data + image.GetWidth() * image.GetHeight() * 3,
                                              [](unsigned char c) { return c < 100; }));
    }
};

TEST_F(ClassDiagramPaint, KeptGlyphsAndPicturesPaintThePixelsOfPangosOwnPath)
{
    PlaceClasses(48, 12, 40);
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    const wxRect window(130, 95, 333, 211);
    for (double scale : {1.0, 1.25, 0.5})
        for (const std::optional<wxRect>& clip : {std::optional<wxRect>(), std::optional<wxRect>(window)})
        {
            cache.Clear();
            cache.SetGlyphsEnabled(false);
            cache.SetMasksEnabled(false);
            const wxImage pango = Paint(scale, clip);
            cache.SetGlyphsEnabled(true);
            const wxImage glyphs = Paint(scale, clip);
            cache.SetMasksEnabled(true);
            // Lines are pictured the second time they are drawn.
            Paint(scale, clip);
            const wxImage pictured = Paint(scale, clip);
            const bool clipped = clip.has_value();
            EXPECT_GT(DarkPixels(pango), 1000) << scale << " " << clipped;
            EXPECT_TRUE(SamePixels(pango, glyphs)) << scale << " " << clipped;
            EXPECT_TRUE(SamePixels(pango, pictured)) << scale << " " << clipped;
            if (scale == 1.0 && !clipped)
                Keep(pictured, "class-diagram-own-texts");
        }
    // A window's clipping shows within it what the whole paint shows there.
    cache.Clear();
    EXPECT_TRUE(SamePixelsWithin(Paint(1.0), Paint(1.0, window), window));
}

// A paint of a thin strip across a row of classes lays out the member lines
// on and near the strip, not every line of each region the strip crosses.
TEST_F(ClassDiagramPaint, LinesOutsideTheClippingAreNotLaidOut)
{
    constexpr int kClasses = 10;
    PlaceClasses(kClasses, kClasses, 0);
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    const size_t before = cache.GetMadeCount();
    // Through the middle of the operations, a line's height tall.
    const auto* first = static_cast<const AX_ClassShape*>(diagram.GetShapeList().front());
    const int bottom = static_cast<int>(first->GetY() + first->GetHeight() / 2);
    const wxRect strip(0, bottom - 80, kPictureWidth, 14);
    const wxImage clipped = Paint(1.0, strip);
    EXPECT_GT(DarkPixels(clipped), 100);
    // The strip meets one or two lines of each class's operations; with a
    // line's height of room above and below for their ink, five at most
    // (all ten of the operations before lines were left out).
    EXPECT_LE(cache.GetMadeCount() - before, size_t(5 * kClasses));
    cache.Clear();
    EXPECT_TRUE(SamePixelsWithin(Paint(1.0), clipped, strip));
}

} // namespace
