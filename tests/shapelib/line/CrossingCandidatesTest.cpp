// The pairs of segments that may cross within an area: none among lines fanning into one shape, every real crossing.
#include "shapelib/line/CrossingCandidates.h"
#include "shapelib/shape/OglGeometry.h"

#include <gtest/gtest.h>

#include <wx/geometry.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Segment = wxCrossingCandidates::Segment;

// A base box (50..250 across, 30..80 down) and lines into it from points,
// each ending where the line to the box's centre meets its outline, as the
// program's lines end: they meet only beyond their ends, at the centre.
void AddFanInto(std::vector<Segment>& segments, const std::vector<wxRealPoint>& from)
{
    const std::vector<wxRealPoint> base{{50, 30}, {250, 30}, {250, 80}, {50, 80}, {50, 30}};
    for (const wxRealPoint& p : from)
    {
        wxRealPoint end;
        oglFindEndForPolyline(base, p.x, p.y, 150, 55, &end.x, &end.y);
        segments.push_back(Segment{p, end});
    }
}

// Derived classes in rows below and right of the base, 40 to a row, moved a
// little each so that no two lie in line with its centre (those lines would
// overlap, and are paired); those no more than four times as far right as
// down from its centre have lines that end on its lower edge (y = 80).
std::vector<wxRealPoint> RowsBelow(int count, double left, double top)
{
    std::vector<wxRealPoint> points;
    for (int i = 0; i < count; i++)
        points.emplace_back(left + 140.0 * (i % 40) + i % 13, top + 130.0 * (i / 40) + i % 17);
    return points;
}

// Every pair of segments that the exact test finds crossing within the area,
// as the crossing search tests them (later index first).
std::set<std::pair<size_t, size_t>> CrossingWithin(const std::vector<Segment>& segments, const wxRect2DDouble& area)
{
    std::set<std::pair<size_t, size_t>> crossing;
    for (size_t i = 0; i < segments.size(); i++)
        for (size_t j = 0; j < i; j++)
            for (const auto& [s, t] : {std::make_pair(i, j), std::make_pair(j, i)})
            {
                const Segment &p = segments[s], &q = segments[t];
                double r1 = 1, r2 = 1;
                oglCheckLineIntersection(p.a.x, p.a.y, p.b.x, p.b.y, q.a.x, q.a.y, q.b.x, q.b.y, &r1, &r2);
                const wxPoint2DDouble at(p.a.x + (p.b.x - p.a.x) * r1, p.a.y + (p.b.y - p.a.y) * r1);
                if (r1 < 1.0 && r1 > -1.0 && area.Contains(at))
                    crossing.emplace(i, j);
            }
    return crossing;
}

// Lines that all end on one edge of the base are not paired, though their
// boxes meet there: that height is an edge of the slabs, however many other
// ends lie at heights of their own (short lines far left, each alone).
TEST(CrossingCandidatesTest, LinesEndingOnOneEdgeOfAShapeAreNotPaired)
{
    std::vector<Segment> segments;
    AddFanInto(segments, RowsBelow(1000, 300, 1500));
    ASSERT_TRUE(std::all_of(segments.begin(), segments.end(), [](const Segment& s) { return s.b.y == 80; }));
    for (int i = 0; i < 250; i++)
        segments.push_back(Segment{{-1000.0 - 10 * i, 2.0 * i}, {-1003.0 - 10 * i, 2.0 * i + 1.5}});
    const auto pairs = wxCrossingCandidates::Find(segments, wxRect2DDouble(-5000, 0, 12000, 600));
    ASSERT_TRUE(pairs);
    EXPECT_TRUE(pairs->empty()) << pairs->size();
}

