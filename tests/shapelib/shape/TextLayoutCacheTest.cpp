// Text drawn through the kept layouts is pixel for pixel what the dc's own
// DrawText draws, for every font look, colour and scale, clipped or not.
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/TextFormat.h"
#include "shapelib/shape/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

namespace
{
constexpr int kBoxWidth = 240, kBoxHeight = 60;

// Code points no version of Unicode has assigned (U+0378, U+0379, U+0380), so
// no font has glyphs for them whichever fonts the machine has: pango draws
// them as boxes with their codes.
constexpr char kNoGlyphs[] = "\xcd\xb8\xcd\xb9\xce\x80";

// A white picture with whatever draw puts on it, in the dc's font, colour and scale.
wxImage Picture(const wxFont& font, const wxColour& colour, double scale, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(kBoxWidth, kBoxHeight, 24);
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
// A background of coloured stripes, so that text is blended over more than white.
void PaintStripes(wxDC& dc)
{
    const wxColour stripes[] = {*wxWHITE, wxColour(250, 240, 200), wxColour(30, 60, 90), wxColour(200, 0, 120)};
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int x = 0; x < kBoxWidth; x += 12)
    {
        dc.SetBrush(wxBrush(stripes[(x / 12) % 4]));
        dc.DrawRectangle(x, 0, 12, kBoxHeight);
    }
}

// Lines drawn through their kept coverage pictures and lines drawn glyph by
// glyph give the same bytes: every look, script, colour (translucent too),
// scale, and a clip cutting the lines.
TEST(TextLayoutCache, PicturedLinesAreTheGlyphsPixels)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    const wxFont looks[] = {wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)),
                            wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold().Italic()),
                            wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Underlined()),
                            wxFont(wxFontInfo(11).Family(wxFONTFAMILY_MODERN).Strikethrough())};
    const wxShapeTextLine operation(0.0, 0.0, "+ operation0(a : int, b : String) : bool");
    const wxShapeTextLine accented(-3.0, 20.0, wxString::FromUTF8("Größe → ½ «x» ÀÉÎ ŷ ǅ"));
    const wxShapeTextLine scripts(2.0, 40.0, wxString::FromUTF8("Ελληνικά Кириллица עברית العربية"));
    // Glyphs no font holds (unassigned code points): drawn as boxes with their codes.
    const wxShapeTextLine missing(5.0, 40.0, wxString::FromUTF8(kNoGlyphs));
    // Lines whose ink meets blend twice where drawn one by one.
    const wxShapeTextLine overlapping(1.0, 4.0, "Overlapping gyp");
    const wxShapeTextLineList batches[] = {
        {operation, accented, scripts}, {operation, accented, missing}, {operation, overlapping}};
    const wxColour colours[] = {*wxBLACK, wxColour(0, 0, 200), wxColour(220, 0, 0, 128)};
    for (const wxFont& font : looks)
        for (const wxColour& colour : colours)
            for (double scale : {1.0, 1.5})
                for (double width : {400.0, 150.0})
                    for (const wxShapeTextLineList& lines : batches)
                    {
                        const auto draw = [&](bool masks) {
                            cache.SetMasksEnabled(masks);
                            return Picture(font, colour, scale, [&](wxDC& dc) {
                                PaintStripes(dc);
                                oglDrawFormattedText(dc, lines, 100, 30, width, 60, FORMAT_NONE);
                            });
                        };
                        const wxImage glyphs = draw(false);
                        // Lines are pictured the second time they are drawn.
                        draw(true);
                        const wxImage pictured = draw(true);
                        cache.SetMasksEnabled(true);
                        EXPECT_TRUE(SamePixels(glyphs, pictured))
                            << font.GetNativeFontInfoDesc() << " " << colour.GetAsString() << " " << scale << " "
                            << width << " " << lines.size();
                    }
}

