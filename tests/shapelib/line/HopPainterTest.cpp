// Hops laid from stamps against the same hops drawn one by one through the dc: the pixels must agree.
#include "shapelib/line/HopPainter.h"
#include "shapelib/line/LineCrossings.h"
#include "shapelib/shape/OglStock.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/pen.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kSide = 300;

// Each crossing of two random segments as both of its hops, the second
// straight after the first or at the end (as crossings are listed by line).
std::vector<oglHop> RandomHops(unsigned seed, int count, double spread, bool pairsApart)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> at(10.0, 10.0 + spread), turn(0.0, 6.283185);
    std::vector<oglHop> firsts, seconds;
    for (int i = 0; i < count; i++)
    {
        const double x = at(random), y = at(random), a1 = turn(random), a2 = turn(random);
        wxLineCrossing c;
        c.m_intersect = wxRealPoint(x, y);
        c.m_pt1 = wxRealPoint(x - 30 * std::cos(a1), y - 30 * std::sin(a1));
        c.m_pt2 = wxRealPoint(x + 20 * std::cos(a1), y + 20 * std::sin(a1));
        oglHop hop{};
        if (wxHopPainter::HopOf(c, &hop))
            firsts.push_back(hop);
        c.m_pt1 = wxRealPoint(x + 25 * std::cos(a2), y + 25 * std::sin(a2));
        c.m_pt2 = wxRealPoint(x - 25 * std::cos(a2), y - 25 * std::sin(a2));
        if (wxHopPainter::HopOf(c, &hop))
            (pairsApart ? seconds : firsts).push_back(hop);
    }
    firsts.insert(firsts.end(), seconds.begin(), seconds.end());
    return firsts;
}

struct HopCase
{
    const char* name;
    std::vector<oglHop> hops;
    double scale;   // the dc's user scale
    wxPoint origin; // the dc's device origin
    bool clipped;   // drawn within a clipping rectangle
    bool wipe;      // drawn in the background pen, as when hops are wiped
    int depth = 24; // 32: a bitmap with alpha
};

wxImage Paint(const HopCase& c, bool stamped)
{
    wxBitmap bitmap(kSide, kSide, c.depth);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // Lines beneath, so that wiping shows.
        dc.SetPen(*wxBLUE_PEN);
        for (int y = 0; y < kSide; y += 7)
            dc.DrawLine(0, y, kSide, y + 40);
        dc.SetUserScale(c.scale, c.scale);
        dc.SetDeviceOrigin(c.origin.x, c.origin.y);
        if (c.clipped)
            dc.SetClippingRegion(40, 30, 150, 120);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        wxHopPainter painter(dc, c.wipe ? *g_oglWhiteBackgroundPen : *g_oglBlackPen);
        if (!stamped)
            painter.DrawOneByOne(c.hops);
        else if (c.scale == 1.0)
            EXPECT_TRUE(painter.DrawStamped(c.hops)) << c.name;
        else
            painter.Draw(c.hops); // zoomed: one by one
    }
    return bitmap.ConvertToImage();
}

// The largest difference of any channel and the number of pixels that differ.
void Compare(const wxImage& a, const wxImage& b, int* most, int* differing)
{
    *most = 0;
    *differing = 0;
    const unsigned char *p = a.GetData(), *q = b.GetData();
    for (int i = 0; i < kSide * kSide; i++)
    {
        int worst = 0;
        for (int k = 0; k < 3; k++)
            worst = std::max(worst, std::abs(p[3 * i + k] - q[3 * i + k]));
        *most = std::max(*most, worst);
        *differing += worst > 0 ? 1 : 0;
    }
}

TEST(HopPainterTest, StampedHopsHaveThePixelsOfHopsDrawnOneByOne)
{
    const std::vector<HopCase> cases{
        {"sparse", RandomHops(1, 40, 260, true), 1.0, {0, 0}, false, false},
        {"dense_pairs_apart", RandomHops(2, 600, 270, true), 1.0, {0, 0}, false, false},
        {"dense_pairs_together", RandomHops(3, 600, 270, false), 1.0, {0, 0}, false, false},
        {"crowded_corner", RandomHops(4, 300, 40, true), 1.0, {0, 0}, false, false},
        {"clipped_and_moved", RandomHops(5, 400, 270, true), 1.0, {-17, 23}, true, false},
        {"wiped", RandomHops(6, 400, 270, true), 1.0, {0, 0}, false, true},
        {"alpha_bitmap", RandomHops(9, 300, 270, true), 1.0, {0, 0}, false, false, 32},
        {"zoomed_in", RandomHops(7, 200, 130, true), 2.0, {0, 0}, false, false},
        {"zoomed_out", RandomHops(8, 600, 500, true), 0.5, {3, 5}, false, false},
    };
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxFileName::Mkdir("artefacts/hops", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const HopCase& c : cases)
    {
        const wxImage stamped = Paint(c, true), oneByOne = Paint(c, false);
        stamped.SaveFile(std::string("artefacts/hops/") + c.name + ".png", wxBITMAP_TYPE_PNG);
        int most = 0, differing = 0;
        Compare(stamped, oneByOne, &most, &differing);
        EXPECT_EQ(most, 0) << c.name << ": " << differing << " pixels differ";
    }
}

TEST(HopPainterTest, HopSpansFourUnitsEitherSideAlongItsSegment)
{
    wxLineCrossing c;
    c.m_intersect = wxRealPoint(50.5, 20.7);
    c.m_pt1 = wxRealPoint(10, 20.7);
    c.m_pt2 = wxRealPoint(90, 20.7);
    oglHop hop{};
    ASSERT_TRUE(wxHopPainter::HopOf(c, &hop));
    EXPECT_EQ(hop.ax, 54); // a on the second point's side
    EXPECT_EQ(hop.bx, 46);
    EXPECT_EQ(hop.cx, 50);
    EXPECT_EQ(hop.ay, 20);
    c.m_pt2 = c.m_pt1;
    EXPECT_FALSE(wxHopPainter::HopOf(c, &hop)) << "a segment without length has no hop";
}
} // namespace