// Lines fanning into the base from far right that leave the area through its
// right side, each at a height of its own, are not paired either.
TEST(CrossingCandidatesTest, LinesLeavingTheAreaOnOneSideAreNotPaired)
{
    std::vector<Segment> segments;
    AddFanInto(segments, RowsBelow(2000, 3000, 2200));
    const wxRect2DDouble view(0, 0, 800, 600);
    size_t leaving = 0;
    for (const Segment& s : segments)
        leaving += s.b.x + (600 - s.b.y) * (s.a.x - s.b.x) / (s.a.y - s.b.y) > 800;
    ASSERT_GT(leaving, 500u);
    const auto pairs = wxCrossingCandidates::Find(segments, view);
    ASSERT_TRUE(pairs);
    EXPECT_TRUE(pairs->empty()) << pairs->size();
}

// Yet every crossing within the area is among the pairs: lines across the
// fan, level, vertical and random ones, crossing near the area's sides
// (where lines leaving it are taken on beyond them) and near the base.
TEST(CrossingCandidatesTest, EveryCrossingWithinTheAreaIsPaired)
{
    std::vector<Segment> segments;
    AddFanInto(segments, RowsBelow(300, 300, 400));
    AddFanInto(segments, RowsBelow(300, 1000, 2000));
    std::mt19937 random(17);
    std::uniform_real_distribution<double> x(-300, 1100), y(-100, 900);
    for (int i = 0; i < 40; i++)
        segments.push_back(Segment{{x(random), y(random)}, {x(random), y(random)}});
    for (const double at : {80.0, 100.0, 599.5})
        segments.push_back(Segment{{-400, at}, {1400, at}});
    for (const double at : {0.5, 150.0, 799.5})
        segments.push_back(Segment{{at, -50}, {at, 900}});
    segments.push_back(Segment{{790, 0}, {830, 600}}); // across the right side, crossing the fan there
    segments.push_back(Segment{{-30, 100}, {20, 580}});
    std::shuffle(segments.begin(), segments.end(), random);
    size_t seen = 0;
    for (const wxRect2DDouble& area : {wxRect2DDouble(0, 0, 800, 600), wxRect2DDouble(100, 60, 300, 40),
                                       wxRect2DDouble(-500, -200, 2500, 1400), wxRect2DDouble(700, 300, 120, 400)})
    {
        const auto pairs = wxCrossingCandidates::Find(segments, area);
        ASSERT_TRUE(pairs);
        const std::set<std::pair<size_t, size_t>> found(pairs->begin(), pairs->end());
        for (const auto& pair : CrossingWithin(segments, area))
            EXPECT_TRUE(found.count(pair)) << pair.first << " " << pair.second << " in " << area.m_x << "," << area.m_y;
        seen += CrossingWithin(segments, area).size();
    }
    EXPECT_GT(seen, 500u);
}

// Two exactly level or two exactly vertical segments cannot cross (the exact
// test finds none), so they are never paired, however their boxes meet: on
// one line, end to end, a hair apart, or many on one height; a level and a
// vertical one, or either with a slanted one, are.
TEST(CrossingCandidatesTest, SegmentsThatCannotCrossAreNeverPaired)
{
    using Pairs = std::vector<std::pair<size_t, size_t>>;
    struct Case
    {
        const char* what;
        std::vector<Segment> segments;
        Pairs pairs;
    };
    std::vector<Segment> row;
    for (int i = 0; i < 200; i++)
        row.push_back(Segment{{-3.0 * i, 40}, {100.0 + 2 * i, 40}});
    const std::vector<Case> cases = {
        {"level, overlapping", {{{0, 10}, {100, 10}}, {{50, 10}, {150, 10}}}, {}},
        {"level, end to end", {{{0, 10}, {100, 10}}, {{100, 10}, {200, 10}}}, {}},
        {"level, a hair apart", {{{0, 10}, {100, 10}}, {{20, 10 + 1e-12}, {80, 10 + 1e-12}}}, {}},
        {"level, two hundred on one height", row, {}},
        {"vertical, overlapping", {{{10, 0}, {10, 100}}, {{10, 50}, {10, 150}}}, {}},
        {"vertical, end to end", {{{10, 0}, {10, 100}}, {{10, 100}, {10, 200}}}, {}},
        {"level and vertical", {{{0, 10}, {100, 10}}, {{50, 0}, {50, 100}}}, {{1, 0}}},
        {"level and slanted", {{{0, 10}, {100, 10}}, {{0, 0}, {100, 20}}}, {{1, 0}}},
        {"vertical and slanted", {{{50, 0}, {50, 100}}, {{0, 0}, {100, 100}}}, {{1, 0}}},
    };
    for (const Case& c : cases)
    {
        const auto pairs = wxCrossingCandidates::Find(c.segments, wxRect2DDouble(-1000, -100, 2000, 400));
        ASSERT_TRUE(pairs) << c.what;
        EXPECT_EQ(*pairs, c.pairs) << c.what;
    }
}