// Pictures are made where the lines are plain glyphs on whole pixels, and
// not where pango draws lines or boxes, or the dc scales; and only for lines
// drawn again (drawn once, a line is cheaper glyph by glyph).
TEST(TextLayoutCache, PicturesOnlyPlainLinesOnWholePixels)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    const wxFont plain(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    const struct
    {
        wxFont font;
        const char* text;
        double scale;
        bool pictured;
    } cases[] = {
        {plain, "- attribute0 : int = 0", 1.0, true},
        {plain, "- attribute0 : int = 0", 1.5, false},
        {plain, kNoGlyphs, 1.0, false}, // glyphs drawn as boxes
        {wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Underlined()), "underlined", 1.0, false},
        {wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Strikethrough()), "struck", 1.0, false},
    };
    for (const auto& c : cases)
    {
        cache.Clear();
        Picture(c.font, *wxBLACK, c.scale, [&](wxDC& dc) {
            EXPECT_TRUE(cache.Draw(dc, wxString::FromUTF8(c.text), 3, 4));
            EXPECT_EQ(cache.GetMaskBytes(), 0u) << "drawn once";
            EXPECT_TRUE(cache.Draw(dc, wxString::FromUTF8(c.text), 3, 4));
        });
        EXPECT_EQ(cache.GetMaskBytes() > 0, c.pictured) << c.text << " " << c.scale;
    }
    // Lines drawn together are pictured at their second drawing too.
    cache.Clear();
    const wxShapeTextLineList lines = {wxShapeTextLine(0.0, 0.0, "- attribute0 : int = 0"),
                                       wxShapeTextLine(0.0, 14.0, "+ operation0() : void")};
    const auto draw = [&](wxDC& dc) { oglDrawFormattedText(dc, lines, 100, 30, 400, 60, FORMAT_NONE); };
    Picture(plain, *wxBLACK, 1.0, draw);
    EXPECT_EQ(cache.GetMaskBytes(), 0u) << "drawn once";
    Picture(plain, *wxBLACK, 1.0, draw);
    EXPECT_GT(cache.GetMaskBytes(), 0u);
    cache.Clear();
    EXPECT_EQ(cache.GetMaskBytes(), 0u);
}

// The area around a picture's ink: its width times its height.
int InkedArea(const wxImage& image)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != 255)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? 0 : (right - left + 1) * (bottom - top + 1);
}

// A picture keeps a line's inked pixels and not the blank between them: two
// letters far apart take far less than the area around their ink, so that
// the pictures of a large diagram's lines fit the bytes allowed them.
TEST(TextLayoutCache, PicturesLeaveOutTheBlankBetweenGlyphs)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    const wxString text = "l" + wxString(' ', 40) + "l";
    wxImage image;
    // Pictured at the second drawing.
    for (int i = 0; i < 2; ++i)
        image = Picture(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), *wxBLACK, 1.0,
                        [&](wxDC& dc) { EXPECT_TRUE(cache.Draw(dc, text, 3, 4)); });
    const size_t area = static_cast<size_t>(InkedArea(image));
    ASSERT_GT(area, 100u);
    EXPECT_GT(cache.GetMaskBytes(), 0u);
    EXPECT_LT(cache.GetMaskBytes(), area / 4);
    cache.Clear();
}

// One layout per font and text, never more than two generations' worth.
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
        for (size_t i = 0; i < 2 * wxTextLayoutCache::kCapacity + 10; ++i)
        {
            cache.Draw(dc, wxString::Format("%zu", i), 0, 0);
            most = std::max(most, cache.GetCount());
        }
        EXPECT_EQ(most, 2 * wxTextLayoutCache::kCapacity);
        EXPECT_TRUE(cache.Draw(dc, "after the old layouts dropped", 0, 0));
    });
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
}

