// Thin lines laid into the pixels against the same lines stroked through the dc.
#include "shapelib/line/ThinLine.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kLineSide = 200;

struct LineCase
{
    const char* name;
    std::vector<std::vector<wxPoint>> lines;
    wxPenCap cap = wxCAP_ROUND;
    bool clipped = false; // drawn within a clipping rectangle
    bool offset = true;   // drawn along the middles of pixels, as the dc does by default
};

wxImage Paint(const LineCase& c, bool laid, bool* allLaid = nullptr)
{
    wxBitmap bitmap(kLineSide, kLineSide, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxPen pen(wxColour(20, 40, 160), 1);
        pen.SetCap(c.cap);
        dc.SetPen(pen);
        if (c.clipped)
            dc.SetClippingRegion(40, 30, 90, 70);
        if (!c.offset)
            dc.GetGraphicsContext()->DisableOffset();
        for (const std::vector<wxPoint>& points : c.lines)
        {
            const bool done = laid && wxThinLine::Draw(dc, points);
            if (allLaid)
                *allLaid = *allLaid && done;
            if (done)
                continue;
            dc.DrawLines(static_cast<int>(points.size()), points.data());
            dc.DrawPoint(points.back());
        }
    }
    return bitmap.ConvertToImage();
}

// Ink of a pixel: how far it is from white, summed over the channels.
int Ink(const unsigned char* p)
{
    return 3 * 255 - p[0] - p[1] - p[2];
}

struct Difference
{
    int most = 0;          // the largest difference of one channel of one pixel
    double inkRatio = 1.0; // the ink laid over the ink stroked
};

Difference Compare(const wxImage& laid, const wxImage& stroked)
{
    Difference d;
    long laidInk = 0, strokedInk = 0;
    for (int y = 0; y < kLineSide; y++)
        for (int x = 0; x < kLineSide; x++)
        {
            const unsigned char* a = laid.GetData() + 3 * (y * kLineSide + x);
            const unsigned char* b = stroked.GetData() + 3 * (y * kLineSide + x);
            for (int k = 0; k < 3; k++)
                d.most = std::max(d.most, std::abs(a[k] - b[k]));
            laidInk += Ink(a);
            strokedInk += Ink(b);
        }
    d.inkRatio = strokedInk ? static_cast<double>(laidInk) / strokedInk : (laidInk ? 2.0 : 1.0);
    return d;
}

std::vector<std::vector<wxPoint>> Fan(wxPoint centre, int count, double length)
{
    std::vector<std::vector<wxPoint>> lines;
    for (int i = 0; i < count; i++)
    {
        const double angle = 2 * 3.14159265358979 * i / count;
        lines.push_back({centre, wxPoint(centre.x + static_cast<int>(std::lround(length * std::cos(angle))),
                                         centre.y + static_cast<int>(std::lround(length * std::sin(angle))))});
    }
    return lines;
}

std::vector<std::vector<wxPoint>> Random(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> at(-30, kLineSide + 30);
    std::vector<std::vector<wxPoint>> lines;
    for (int i = 0; i < count; i++)
        lines.push_back({wxPoint(at(random), at(random)), wxPoint(at(random), at(random))});
    return lines;
}

std::vector<LineCase> Cases()
{
    return {
        {"fan", Fan({100, 100}, 40, 90)},
        {"fan_flat_caps", Fan({100, 100}, 40, 90), wxCAP_BUTT},
        {"fan_square_caps", Fan({100, 100}, 40, 90), wxCAP_PROJECTING},
        {"short", {{{10, 10}, {11, 10}}, {{20, 10}, {20, 12}}, {{30, 10}, {33, 11}}, {{40, 10}, {40, 10}}}},
        {"orthogonal", {{{10, 20}, {150, 20}, {150, 180}, {30, 180}, {30, 60}}}},
        {"zigzag", {{{10, 10}, {60, 150}, {110, 20}, {190, 120}}}},
        {"random_clipped", Random(3, 40), wxCAP_ROUND, true},
        {"on_pixel_edges",
         {{{10, 10}, {10, 10}}, {{20, 10}, {21, 10}}, {{30, 10}, {30, 13}}, {{40, 10}, {90, 30}}, {{10, 40}, {60, 90}}},
         wxCAP_ROUND,
         false,
         false},
        {"far_outside", {{{-100000, 50}, {100000, 60}}, {{50, -900000}, {60, 900000}}, {{-5000, -5000}, {-10, -10}}}},
    };
}

std::string ArtefactPath(const std::string& name)
{
    wxFileName::Mkdir("artefacts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return "artefacts/thin_line_" + name + ".png";
}

// Each case laid (left) and stroked by the dc (right), kept as a picture.
void Keep(const std::string& name, const wxImage& laid, const wxImage& stroked)
{
    wxImage both(2 * kLineSide + 4, kLineSide);
    both.SetRGB(wxRect(0, 0, 2 * kLineSide + 4, kLineSide), 255, 0, 0);
    both.Paste(laid, 0, 0);
    both.Paste(stroked, kLineSide + 4, 0);
    both.SaveFile(ArtefactPath(name), wxBITMAP_TYPE_PNG);
}
} // namespace

