// Breaking region text into lines, placing lines in a box, and a region that
// sizes its shape to the text.
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/shape/TextFormat.h"

#include "support/MemoryLimit.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <memory>

namespace
{
// A memory dc with a fixed font, so measured extents are stable in a run.
class TextFormatTest : public ::testing::Test
{
protected:
    TextFormatTest() : m_bitmap(200, 200), m_dc(m_bitmap)
    {
        m_dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    }

    wxSize Extent(const wxString& text) { return m_dc.GetTextExtent(text); }

    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

constexpr double Wide = 1e9; // never breaks
constexpr double Narrow = 0; // every word on a line of its own
} // namespace

TEST_F(TextFormatTest, BreaksTextAsTheTableSays)
{
    struct Case
    {
        const char* text;
        double width;
        int mode;
        std::vector<wxString> lines;
    };
    const Case cases[] = {
        {"a b", Wide, 3, {"a b"}},
        {"a b", Narrow, 3, {"a", "b"}},
        {"a%nb", Wide, 3, {"a", "b"}},
        {"a\nb", Wide, 3, {"a", "b"}},
        {"a\r\nb", Wide, 3, {"a", "b"}},
        {"ab\rcd", Wide, 3, {"ab", "cd"}}, // a lone CR keeps the next character
        {"ab\r", Wide, 3, {"ab"}},         // a final CR reads nothing beyond the text
        {"a\n\nb", Wide, 3, {"a", "", "b"}},
        {"50%", Wide, 3, {"50%"}},
        {"a%xb", Wide, 3, {"a%xb"}},
        {"a  b", Wide, 3, {"a  b"}},
        // Spaces before the first word are dropped, those after the last kept.
        {"  a  ", Wide, 3, {"a  "}},
        {"a%", Wide, 3, {"a%"}},
        {"a%n", Wide, 3, {"a"}},
        {"%%nb", Wide, 3, {"%%nb"}},
        {"ab cd\r\n\ref", Narrow, 3, {"ab", "cd", "", "ef"}},
        {"", Wide, 3, {}},
        {"a b c", Narrow, FORMAT_SIZE_TO_CONTENTS, {"a b c"}},
        {"a b\nc", Narrow, FORMAT_SIZE_TO_CONTENTS, {"a b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oglFormatText(m_dc, c.text, c.width, 0, c.mode), c.lines) << "text: " << c.text;
}

TEST_F(TextFormatTest, BreaksAtTheMeasuredWidth)
{
    const double pair = Extent("a b").x;
    EXPECT_EQ(oglFormatText(m_dc, "a b", pair, 0, 3).size(), 1u);
    EXPECT_EQ(oglFormatText(m_dc, "a b", pair - 1, 0, 3).size(), 2u);
}

TEST_F(TextFormatTest, LongWordsAreNotCut)
{
    const wxString word(wxUniChar('x'), 12000);
    const auto lines = oglFormatText(m_dc, word + " " + word, Narrow, 0, 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], word);
}

TEST_F(TextFormatTest, CentresLinesInTheBox)
{
    wxShapeTextLineList lines{{0, 0, "ab"}, {0, 0, ""}};
    const wxSize ab = Extent("ab"), m = Extent("m");
    oglCentreText(m_dc, lines, 100, 100, 200, 100, FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT);
    const double total = (ab.y + 2) + (m.y + 2);
    const double top = 100 - 50 + (100 - total) / 2;
    EXPECT_DOUBLE_EQ(lines[0].GetX(), (200 - ab.x) / 2.0 - 100);
    EXPECT_DOUBLE_EQ(lines[1].GetX(), (200 - m.x) / 2.0 - 100); // an empty line is measured as "m"
    EXPECT_DOUBLE_EQ(lines[0].GetY(), top - 100);
    EXPECT_DOUBLE_EQ(lines[1].GetY(), top + m.y - 100);

    oglCentreText(m_dc, lines, 100, 100, 200, 100, FORMAT_NONE);
    EXPECT_EQ(lines[0].GetX(), 0);
    EXPECT_EQ(lines[1].GetY(), m.y);

    double w = 0, h = 0;
    oglGetCentredTextExtent(m_dc, lines, 0, 0, 0, 0, &w, &h);
    EXPECT_EQ(w, std::max(ab.x, m.x) + 4);
    EXPECT_EQ(h, ab.y + m.y + 2.0);
}

TEST_F(TextFormatTest, RegionSizesItsShapeToTheText)
{
    wxRectangleShape shape(10, 10);
    shape.SetFormatMode(FORMAT_SIZE_TO_CONTENTS | FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT);
    shape.FormatText(m_dc, "Hello world");
    const wxSize text = Extent("Hello world");
    EXPECT_EQ(shape.GetWidth(), text.x + 4 + 5);
    EXPECT_EQ(shape.GetHeight(), text.y + 2.0 + 5);
    ASSERT_EQ(shape.GetRegion(0)->GetFormattedText().size(), 1u);
    EXPECT_TRUE(shape.IsFormatted());

    // With a second region the text never resizes the shape.
    wxRectangleShape two(10, 10);
    two.SetFormatMode(FORMAT_SIZE_TO_CONTENTS);
    two.AddRegion(new wxShapeRegion);
    two.FormatText(m_dc, "Hello world");
    EXPECT_EQ(two.GetWidth(), 10);
}

// A line beyond 2,000 characters (a member of one 20 MB line) is measured and
// drawn as its first 2,000 characters and an ellipsis: laying it out whole
// took minutes and gigabytes, more than in proportion to its length. The
// region keeps the whole text; shorter lines show whole.
TEST_F(TextFormatTest, AVeryLongLineIsShownCutAndKeptWhole)
{
    const auto sizedShape = [this](const wxString& text) {
        auto shape = std::make_unique<wxRectangleShape>(10, 10);
        shape->SetFormatMode(FORMAT_SIZE_TO_CONTENTS | FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT);
        shape->FormatText(m_dc, text);
        return shape;
    };
    const wxString whole(wxUniChar('x'), 2000);
    EXPECT_EQ(sizedShape(whole)->GetWidth(), Extent(whole).x + 4 + 5);
    const wxString cut = whole + wxString(wxUniChar('y'), 1000);
    const std::unique_ptr<wxRectangleShape> shape = sizedShape(cut);
    EXPECT_EQ(shape->GetWidth(), Extent(whole + wxString(wxUniChar(0x2026))).x + 4 + 5);
    ASSERT_EQ(shape->GetRegion(0)->GetFormattedText().size(), 1u);
    EXPECT_EQ(shape->GetRegion(0)->GetFormattedText()[0].GetText(), cut);

    const wxString huge = "m_text : std::string = \"" + wxString(wxUniChar('x'), size_t(20) << 20) + "\"";
    EXPECT_TRUE(RunsWithinMemory(size_t(512) << 20, [&] {
        const std::unique_ptr<wxRectangleShape> member = sizedShape(huge);
        member->Draw(m_dc);
        const wxShapeRegion& region = *member->GetRegion(0);
        if (region.GetText() != huge || region.GetFormattedText()[0].GetText() != huge ||
            member->GetWidth() > 2 * shape->GetWidth())
            ::_exit(3);
    }));
}
