// Text drawn through the kept layouts is pixel for pixel what the dc's own
// DrawText draws, for every font look, colour and scale, clipped or not.
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/TextFormat.h"
#include "shapelib/shape/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

namespace
{
constexpr int kWidth = 240, kHeight = 60;

// A white picture with whatever draw puts on it, in the dc's font, colour and scale.
wxImage Picture(const wxFont& font, const wxColour& colour, double scale, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(scale, scale);
        dc.SetFont(font);
        dc.SetTextForeground(colour);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

bool HasInk(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    return std::any_of(data, data + image.GetWidth() * image.GetHeight() * 3, [](unsigned char c) { return c < 128; });
}

TEST(TextLayoutCache, DrawsWhatDrawTextDraws)
{
    const wxFont plain(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    const wxFont looks[] = {plain, wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold().Italic()),
                            wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Underlined()),
                            wxFont(wxFontInfo(11).Family(wxFONTFAMILY_MODERN).Strikethrough())};
    const wxString texts[] = {"+ operation0(a : int, b : String) : bool", wxString::FromUTF8("Größe → ½ «x»"),
                              "  blanks at both ends  "};
    for (const wxFont& font : looks)
        for (const wxString& text : texts)
            for (double scale : {1.0, 1.5})
            {
                const wxImage own = Picture(font, *wxBLUE, scale, [&](wxDC& dc) { dc.DrawText(text, 7, 11); });
                bool drawn = false;
                const wxImage kept = Picture(font, *wxBLUE, scale, [&](wxDC& dc) {
                    drawn = wxTextLayoutCache::Get().Draw(dc, text, 7, 11);
                    // Drawn again from the kept layout: the same pixels once more.
                    wxTextLayoutCache::Get().Draw(dc, text, 7, 11);
                });
                EXPECT_TRUE(drawn);
                EXPECT_TRUE(HasInk(own));
                // Antialiased text drawn twice darkens: compare with DrawText twice.
                const wxImage ownTwice = Picture(font, *wxBLUE, scale, [&](wxDC& dc) {
                    dc.DrawText(text, 7, 11);
                    dc.DrawText(text, 7, 11);
                });
                EXPECT_TRUE(SamePixels(kept, ownTwice)) << font.GetNativeFontInfoDesc() << " " << text << " " << scale;
            }
}

TEST(TextLayoutCache, LeavesWhatItCannotDrawToDrawText)
{
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    bool drawn = true;
    Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        drawn = wxTextLayoutCache::Get().Draw(dc, "opaque", 0, 0);
    });
    EXPECT_FALSE(drawn) << "an opaque background is the dc's";
    Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) { drawn = wxTextLayoutCache::Get().Draw(dc, "two\nlines", 0, 0); });
    EXPECT_FALSE(drawn);
    // Whatever the path, oglDrawText draws as DrawText does.
    const wxImage own = Picture(font, *wxRED, 1.0, [&](wxDC& dc) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetTextBackground(*wxGREEN);
        dc.DrawText("opaque", 3, 4);
    });
    const wxImage through = Picture(font, *wxRED, 1.0, [&](wxDC& dc) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetTextBackground(*wxGREEN);
        oglDrawText(dc, "opaque", 3, 4);
    });
    EXPECT_TRUE(SamePixels(own, through));
}

// Formatted region texts, drawn unclipped where they fit their box and
// clipped where they do not, look as the dc's own clipped drawing does.
TEST(TextLayoutCache, FormattedTextIsClippedOnlyWhereItOverflows)
{
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    wxShapeTextLineList lines;
    lines.emplace_back(0.0, 0.0, "- attribute0 : int = 0");
    lines.emplace_back(0.0, 15.0, "+ operation0(a : int, b : String) : bool");
    for (double width : {400.0, 90.0})
    {
        const wxImage kept = Picture(
            font, *wxBLACK, 1.0, [&](wxDC& dc) { oglDrawFormattedText(dc, lines, 120, 30, width, 40, FORMAT_NONE); });
        const wxImage own = Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) {
            const wxDCClipper clipper(dc, wxRect(oglDeviceTruncate(120 - width / 2), 10, oglDeviceTruncate(width), 40));
            for (const wxShapeTextLine& line : lines)
                dc.DrawText(line.GetText(), oglDeviceRound(120 - width / 2 + line.GetX()),
                            oglDeviceRound(10 + line.GetY()));
        });
        EXPECT_TRUE(SamePixels(kept, own)) << width;
    }
}
// One layout per font and text, never more than the capacity.
TEST(TextLayoutCache, KeepsOneLayoutPerTextAndStaysBounded)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    const wxFont font(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) {
        for (int round = 0; round < 2; ++round)
            for (const char* text : {"a", "b", "c"})
                cache.Draw(dc, text, 0, 0);
        EXPECT_EQ(cache.GetCount(), 3u);
        size_t most = 0;
        for (size_t i = 0; i < wxTextLayoutCache::kCapacity + 10; ++i)
        {
            cache.Draw(dc, wxString::Format("%zu", i), 0, 0);
            most = std::max(most, cache.GetCount());
        }
        EXPECT_EQ(most, wxTextLayoutCache::kCapacity);
        EXPECT_TRUE(cache.Draw(dc, "after starting afresh", 0, 0));
    });
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
}

} // namespace
