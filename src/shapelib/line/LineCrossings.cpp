// Finding line crossings with a sweep over x, and drawing hops.
#include "shapelib/line/LineCrossings.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/line/CrossingCandidates.h"
#include "shapelib/line/HopPainter.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglStock.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

struct wxLineCrossings::Found
{
    size_t line1, segment1, line2, segment2;
    wxLineCrossing crossing;
};

namespace
{
struct Segment
{
    wxLineShape* line;
    size_t lineIndex;
    size_t segmentIndex;
    wxRealPoint a, b;
    double minX, maxX, minY, maxY;
};

bool Meets(const Segment& s, const wxRect2DDouble& area)
{
    return s.maxX >= area.GetLeft() && s.minX <= area.GetRight() && s.maxY >= area.GetTop() &&
           s.minY <= area.GetBottom();
}

// The segments of every line in list order; with an area, only those whose
// boxes meet it (a crossing within the area lies on two such segments), of
// the lines the diagram's index finds there (a line's drawing box holds
// every segment's box).
std::vector<Segment> CollectSegments(wxDiagram& diagram, const wxRect2DDouble* area)
{
    std::vector<wxShape*> near;
    if (area)
        diagram.FindShapesIn(*area, &near);
    std::vector<Segment> segments;
    size_t lineIndex = 0;
    for (wxShape* shape : area ? near : diagram.GetShapeList())
    {
        auto* line = dynamic_cast<wxLineShape*>(shape);
        if (!line)
            continue;
        const std::vector<wxRealPoint>& points = line->GetLineControlPoints();
        for (size_t i = 0; i + 1 < points.size(); i++)
        {
            const wxRealPoint a = points[i], b = points[i + 1];
            const Segment segment{line,
                                  lineIndex,
                                  i,
                                  a,
                                  b,
                                  std::min(a.x, b.x),
                                  std::max(a.x, b.x),
                                  std::min(a.y, b.y),
                                  std::max(a.y, b.y)};
            if (!area || Meets(segment, *area))
                segments.push_back(segment);
        }
        lineIndex++;
    }
    return segments;
}

bool NearPoint(const wxRealPoint& p, const wxRealPoint& q)
{
    return oglRoughlyEqual(p.x, q.x, 3.0) && oglRoughlyEqual(p.y, q.y, 3.0);
}

using Found = wxLineCrossings::Found;

// The crossing of s1 by s2 as seen from s1, when there is one.
void TestPair(const Segment& s1, const Segment& s2, const wxRealPoint* exclude, std::vector<Found>& found)
{
    double ratio1 = 1.0, ratio2 = 1.0;
    oglCheckLineIntersection(s1.a.x, s1.a.y, s1.b.x, s1.b.y, s2.a.x, s2.a.y, s2.b.x, s2.b.y, &ratio1, &ratio2);
    if (!(ratio1 < 1.0 && ratio1 > -1.0))
        return;
    if (exclude && (NearPoint(s2.b, *exclude) || NearPoint(s2.a, *exclude)))
        return;
    Found entry{s1.lineIndex, s1.segmentIndex, s2.lineIndex, s2.segmentIndex, {}};
    wxLineCrossing& c = entry.crossing;
    c.m_pt1 = s1.a;
    c.m_pt2 = s1.b;
    c.m_pt3 = s2.a;
    c.m_pt4 = s2.b;
    c.m_intersect = wxRealPoint(s1.a.x + (s1.b.x - s1.a.x) * ratio1, s1.a.y + (s1.b.y - s1.a.y) * ratio1);
    c.m_lineShape1 = s1.line;
    c.m_lineShape2 = s2.line;
    found.push_back(entry);
}
constexpr double kHopReach = 6.0;

// Tests a pair found by the sweep below in both directions; with an area,
// crossings outside it are left out. True when kMaxCrossings are found (the
// list is cut there).
bool TestOverlapping(const Segment& s, const Segment& t, const wxRealPoint* exclude, const wxRect2DDouble* area,
                     std::vector<Found>& found)
{
    if (t.minY > s.maxY || s.minY > t.maxY)
        return false;
    const size_t before = found.size();
    TestPair(s, t, exclude, found);
    TestPair(t, s, exclude, found);
    if (area)
        found.erase(std::remove_if(found.begin() + static_cast<std::ptrdiff_t>(before), found.end(),
                                   [&](const Found& f) {
                                       return !area->Contains(
                                           wxPoint2DDouble(f.crossing.m_intersect.x, f.crossing.m_intersect.y));
                                   }),
                    found.end());
    if (found.size() < wxLineCrossings::kMaxCrossings)
        return false;
    found.resize(wxLineCrossings::kMaxCrossings);
    return true;
}

// The sweep over segment boxes from position from of the order on: each
// segment is tested against the earlier ones whose boxes reach its left
// edge, in order, until kMaxCrossings are found.
void SweepFrom(const std::vector<Segment>& segments, const std::vector<size_t>& order, size_t from,
               const wxRealPoint* exclude, const wxRect2DDouble* area, std::vector<Found>& found)
{
    std::vector<size_t> active;
    for (size_t k = 0; k < from && from < order.size(); k++)
        if (segments[order[k]].maxX >= segments[order[from]].minX)
            active.push_back(order[k]);
    for (size_t k = from; k < order.size(); k++)
    {
        const Segment& s = segments[order[k]];
        active.erase(std::remove_if(active.begin(), active.end(), [&](size_t a) { return segments[a].maxX < s.minX; }),
                     active.end());
        for (size_t other : active)
            if (TestOverlapping(s, segments[other], exclude, area, found))
                return;
        active.push_back(order[k]);
    }
}

// How many pairs that sweep visits among the first n segments of the order,
// for each n: a segment meets every earlier one that does not end left of it.
std::vector<size_t> SweptPairs(const std::vector<Segment>& segments, const std::vector<size_t>& order)
{
    std::vector<double> rights;
    rights.reserve(order.size());
    for (size_t index : order)
        rights.push_back(segments[index].maxX);
    std::sort(rights.begin(), rights.end());
    std::vector<size_t> pairs(order.size() + 1, 0);
    size_t ended = 0; // of those sorted before the segment, since they end left of it
    for (size_t k = 0; k < order.size(); k++)
    {
        while (ended < rights.size() && rights[ended] < segments[order[k]].minX)
            ended++;
        pairs[k + 1] = pairs[k] + (k > ended ? k - ended : 0);
    }
    return pairs;
}

// Finding the pairs that may cross in an area may take this share of the
// steps of the sweep over the same segments, and a few steps a segment. A
// step (a pair stored, sorted and tested later) costs several of the sweep's
// pair visits, and the rounds repeat the first ones: where the pairs are not
// far fewer than the sweep's, the sweep is the cheaper way.
constexpr size_t kShareOfSweep = 64;
constexpr size_t kStepsPerSegment = 4;
// How many times more segments the next round takes while none of those
// taken crosses another: an area that holds no crossings so far is unlikely
// to fill the list soon, and repeating small rounds would cost more.
constexpr size_t kGrowthWithoutCrossings = 16;

// The sweep within an area: it visits only the pairs that may cross there,
// in its order. They are found for the first 64 segments of the order, then
// for twice as many (sixteen times as many while no crossing is found), and
// so on, each time visiting those whose later segment is new, so that a
// crowded area that fills the list early stops early. Where finding them
// would take more than a share of the steps of the sweep itself (nearly
// level lines pair by their boxes, lines meeting at one point pair there),
// the sweep goes on from where the round began. True when it did.
bool SweepInArea(const std::vector<Segment>& segments, const std::vector<size_t>& order, const wxRealPoint* exclude,
                 const wxRect2DDouble& area, std::vector<Found>& found)
{
    // A unit of margin: a crossing is kept by where it lies on its first segment.
    wxRect2DDouble within = area;
    within.Inset(-1.0, -1.0);
    std::vector<wxCrossingCandidates::Segment> ends;
    ends.reserve(order.size());
    for (size_t index : order)
        ends.push_back(wxCrossingCandidates::Segment{segments[index].a, segments[index].b});
    const std::vector<size_t> swept = SweptPairs(segments, order);
    for (size_t done = 0, upto = std::min<size_t>(64, order.size()); done < order.size();
         done = upto, upto = std::min(upto * (found.empty() ? kGrowthWithoutCrossings : 2), order.size()))
    {
        const std::vector<wxCrossingCandidates::Segment> first(ends.begin(),
                                                               ends.begin() + static_cast<std::ptrdiff_t>(upto));
        const auto pairs =
            wxCrossingCandidates::Find(first, within, swept[upto] / kShareOfSweep + kStepsPerSegment * upto);
        if (!pairs)
        {
            SweepFrom(segments, order, done, exclude, &area, found);
            return true;
        }
        for (const auto& [later, earlier] : *pairs)
        {
            const Segment& s = segments[order[later]];
            const Segment& t = segments[order[earlier]];
            // Only pairs the sweep reaches: the earlier one still reaches the later one's left edge.
            if (later >= done && t.maxX >= s.minX && TestOverlapping(s, t, exclude, &area, found))
                return false;
        }
    }
    return false;
}

// Every pair of segments whose boxes overlap is tested once in each
// direction, in the order of their left edges, until kMaxCrossings are found.
// With an area, segments outside it are left out and so are crossings, and
// where it is cheaper only the pairs that may cross within it are visited
// (in the same order), so that lines fanning out from one shape are not
// tested pair by pair. True when the area's search left pairs to the sweep.
bool Sweep(const std::vector<Segment>& segments, const wxRealPoint* exclude, const wxRect2DDouble* area,
           std::vector<Found>& found)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < segments.size(); i++)
        if (!area || Meets(segments[i], *area))
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t l, size_t r) { return segments[l].minX < segments[r].minX; });
    if (area)
        return SweepInArea(segments, order, exclude, *area, found);
    SweepFrom(segments, order, 0, exclude, nullptr, found);
    return false;
}

} // namespace

