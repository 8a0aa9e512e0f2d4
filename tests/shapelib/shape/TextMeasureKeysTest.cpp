// Text formatting with extents kept per line gives exactly the breaks,
// positions and extents measured afresh, per font and scale; a shape's kept
// lines are measured again when its text, font or scale changes.
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapelib/shape/TextFormat.h"
#include "shapelib/shape/TextMeasureKeys.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

namespace
{
// Everything formatting makes of one text: lines, their places, the block size.
struct Formatted
{
    std::vector<wxString> lines;
    std::vector<double> xs, ys;
    double width = 0, height = 0;

    bool operator==(const Formatted& o) const
    {
        return lines == o.lines && xs == o.xs && ys == o.ys && width == o.width && height == o.height;
    }
};

// Formats text into region's lines (kept from the region's last formatting
// where they can be), places them and measures the block.
Formatted Format(wxDC& dc, wxShapeRegion& region, const wxString& text, double width, int mode)
{
    Formatted f;
    region.SetFormatMode(mode);
    region.FormatLines(dc, text, width);
    wxShapeTextLineList& lines = region.GetFormattedText();
    oglCentreText(dc, lines, 50, 40, width, 80, mode);
    for (const wxShapeTextLine& line : lines)
    {
        f.lines.push_back(line.GetText());
        f.xs.push_back(line.GetX());
        f.ys.push_back(line.GetY());
    }
    oglGetCentredTextExtent(dc, lines, 0, 0, 0, 0, &f.width, &f.height);
    return f;
}

class TextMeasureKeysTest : public ::testing::Test
{
protected:
    TextMeasureKeysTest() : m_bitmap(200, 200), m_dc(m_bitmap) { m_dc.SetFont(m_normal); }
    ~TextMeasureKeysTest() override
    {
        wxTextMeasureKeys::Get().SetEnabled(true);
        wxTextMeasureKeys::Get().Clear();
    }

    // Formats every case measuring everything afresh, then twice into one
    // region keeping what it can (the second time from kept lines and
    // extents), and expects the same each time.
    void ExpectSameWhenKept(const char* what)
    {
        const char* texts[] = {
            "a b",
            "+ operation0(a : int, b : String) : bool\n- attribute0 : int = 0\n",
            "A class of the model with a documentation text that is long enough to wrap",
            "two  spaces%nand a break\r\nand CR LF",
            "",
            "\n\n",
            "Wide Wide Wide WWWWWWWWWWWWWWWWWWWWWWWW i i i",
        };
        const double widths[] = {0, 30, 80, 150, 1e9};
        const int modes[] = {FORMAT_NONE, FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT, FORMAT_SIZE_TO_CONTENTS, 7};
        wxTextMeasureKeys& keys = wxTextMeasureKeys::Get();
        for (const char* text : texts)
            for (double width : widths)
                for (int mode : modes)
                {
                    keys.SetEnabled(false);
                    wxShapeRegion fresh;
                    const Formatted direct = Format(m_dc, fresh, text, width, mode);
                    keys.SetEnabled(true);
                    wxShapeRegion kept;
                    const Formatted first = Format(m_dc, kept, text, width, mode);
                    const Formatted again = Format(m_dc, kept, text, width, mode);
                    EXPECT_TRUE(direct == first && direct == again)
                        << what << ", text \"" << text << "\", width " << width << ", mode " << mode;
                }
    }

    wxFont m_normal{10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL};
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};
} // namespace