// A kept line is found again by its text, whatever characters it holds
// (outside ASCII, beyond 16 bits, combining), and only by its own text:
// each is laid out once and drawn as DrawText draws it.
TEST(TextLayoutCache, FindsEachKeptLineByItsWholeText)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    const size_t before = cache.GetMadeCount();
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    const wxString texts[] = {"name",
                              "name ",
                              "nam",
                              wxString::FromUTF8("Größe"),
                              wxString::FromUTF8("Gro\xcc\x88\xc3\x9f"
                                                 "e"),
                              wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac"),
                              wxString::FromUTF8("x \xf0\x9f\x98\x80 y")};
    Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) {
        for (int round = 0; round < 3; ++round)
            for (const wxString& text : texts)
                EXPECT_TRUE(cache.Draw(dc, text, 0, 0));
    });
    EXPECT_EQ(cache.GetMadeCount(), before + std::size(texts));
    for (const wxString& text : texts)
    {
        const wxImage own = Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) { dc.DrawText(text, 4, 5); });
        const wxImage kept = Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) { cache.Draw(dc, text, 4, 5); });
        EXPECT_TRUE(SamePixels(own, kept)) << text;
    }
    EXPECT_EQ(cache.GetMadeCount(), before + std::size(texts));
    cache.Clear();
}

// Lays out texts numbered [from, to) drawn once each (not pictured).
void UseOnce(wxDC& dc, const char* prefix, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        wxTextLayoutCache::Get().InkWithin(dc, wxString::Format("%s%zu", prefix, i), 0, 0, wxRect(0, 0, 1, 1));
}

// Lines drawn again and again stay kept (with their pictures) however many
// other lines pass by; once no longer drawn they drop with every byte of
// their pictures, and drawing them again gives the glyphs' pixels.
TEST(TextLayoutCache, KeepsLinesInUseAmongManyOthers)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    constexpr size_t kCapacity = wxTextLayoutCache::kCapacity;
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    wxShapeTextLineList inUse;
    inUse.emplace_back(0.0, 0.0, "- attribute0 : int = 0");
    inUse.emplace_back(0.0, 15.0, "+ operation0(a : int, b : String) : bool");
    inUse.emplace_back(0.0, 30.0, "+ operation1(a : int, b : String) : bool");
    const auto drawInUse = [&](wxDC& dc) { oglDrawFormattedText(dc, inUse, 120, 30, 400, 60, FORMAT_NONE); };
    Picture(font, *wxBLACK, 1.0, [&](wxDC& dc) {
        size_t pictureBytes = 0;
        for (size_t round = 0; round < 6; ++round)
        {
            const size_t made = cache.GetMadeCount();
            drawInUse(dc);
            UseOnce(dc, "passing ", round * kCapacity / 2, (round + 1) * kCapacity / 2);
            if (round == 0)
                continue;
            EXPECT_EQ(cache.GetMadeCount() - made, kCapacity / 2) << "lines in use made again, round " << round;
            if (round == 1)
                pictureBytes = cache.GetMaskBytes();
            EXPECT_GT(pictureBytes, 0u);
            EXPECT_EQ(cache.GetMaskBytes(), pictureBytes) << "round " << round;
        }
        UseOnce(dc, "flood ", 0, 2 * kCapacity + 1);
        EXPECT_EQ(cache.GetMaskBytes(), 0u) << "pictures of dropped lines still counted";
        EXPECT_LE(cache.GetCount(), 2 * kCapacity);
    });
    const auto draw = [&](bool masks) {
        cache.SetMasksEnabled(masks);
        return Picture(font, *wxBLACK, 1.0, drawInUse);
    };
    const wxImage glyphs = draw(false);
    draw(true);
    const wxImage pictured = draw(true);
    cache.SetMasksEnabled(true);
    EXPECT_TRUE(SamePixels(glyphs, pictured));
    cache.Clear();
}

