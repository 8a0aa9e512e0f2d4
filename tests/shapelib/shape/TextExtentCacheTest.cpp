// Text formatting with the extent cache gives exactly the breaks, positions and
// extents measured without it, per font and scale, and the cache stays bounded.
#include "shapelib/shape/TextExtentCache.h"
#include "shapelib/shape/TextFormat.h"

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

    // Compares the doubles exactly, because the cached path must give the very same values as
    // direct measuring, not merely close ones.
    bool operator==(const Formatted& o) const
    {
        return lines == o.lines && xs == o.xs && ys == o.ys && width == o.width && height == o.height;
    }
};

// Runs the three steps in the order the formatter uses them: break the text into lines, centre
// those lines in an 80 by 80 box centred at (50, 40), then measure the whole block. Each line
// starts at (0, 0), so only oglCentreText sets the positions that get compared.
Formatted Format(wxDC& dc, const wxString& text, double width, int mode)
{
    Formatted f;
    f.lines = oglFormatText(dc, text, width, 0, mode);
    wxShapeTextLineList lines;
    for (const wxString& line : f.lines)
        lines.emplace_back(0.0, 0.0, line);
    oglCentreText(dc, lines, 50, 40, width, 80, mode);
    for (const wxShapeTextLine& line : lines)
    {
        f.xs.push_back(line.GetX());
        f.ys.push_back(line.GetY());
    }
    oglGetCentredTextExtent(dc, lines, 0, 0, 0, 0, &f.width, &f.height);
    return f;
}

class TextExtentCacheTest : public ::testing::Test
{
protected:
    TextExtentCacheTest() : m_bitmap(200, 200), m_dc(m_bitmap) { m_dc.SetFont(m_normal); }
    // Puts the shared cache back to enabled and empty, so a failure part way through a test cannot
    // leave later tests measuring with the cache off or with stale extents.
    ~TextExtentCacheTest() override
    {
        wxTextExtentCache::Get().SetEnabled(true);
        wxTextExtentCache::Get().Clear();
    }

    // Formats every case without the cache, then twice with a fresh one (the
    // second time from remembered extents), and expects the same each time.
    void ExpectSameWithCache(const char* what)
    {
        // Covers the empty text, a text of only newlines, the %n, CR LF and double-space cases,
        // and a word wider than most of the widths below.
        const char* texts[] = {
            "a b",
            "+ operation0(a : int, b : String) : bool\n- attribute0 : int = 0\n",
            "A class of the model with a documentation text that is long enough to wrap",
            "two  spaces%nand a break\r\nand CR LF",
            "",
            "\n\n",
            "Wide Wide Wide WWWWWWWWWWWWWWWWWWWWWWWW i i i",
        };
        // A width of 0 puts each word on a line of its own, and 1e9 never breaks.
        const double widths[] = {0, 30, 80, 150, 1e9};
        const int modes[] = {FORMAT_NONE, FORMAT_CENTRE_HORIZ | FORMAT_CENTRE_VERT, FORMAT_SIZE_TO_CONTENTS, 7};
        wxTextExtentCache& cache = wxTextExtentCache::Get();
        for (const char* text : texts)
            for (double width : widths)
                for (int mode : modes)
                {
                    // The reference is measured with the cache off. The cache is then cleared, so
                    // the first cached run measures and stores extents, and the second run is
                    // answered from what was stored.
                    cache.SetEnabled(false);
                    const Formatted direct = Format(m_dc, text, width, mode);
                    cache.SetEnabled(true);
                    cache.Clear();
                    const Formatted first = Format(m_dc, text, width, mode);
                    const Formatted again = Format(m_dc, text, width, mode);
                    EXPECT_TRUE(direct == first && direct == again)
                        << what << ", text \"" << text << "\", width " << width << ", mode " << mode;
                }
    }

    wxFont m_normal{10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL};
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};
} // namespace

TEST_F(TextExtentCacheTest, FormatsAsWithoutTheCache)
{
    ExpectSameWithCache("normal font");
    m_dc.SetFont(wxFont(13, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
    ExpectSameWithCache("bold italic font");
    // Restores the normal font first, so the third run differs from the first only by the scale.
    m_dc.SetFont(m_normal);
    m_dc.SetUserScale(1.5, 1.5);
    ExpectSameWithCache("scaled dc");
}

TEST_F(TextExtentCacheTest, KeepsExtentsApartPerFontAndScale)
{
    // Extents remembered in one context must never answer for another.
    const wxString text = "+ operation0(a : int, b : String) : bool";
    // Uses a local cache rather than the shared one, so GetCount reflects only what this test
    // measures.
    wxTextExtentCache cache;
    // A new Measurer is made on each call, so it picks up the dc's current font and scale.
    const auto measure = [&] { return wxTextExtentCache::Measurer(cache, m_dc).Extent(text); };
    EXPECT_EQ(measure(), m_dc.GetTextExtent(text));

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
        // Resets to the plain context and measures once there. If a lookup ignored the change, it
        // would return this plain extent, and the comparison below would fail.
        m_dc.SetFont(m_normal);
        m_dc.SetUserScale(1, 1);
        m_dc.SetLogicalScale(1, 1);
        measure(); // remembered in the plain context
        change.apply();
        EXPECT_EQ(measure(), m_dc.GetTextExtent(text)) << change.what;
    }

    // An equal font in another object shares the remembered extents.
    m_dc.SetUserScale(1, 1);
    m_dc.SetLogicalScale(1, 1);
    m_dc.SetFont(m_normal);
    measure();
    // The count is taken after the plain font has been measured. An equal font built separately
    // must reuse those entries and add none.
    const size_t count = cache.GetCount();
    m_dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    EXPECT_EQ(measure(), m_dc.GetTextExtent(text));
    EXPECT_EQ(cache.GetCount(), count);
}

TEST_F(TextExtentCacheTest, StaysBounded)
{
    // The capacity is 100, yet the check below allows up to 200 entries after 1000 distinct texts:
    // twice the capacity may be held at once.
    wxTextExtentCache cache(100);
    wxTextExtentCache::Measurer measurer(cache, m_dc);
    for (int i = 0; i < 1000; i++)
        measurer.Extent(wxString::Format("text %d", i));
    EXPECT_LE(cache.GetCount(), 200u);
    // The last text measured is still answered correctly after the older entries were dropped.
    EXPECT_EQ(measurer.Extent("text 999"), m_dc.GetTextExtent("text 999"));

    // A measurer made before a clear measures correctly after it.
    cache.Clear();
    EXPECT_EQ(measurer.Extent("text 5"), m_dc.GetTextExtent("text 5"));
}