// The search gives up, within the steps its caller allows (a sixty-fourth
// of the pairs whose boxes meet, and four a segment, as a paint allows),
// where it would pair the lines by their boxes: nearly level lines fanning
// out from one shape, and lines meeting at one point. Lines fanning out
// more steeply into a view are not paired at all within the same allowance.
TEST(CrossingCandidatesTest, TheSearchGivesUpWhereItWouldPairLinesByTheirBoxes)
{
    struct Case
    {
        const char* what;
        std::vector<Segment> segments;
        wxRect2DDouble area;
        bool givenUp;
    };
    const wxRect2DDouble everything(-200000, -100, 400000, 5000), view(0, 0, 800, 600);
    std::vector<Case> cases{{"nearly level", {}, everything, true},
                            {"meeting at one point", {}, everything, true},
                            {"steep, into a view", {}, view, false}};
    std::vector<wxRealPoint> row;
    for (int i = 0; i < 1000; i++)
    {
        row.emplace_back(150.0 + 120.0 * (i / 2 + 1) * (i % 2 ? -1 : 1), 400);
        cases[1].segments.push_back(Segment{{-1425.0 + 150 * (i % 20), 300.0 + 100 * (i / 20)}, {150, 80}});
    }
    AddFanInto(cases[0].segments, row);
    AddFanInto(cases[2].segments, RowsBelow(1000, 300, 1500));
    for (const Case& c : cases)
    {
        size_t meeting = 0;
        for (size_t i = 0; i < c.segments.size(); i++)
            for (size_t j = 0; j < i; j++)
            {
                const Segment &p = c.segments[i], &q = c.segments[j];
                meeting += std::max(p.a.x, p.b.x) >= std::min(q.a.x, q.b.x) &&
                           std::max(q.a.x, q.b.x) >= std::min(p.a.x, p.b.x) &&
                           std::max(p.a.y, p.b.y) >= std::min(q.a.y, q.b.y) &&
                           std::max(q.a.y, q.b.y) >= std::min(p.a.y, p.b.y);
            }
        ASSERT_GT(meeting, c.segments.size() * c.segments.size() / 8) << c.what;
        const auto pairs = wxCrossingCandidates::Find(c.segments, c.area, meeting / 64 + 4 * c.segments.size());
        EXPECT_EQ(!pairs, c.givenUp) << c.what;
        if (pairs)
        {
            EXPECT_TRUE(pairs->empty()) << c.what << " " << pairs->size();
        }
    }
}

// A segment whose height is not a number crosses nothing (the exact test
// says so): it is in no slab and paired with nothing, and the others are.
TEST(CrossingCandidatesTest, ASegmentWithoutAHeightIsNotPaired)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Segment> segments{{{0, 0}, {100, 100}}, {{50, nan}, {60, 10}}, {{0, 100}, {100, 0}}};
    for (int i = 0; i < 40; i++)
        segments.push_back(Segment{{-50.0 - i, nan}, {-40.0 - i, 20.0 * i}});
    const auto pairs = wxCrossingCandidates::Find(segments, wxRect2DDouble(-100, -100, 300, 300));
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*pairs, (std::vector<std::pair<size_t, size_t>>{{2, 0}}));
}
} // namespace