wxLineCrossings::~wxLineCrossings() = default;

struct wxLineCrossings::Key
{
    std::vector<const wxLineShape*> lines; // of each segment
    std::vector<wxRealPoint> ends;         // two per segment
    bool excluding = false;
    wxRealPoint exclude;
    bool inArea = false;
    wxRect2DDouble area;

    bool SameQuestion(const Key& o) const
    {
        return excluding == o.excluding && (!excluding || exclude == o.exclude) && inArea == o.inArea &&
               (!inArea || area == o.area);
    }
    // Whether the segments are those the key was made for, compared without copying them.
    bool SameSegments(const std::vector<Segment>& segments) const
    {
        if (segments.size() != lines.size())
            return false;
        for (size_t i = 0; i < segments.size(); i++)
            if (segments[i].line != lines[i] || segments[i].a != ends[2 * i] || segments[i].b != ends[2 * i + 1])
                return false;
        return true;
    }
    void TakeSegments(const std::vector<Segment>& segments)
    {
        lines.reserve(segments.size());
        ends.reserve(2 * segments.size());
        for (const Segment& segment : segments)
        {
            lines.push_back(segment.line);
            ends.push_back(segment.a);
            ends.push_back(segment.b);
        }
    }
};

void wxLineCrossings::FindCrossings(wxDiagram& diagram, const wxRealPoint* exclude, const wxRect2DDouble* area)
{
    auto key = std::make_shared<Key>();
    key->excluding = exclude != nullptr;
    key->exclude = exclude ? *exclude : wxRealPoint();
    key->inArea = area != nullptr;
    if (area)
    {
        // A hop reaches 4 units beyond its crossing, and a line's pen a little more.
        key->area = *area;
        key->area.Inset(-kHopReach, -kHopReach);
    }
    // Only the segments within the area decide its crossings: lines elsewhere
    // are neither kept in the key nor compared.
    const std::vector<Segment> segments = CollectSegments(diagram, area ? &key->area : nullptr);
    if (m_key && m_key->SameQuestion(*key) && m_key->SameSegments(segments))
        return;
    key->TakeSegments(segments);
    m_crossings.clear();
    if (!m_found)
        m_found = std::make_shared<std::vector<Found>>();
    std::vector<Found>& found = *m_found;
    found.clear();
    m_sweptOver = Sweep(segments, exclude, area ? &key->area : nullptr, found);
    // The order of a walk over every line's segments against every other's.
    std::sort(found.begin(), found.end(), [](const Found& l, const Found& r) {
        return std::tie(l.line1, l.segment1, l.line2, l.segment2) < std::tie(r.line1, r.segment1, r.line2, r.segment2);
    });
    m_crossings.reserve(found.size());
    for (const Found& entry : found)
        m_crossings.push_back(entry.crossing);
    found.clear();
    m_key = std::move(key);
}

void wxLineCrossings::DrawCrossings(wxDiagram&, wxDC& dc, bool draw)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxRect2DDouble visible;
    const bool culling = oglGetVisibleArea(dc, &visible);
    visible.Inset(-6.0, -6.0);
    std::vector<oglHop> hops;
    hops.reserve(m_crossings.size());
    for (const wxLineCrossing& c : m_crossings)
    {
        oglHop hop{};
        if ((!culling || visible.Contains(wxPoint2DDouble(c.m_intersect.x, c.m_intersect.y))) &&
            wxHopPainter::HopOf(c, &hop))
            hops.push_back(hop);
    }
    wxHopPainter(dc, draw ? *g_oglBlackPen : *g_oglWhiteBackgroundPen).Draw(hops);
}