// The laid pixels hold the stroke's ink and stay within a few levels of the
// dc's own: both rasterise the same band, sampled differently.
TEST(ThinLine, LaysWhatTheDcStrokes)
{
    wxImage::AddHandler(new wxPNGHandler);
    for (const LineCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        bool allLaid = true;
        const wxImage laid = Paint(c, true, &allLaid);
        const wxImage stroked = Paint(c, false);
        Keep(c.name, laid, stroked);
        ASSERT_TRUE(allLaid);
        // The dc's rasteriser itself strays up to about 31 levels from the
        // exact stroke (see below), so the two may differ by as much.
        const Difference d = Compare(laid, stroked);
        EXPECT_LE(d.most, 32);
        EXPECT_NEAR(d.inkRatio, 1.0, 0.015);
    }
}

namespace
{
// Distance from (x, y) to the segment a..b.
double DistanceToSegment(double x, double y, wxRealPoint a, wxRealPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}

// The exact stroke of each line (round caps, sampled 8 x 8 per pixel), laid
// one after the other in the red channel's ink (255 - red) of the pen.
std::vector<double> ExactInk(const LineCase& c, double penInk)
{
    std::vector<double> ink(kLineSide * kLineSide, 0.0);
    for (const std::vector<wxPoint>& points : c.lines)
    {
        const wxRealPoint a(points[0].x + 0.5, points[0].y + 0.5), b(points[1].x + 0.5, points[1].y + 0.5);
        const int left = std::max(0, static_cast<int>(std::min(a.x, b.x)) - 2);
        const int right = std::min(kLineSide, static_cast<int>(std::max(a.x, b.x)) + 2);
        const int top = std::max(0, static_cast<int>(std::min(a.y, b.y)) - 2);
        const int bottom = std::min(kLineSide, static_cast<int>(std::max(a.y, b.y)) + 2);
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++)
            {
                int inside = 0;
                for (int i = 0; i < 8; i++)
                    for (int j = 0; j < 8; j++)
                        inside += DistanceToSegment(x + (i + 0.5) / 8, y + (j + 0.5) / 8, a, b) <= 0.5;
                const double cover = inside / 64.0;
                double& pixel = ink[y * kLineSide + x];
                pixel = penInk * cover + pixel * (1 - cover);
            }
    }
    return ink;
}
} // namespace

// Measured against the exact stroke, the laid pixels stray little further
// than the dc's own rasteriser: they sample each column at its middle where
// the dc samples rows.
TEST(ThinLine, StraysLittleMoreThanTheDcFromTheExactStroke)
{
    LineCase c{"spokes", Fan({100, 100}, 24, 95)};
    const std::vector<std::vector<wxPoint>> scattered = Random(5, 30);
    c.lines.insert(c.lines.end(), scattered.begin(), scattered.end());
    const std::vector<double> exact = ExactInk(c, 255 - 20);
    const wxImage laid = Paint(c, true), stroked = Paint(c, false);
    double laidMost = 0, strokedMost = 0, laidSum = 0, strokedSum = 0;
    for (int y = 0; y < kLineSide; y++)
        for (int x = 0; x < kLineSide; x++)
        {
            const double want = exact[y * kLineSide + x];
            const double laidOff = std::fabs(255 - laid.GetRed(x, y) - want);
            const double strokedOff = std::fabs(255 - stroked.GetRed(x, y) - want);
            laidMost = std::max(laidMost, laidOff);
            strokedMost = std::max(strokedMost, strokedOff);
            laidSum += laidOff;
            strokedSum += strokedOff;
        }
    EXPECT_LE(laidMost, strokedMost + 8);
    EXPECT_LE(laidSum, 2 * strokedSum);
}

// Where the pixels cannot be reached as drawn, or the pen is not a plain one
// pixel wide, nothing is laid and the caller strokes through the dc.
TEST(ThinLine, LeavesOtherPensAndDcsToTheDc)
{
    struct Setup
    {
        const char* name;
        wxPen pen;
        double scale = 1.0;
        wxRasterOperationMode function = wxCOPY;
    };
    const Setup setups[] = {
        {"dashed", wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH)}, {"wide", wxPen(*wxBLACK, 2)},
        {"translucent", wxPen(wxColour(0, 0, 0, 128), 1)},     {"zoomed", wxPen(*wxBLACK, 1), 2.0},
        {"inverting", wxPen(*wxBLACK, 1), 1.0, wxINVERT},
    };
    for (const Setup& setup : setups)
    {
        SCOPED_TRACE(setup.name);
        wxBitmap bitmap(40, 40, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(setup.pen);
        dc.SetUserScale(setup.scale, setup.scale);
        dc.SetLogicalFunction(setup.function);
        EXPECT_FALSE(wxThinLine::Draw(dc, {wxPoint(2, 2), wxPoint(30, 17)}));
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_EQ(std::count(image.GetData(), image.GetData() + 40 * 40 * 3, 255), 40 * 40 * 3);
    }
}