TEST_F(TextMeasureKeysTest, FormatsAsWhenMeasuringAfresh)
{
    ExpectSameWhenKept("normal font");
    m_dc.SetFont(wxFont(13, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
    ExpectSameWhenKept("bold italic font");
    m_dc.SetFont(m_normal);
    m_dc.SetUserScale(1.5, 1.5);
    ExpectSameWhenKept("scaled dc");
}

TEST_F(TextMeasureKeysTest, KeepsExtentsApartPerFontAndScale)
{
    // An extent kept in one context must never answer for another.
    const wxShapeTextLine line(0, 0, "+ operation0(a : int, b : String) : bool");
    const auto measure = [&] { return line.GetExtent(m_dc, oglTextMeasureKey(m_dc)); };
    EXPECT_EQ(measure(), m_dc.GetTextExtent(line.GetText()));

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"bold", [&] { m_dc.SetFont(m_normal.Bold()); }},
        {"larger", [&] { m_dc.SetFont(m_normal.Scaled(1.5)); }},
        {"other face",
         [&] { m_dc.SetFont(wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)); }},
        {"user scale", [&] { m_dc.SetUserScale(1.5, 1.5); }},
        {"logical scale", [&] { m_dc.SetLogicalScale(0.7, 0.7); }},
    };
    for (const Change& change : changes)
    {
        m_dc.SetFont(m_normal);
        m_dc.SetUserScale(1, 1);
        m_dc.SetLogicalScale(1, 1);
        measure(); // kept in the plain context
        const wxTextMeasureKey plain = oglTextMeasureKey(m_dc);
        change.apply();
        EXPECT_NE(oglTextMeasureKey(m_dc), plain) << change.what;
        EXPECT_FALSE(line.IsMeasuredIn(oglTextMeasureKey(m_dc))) << change.what;
        EXPECT_EQ(measure(), m_dc.GetTextExtent(line.GetText())) << change.what;
    }

    // An equal font in another object measures alike: the same key.
    m_dc.SetUserScale(1, 1);
    m_dc.SetLogicalScale(1, 1);
    m_dc.SetFont(m_normal);
    const wxTextMeasureKey plain = oglTextMeasureKey(m_dc);
    m_dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    EXPECT_EQ(oglTextMeasureKey(m_dc), plain);
}

TEST_F(TextMeasureKeysTest, NumbersAreNeverGivenAgain)
{
    // Extents kept before the numbering started afresh are measured again.
    wxTextMeasureKeys& keys = wxTextMeasureKeys::Get();
    const wxTextMeasureKey before = keys.KeyOf(m_dc);
    EXPECT_NE(before, 0u);
    keys.Clear();
    const wxTextMeasureKey after = keys.KeyOf(m_dc);
    EXPECT_NE(after, 0u);
    EXPECT_NE(after, before);
    // Switched off, nothing is kept.
    keys.SetEnabled(false);
    EXPECT_EQ(keys.KeyOf(m_dc), 0u);
}

// A shape sized to its text keeps its lines and their extents between
// layouts; each change of what the extents depend on is measured again, so
// the shape takes the size a new shape gets in the same state.
TEST_F(TextMeasureKeysTest, ShapeMeasuresItsTextAgainWhenTextFontOrScaleChanges)
{
    constexpr int kFitted = FORMAT_SIZE_TO_CONTENTS | FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT;
    wxFont large(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    wxShapeRegion* region = nullptr;
    wxRectangleShape shape(10, 10);
    shape.SetFormatMode(kFitted);
    region = shape.GetRegion(0);
    wxString text = "+ operation0(a : int) : bool";
    const auto expectAsNew = [&](const char* what) {
        wxRectangleShape fresh(10, 10);
        fresh.SetFormatMode(kFitted);
        fresh.SetFont(region->GetFont(), 0);
        fresh.FormatText(m_dc, text);
        shape.FormatText(m_dc, text);
        EXPECT_EQ(shape.GetWidth(), fresh.GetWidth()) << what;
        EXPECT_EQ(shape.GetHeight(), fresh.GetHeight()) << what;
        ASSERT_EQ(region->GetFormattedText().size(), 1u) << what;
        EXPECT_EQ(region->GetFormattedText().front().GetText(), text) << what;
        EXPECT_TRUE(region->GetFormattedText().front().IsMeasuredIn(oglTextMeasureKey(m_dc))) << what;
    };
    shape.SetFont(&m_normal, 0);
    expectAsNew("first layout");
    const double normalWidth = shape.GetWidth();

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"longer text", [&] { text += " // and a comment"; }},
        {"larger font", [&] { shape.SetFont(&large, 0); }},
        {"zoomed in", [&] { m_dc.SetUserScale(1.7, 1.7); }},
        {"zoomed out", [&] { m_dc.SetUserScale(0.4, 0.4); }},
    };
    for (const Change& change : changes)
    {
        change.apply();
        m_dc.SetFont(*region->GetFont());
        EXPECT_FALSE(region->GetFormattedText().front().IsMeasuredIn(oglTextMeasureKey(m_dc)) &&
                     region->GetFormattedText().front().GetText() == text)
            << change.what << ": the kept extent still counts";
        expectAsNew(change.what);
    }
    EXPECT_GT(shape.GetWidth(), normalWidth);
}