// Lines drawn in turn, a few more than a generation holds: most stay
// kept from one round to the next instead of all being made again.
TEST(TextLayoutCache, AWorkingSetBeyondTheCapacityMostlyStays)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    constexpr size_t kLines = wxTextLayoutCache::kCapacity + wxTextLayoutCache::kCapacity / 8;
    Picture(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), *wxBLACK, 1.0, [&](wxDC& dc) {
        for (int round = 0; round < 3; ++round)
        {
            const size_t made = cache.GetMadeCount();
            UseOnce(dc, "line ", 0, kLines);
            if (round > 0)
            {
                EXPECT_LT(cache.GetMadeCount() - made, kLines / 4) << "round " << round;
            }
        }
    });
    cache.Clear();
}

// Lines drawn in turn, three times as many as a generation's bytes hold, as
// a large diagram painted in full part by part draws them: the bytes, not the
// line count, decide (lowered, so that a few thousand lines reach them), what
// is kept reaches and stays within two generations' bytes, and what is kept
// stays while the rounds go on, so part of each round is found again instead
// of all being made again.
TEST(TextLayoutCache, KeepsPartOfLinesThatKeepComingBackWithinItsBytes)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    constexpr size_t kLines = 3000;
    static_assert(kLines < wxTextLayoutCache::kCapacity, "the line count must not decide");
    Picture(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), *wxBLACK, 1.0, [&](wxDC& dc) {
        // A generation holds the bytes of a third of the lines.
        UseOnce(dc, "line ", 0, kLines / 3);
        const size_t bound = cache.GetBytes();
        cache.Clear();
        cache.SetGenerationBytes(bound);
        // Each line is a batch of its own: the bytes are checked before each.
        const size_t slack = bound / 64;
        size_t most = 0, made = 0;
        for (int round = 0; round < 3; ++round)
        {
            made = cache.GetMadeCount();
            for (size_t i = 0; i < kLines; ++i)
            {
                UseOnce(dc, "line ", i, i + 1);
                most = std::max(most, cache.GetBytes());
            }
        }
        EXPECT_GE(most, 2 * bound - slack) << "the bytes were not reached";
        EXPECT_LE(most, 2 * bound + slack);
        EXPECT_LT(cache.GetCount(), kLines) << "the line count, not the bytes, decided what was kept";
        EXPECT_LT(cache.GetMadeCount() - made, kLines * 7 / 8) << "lines made again in the third round";
    });
    cache.SetGenerationBytes(wxTextLayoutCache::kGenerationBytes);
    cache.Clear();
    EXPECT_EQ(cache.GetBytes(), 0u);
}

// Lines drawn in turn that fill more than a generation's bytes and less than
// two, as a diagram's first two whole paints draw them: the second round
// finds every line kept. The old generation, still being drawn from when the
// current one fills, stays instead of dropping the lines about to be drawn
// (half a generation's were laid out again).
TEST(TextLayoutCache, ASecondRoundFindsWhatTheFirstKept)
{
    wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    cache.Clear();
    constexpr size_t kLines = 3000;
    Picture(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), *wxBLACK, 1.0, [&](wxDC& dc) {
        UseOnce(dc, "line ", 0, kLines);
        // A generation holds the bytes of two thirds of the lines.
        const size_t generation = cache.GetBytes() * 2 / 3;
        cache.Clear();
        cache.SetGenerationBytes(generation);
        for (size_t i = 0; i < kLines; ++i)
            UseOnce(dc, "line ", i, i + 1);
        for (int round = 1; round < 3; ++round)
        {
            const size_t made = cache.GetMadeCount();
            size_t most = 0;
            for (size_t i = 0; i < kLines; ++i)
            {
                UseOnce(dc, "line ", i, i + 1);
                most = std::max(most, cache.GetBytes());
            }
            EXPECT_EQ(cache.GetMadeCount() - made, 0u) << "lines laid out again, round " << round;
            EXPECT_LE(most, 2 * generation) << "round " << round;
        }
    });
    cache.SetGenerationBytes(wxTextLayoutCache::kGenerationBytes);
    cache.Clear();
}

} // namespace
