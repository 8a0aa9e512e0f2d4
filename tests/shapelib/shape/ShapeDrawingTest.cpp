// Drawing shapes into a bitmap: outline, fill, shadow, text and dashed lines,
// checked at a few pixels.
#include "shapelib/basic/EllipseShape.h"
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/basic/TextShape.h"
#include "shapelib/canvas/OutlineOverlay.h"
#include "shapelib/shape/ShapeHelpers.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace
{
// Each test draws into one 120 by 120, 24-bit bitmap that starts white.
class ShapeDrawingTest : public ::testing::Test
{
protected:
    ShapeDrawingTest() : m_bitmap(120, 120, 24) { Clear(); }

    void Clear()
    {
        // The DC lives only for this call, so the bitmap is no longer selected into it when Pixel
        // or DarkPixelsIn convert it.
        wxMemoryDC dc(m_bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }

    void Draw(wxShape& shape)
    {
        wxMemoryDC dc(m_bitmap);
        shape.Draw(dc);
    }

    wxColour Pixel(int x, int y)
    {
        // The whole bitmap is converted for every single pixel read; this is fine at this size.
        const wxImage image = m_bitmap.ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    bool IsDark(int x, int y)
    {
        const wxColour c = Pixel(x, y);
        // All three channels must be below 100, so pure blue or red fill does not count as dark,
        // but a black outline does.
        return c.Red() < 100 && c.Green() < 100 && c.Blue() < 100;
    }

    int DarkPixelsIn(const wxRect& rect)
    {
        const wxImage image = m_bitmap.ConvertToImage();
        int count = 0;
        for (int y = rect.GetTop(); y <= rect.GetBottom(); y++)
            for (int x = rect.GetLeft(); x <= rect.GetRight(); x++)
                count += image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 ? 1 : 0;
        return count;
    }

    wxBitmap m_bitmap;
};
} // namespace

TEST_F(ShapeDrawingTest, RectangleOutlineAndFill)
{
    wxRectangleShape shape(40, 20);
    // Centred at (50, 50), the 40 by 20 rectangle spans x 30 to 70 and y 40 to 60, which gives the
    // edge pixels checked below; x 27 lies outside.
    shape.SetX(50);
    shape.SetY(50);
    shape.SetBrush(wxBLUE_BRUSH);
    Draw(shape);
    EXPECT_EQ(Pixel(50, 50), *wxWHITE) << "a hidden shape draws nothing";

    shape.Show(true);
    Draw(shape);
    EXPECT_EQ(Pixel(50, 50), *wxBLUE);
    EXPECT_TRUE(IsDark(30, 50)); // left edge
    EXPECT_TRUE(IsDark(50, 40)); // top edge
    EXPECT_EQ(Pixel(27, 50), *wxWHITE);
}

TEST_F(ShapeDrawingTest, ShadowAndTransparentOutline)
{
    wxEllipseShape shape(40, 40);
    shape.SetX(50);
    shape.SetY(50);
    shape.SetShadowMode(1);
    // With a transparent pen no outline is drawn, so (31, 50), just inside the left edge at x 30,
    // stays white.
    shape.SetPen(wxTRANSPARENT_PEN);
    shape.Show(true);
    Draw(shape);
    EXPECT_EQ(Pixel(50, 50), *wxWHITE); // the white fill over the shadow
    EXPECT_TRUE(IsDark(75, 56));        // shadow beyond the right edge
    EXPECT_EQ(Pixel(31, 50), *wxWHITE); // no outline drawn at the left
}

TEST_F(ShapeDrawingTest, PolygonFill)
{
    wxPolygonShape shape;
    // The vertices are relative to the centre. At (60, 60) the diamond holds points with |dx| +
    // |dy| <= 30, so (35, 35), where the sum is 50, is outside it.
    shape.Create({{0, -30}, {30, 0}, {0, 30}, {-30, 0}});
    shape.SetX(60);
    shape.SetY(60);
    shape.SetBrush(wxRED_BRUSH);
    shape.Show(true);
    Draw(shape);
    EXPECT_EQ(Pixel(60, 60), *wxRED);
    EXPECT_EQ(Pixel(35, 35), *wxWHITE);
}

TEST_F(ShapeDrawingTest, TextShapeDrawsOnlyItsText)
{
    wxTextShape shape(100, 30);
    shape.SetX(60);
    shape.SetY(60);
    shape.Show(true);
    {
        wxMemoryDC dc(m_bitmap);
        // The text is laid out with a DC for measuring before it is drawn; Draw alone does not
        // format it.
        shape.FormatText(dc, "WWWW");
    }
    Draw(shape);
    // The shape covers x 10 to 110 and y 45 to 75; the counted band around its centre line must
    // hold the glyphs.
    EXPECT_GT(DarkPixelsIn(wxRect(20, 48, 80, 24)), 10);
    EXPECT_EQ(Pixel(10, 45), *wxWHITE); // no outline

    Clear();
    shape.SetDisableLabel(true);
    Draw(shape);
    // With the label disabled, nothing at all is drawn anywhere over the shape's area.
    EXPECT_EQ(DarkPixelsIn(wxRect(10, 45, 100, 30)), 0);
}

TEST_F(ShapeDrawingTest, DashedLineDashesAndClipping)
{
    {
        wxMemoryDC dc(m_bitmap);
        dc.SetPen(*wxBLACK_PEN);
        // The line runs from right to left, yet the checks below place its dashes by distance from
        // the left end.
        AX_DrawDashedLine(dc, 100, 10, 0, 10);
    }
    // From (0, 10): dashes at distances 4-8, 16-20, ...; gaps between.
    EXPECT_TRUE(IsDark(6, 10));
    EXPECT_FALSE(IsDark(12, 10));
    EXPECT_TRUE(IsDark(18, 10));
    EXPECT_FALSE(IsDark(2, 10));

    Clear();
    {
        wxMemoryDC dc(m_bitmap);
        dc.SetPen(*wxBLACK_PEN);
        // The clip covers x 40 to 69; x 42 lies in the dash at 40 to 44 (4 to 8 plus 36), so it is
        // drawn where an unclipped line would draw it.
        dc.SetClippingRegion(40, 0, 30, 30);
        AX_DrawDashedLine(dc, 100, 20, 0, 20);
        dc.DestroyClippingRegion();
    }
    // Dashes inside the clip keep their places; none are drawn outside it.
    EXPECT_TRUE(IsDark(42, 20));
    EXPECT_FALSE(IsDark(6, 20));
    EXPECT_FALSE(IsDark(90, 20));

    wxMemoryDC dc(m_bitmap);
    const wxPoint points[3] = {{0, 0}, {10, 0}, {10, 10}};
    // For three points the test expects 2, one for each segment.
    EXPECT_EQ(AX_DrawDashedPolyline(dc, 3, points), 2);
}

TEST_F(ShapeDrawingTest, ClearingTextsForWriting)
{
    wxRectangleShape shape(10, 10);
    shape.AddRegion(new wxShapeRegion);
    shape.GetRegion(1)->SetText("secret");
    shape.GetRegion(1)->GetFormattedText().emplace_back(0, 0, "secret");
    // Every region is cleared, including region 0, which never had text: each is left with text
    // "X" and no formatted lines.
    AX_ClearShapeTexts(shape);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(shape.GetRegion(i)->GetText(), "X");
        EXPECT_TRUE(shape.GetRegion(i)->GetFormattedText().empty());
    }
}

TEST_F(ShapeDrawingTest, OverlayOutlineIsReplacedAndCleared)
{
    wxRectangleShape shape(40, 40);
    AX_OutlineOverlay overlay;
    wxShapeEvtHandler* handler = shape.GetEventHandler();
    overlay.Show([handler](wxDC& dc) { handler->OnDrawOutline(dc, 30, 30, 40, 40); });
    // The second Show replaces the first drawer, so only the outline at (70, 70) is painted.
    overlay.Show([handler](wxDC& dc) { handler->OnDrawOutline(dc, 70, 70, 40, 40); });
    {
        wxMemoryDC dc(m_bitmap);
        overlay.Paint(dc);
    }
    // The second outline's left edge is x 50 for y 50 to 89; the first one's left edge would have
    // been at x 10, the column checked next.
    EXPECT_GT(DarkPixelsIn(wxRect(50, 50, 1, 40)), 5); // left edge of the second outline
    EXPECT_EQ(DarkPixelsIn(wxRect(10, 12, 1, 10)), 0); // the first one was replaced
    EXPECT_EQ(Pixel(70, 70), *wxWHITE);                // transparent inside

    overlay.Clear();
    EXPECT_FALSE(overlay.IsShown());
}

TEST(OutlineOverlay, RepaintsOldAndNewBoxes)
{
    std::vector<wxString> refreshed;
    // The callback gets the bounds to repaint, or null to repaint everything, and writes each
    // request as text.
    AX_OutlineOverlay overlay([&refreshed](const AX_OutlineOverlay::Bounds* b) {
        refreshed.push_back(b ? wxString::Format("%g,%g,%g,%g", b->left, b->top, b->right, b->bottom) : "all");
    });
    const AX_OutlineOverlay::Bounds first{0, 0, 10, 10}, second{5, 5, 20, 20};
    auto nothing = [](wxDC&) {};
    overlay.Show(nothing, &first);
    overlay.Show(nothing, &second);
    overlay.Clear();
    overlay.Clear();
    overlay.Show(nothing);
    // Tracing the calls: the first Show repaints first; the second repaints the old first and then
    // the new second; the first Clear repaints second; the second Clear, with nothing shown,
    // repaints nothing; Show without bounds asks for all.
    EXPECT_EQ(refreshed, (std::vector<wxString>{"0,0,10,10", "0,0,10,10", "5,5,20,20", "5,5,20,20", "all"}));
}
