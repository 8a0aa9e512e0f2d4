// Pairs of segments that may cross, found slab by slab.
#include "shapelib/line/CrossingCandidates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>

namespace
{
using Segment = wxCrossingCandidates::Segment;
using Pairs = std::vector<std::pair<size_t, size_t>>;

// Two segments that are both exactly vertical, or both exactly level, are
// never paired: their cross product is exactly zero, so the exact test finds
// no crossing. (A single point counts as vertical.)
enum Kind
{
    kSlanted,
    kVertical,
    kLevel,
    kKinds
};

// A segment, not nearly level, that runs through a whole slab: where it is at the slab's top and bottom.
struct Through
{
    size_t index;
    double top, bottom;
    Kind kind; // slanted or vertical
};

// Any other part of a segment within a slab, by its box there.
struct Part
{
    size_t index;
    double minX, maxX, minY, maxY;
    Kind kind;
};

struct Slab
{
    double top = 0, bottom = 0;
    double slope = 0; // the largest of those running through
    std::vector<Through> through;
    std::vector<Part> parts;
};

constexpr size_t kNone = std::numeric_limits<size_t>::max();

Kind KindOf(const Segment& s)
{
    if (s.a.x == s.b.x)
        return kVertical;
    return s.a.y == s.b.y ? kLevel : kSlanted;
}

// Whether segments of these kinds may cross.
bool MayCross(Kind l, Kind r)
{
    return l != r || l == kSlanted;
}

// At most this many times more across than down: where it is at a height is
// known within the tolerance times its slope.
constexpr double kMostAcross = 64.0;

double SlopeOf(const Segment& s)
{
    return std::abs((s.b.x - s.a.x) / (s.b.y - s.a.y));
}

// Not nearly level: such segments are paired by their order across a slab.
bool Ordered(const Segment& s)
{
    return s.a.y != s.b.y && std::abs(s.b.x - s.a.x) <= kMostAcross * std::abs(s.b.y - s.a.y);
}

double XAt(const Segment& s, double y)
{
    return s.a.x + (y - s.a.y) * (s.b.x - s.a.x) / (s.b.y - s.a.y);
}

// The pairs found so far, and the steps taken (a segment placed in a slab,
// or a pair found there, doubles included): the search gives up beyond most.
struct Finding
{
    Pairs pairs;
    size_t placed = 0;
    size_t most;

    bool Over() const { return placed + pairs.size() > most; }
    // False once the search has taken too many steps.
    bool Add(size_t i, size_t j)
    {
        pairs.emplace_back(std::max(i, j), std::min(i, j));
        return !Over();
    }
};

// Some hundred times what rounding moves a point by at these distances: lines
// that meet at one shape come closer than a user can see near their ends.
double ToleranceFor(const std::vector<Segment>& segments)
{
    double largest = 0;
    for (const Segment& s : segments)
        largest = std::max({largest, std::abs(s.a.x), std::abs(s.a.y), std::abs(s.b.x), std::abs(s.b.y)});
    return 1e-9 + 1e-13 * largest;
}

// The slab edges: the band's ends and the end heights between them, none
// within tol of another, thinned to about the square root of the number of
// segments so that long segments do not run through too many slabs. The
// heights are taken every so many ends, counting each end, so that a height
// where more lines end than that (the edge of a shape that many lines meet)
// is always an edge, and a slab holds few ends.
std::vector<double> Edges(const std::vector<Segment>& segments, double top, double bottom, double tol)
{
    std::vector<double> heights;
    for (const Segment& s : segments)
        for (const double y : {s.a.y, s.b.y})
            if (y > top + tol && y < bottom - tol)
                heights.push_back(y);
    std::sort(heights.begin(), heights.end());
    const size_t most = 2 + static_cast<size_t>(std::sqrt(static_cast<double>(segments.size())));
    const size_t step = heights.size() / most + 1;
    std::vector<double> edges{top};
    for (size_t i = step - 1; i < heights.size(); i += step)
        if (heights[i] - edges.back() > tol)
            edges.push_back(heights[i]);
    edges.push_back(std::max(top, bottom));
    return edges;
}

// The part of the segment between the lines x = left and x = right (a
// vertical one whole); cut tells which of its ends (a, b) were moved there.
Segment ClippedAcross(const Segment& s, double left, double right, bool cut[2])
{
    Segment clipped = s;
    cut[0] = cut[1] = false;
    if (s.a.x == s.b.x)
        return clipped;
    const auto at = [&](double x) { return wxRealPoint(x, s.a.y + (s.b.y - s.a.y) * (x - s.a.x) / (s.b.x - s.a.x)); };
    wxRealPoint* ends[2] = {&clipped.a, &clipped.b};
    for (int end = 0; end < 2; end++)
    {
        if (ends[end]->x < left)
            *ends[end] = at(left);
        else if (ends[end]->x > right)
            *ends[end] = at(right);
        else
            continue;
        cut[end] = true;
    }
    return clipped;
}

// Takes each cut end of a clipped segment that is not nearly level back
// along the whole segment, away from the columns, to the edge of the slab it
// lies in (no further than the segment's own end). Ends cut at one column
// all lie on one vertical: within a slab their boxes would all meet there and
// pair with each other, where running through the slab they are paired only
// where their order across it changes. What the longer piece adds lies
// outside the columns, where no crossing is wanted: pairs found there are
// only tested in vain.
void LengthenCutEnds(const Segment& whole, Segment& clipped, const bool cut[2], const std::vector<double>& edges)
{
    if (!Ordered(clipped))
        return;
    wxRealPoint* ends[2] = {&clipped.a, &clipped.b};
    const wxRealPoint* own[2] = {&whole.a, &whole.b};
    for (int end = 0; end < 2; end++)
    {
        if (!cut[end])
            continue;
        const double y = ends[end]->y;
        const bool down = y > ends[1 - end]->y;
        double edge = 0;
        if (down)
        {
            const auto it = std::lower_bound(edges.begin(), edges.end(), y);
            if (it == edges.end())
                continue;
            edge = *it;
        }
        else
        {
            const auto it = std::upper_bound(edges.begin(), edges.end(), y);
            if (it == edges.begin())
                continue;
            edge = *(it - 1);
        }
        if (down ? edge >= own[end]->y : edge <= own[end]->y)
            *ends[end] = *own[end];
        else
            *ends[end] = wxRealPoint(XAt(whole, edge), edge);
    }
}

// The part of segment index within the slab, as a box widened by tol.
Part PartIn(const Segment& s, size_t index, const Slab& slab, double tol)
{
    const double minY = std::min(s.a.y, s.b.y), maxY = std::max(s.a.y, s.b.y);
    const double y0 = std::clamp(slab.top, minY, maxY), y1 = std::clamp(slab.bottom, minY, maxY);
    double x0 = std::min(s.a.x, s.b.x), x1 = std::max(s.a.x, s.b.x), across = tol;
    if (Ordered(s))
    {
        std::tie(x0, x1) = std::minmax(XAt(s, y0), XAt(s, y1));
        across = tol * (1.0 + SlopeOf(s));
    }
    return Part{index, x0 - across, x1 + across, y0 - tol, y1 + tol, KindOf(s)};
}

// A segment is in each slab that it reaches into, and a level one in those
// whose edges hold it: one that ends on an edge is not in the slab beyond,
// so that many lines meeting at one shape are not paired there. Fills the
// slab with those of the candidates that are in it; false when that takes
// too many steps.
bool Fill(Slab& slab, const std::vector<Segment>& segments, const std::vector<size_t>& candidates, double tol,
          Finding& finding)
{
    slab.slope = 0.0;
    slab.through.clear();
    slab.parts.clear();
    for (const size_t i : candidates)
    {
        const Segment& s = segments[i];
        const double minY = std::min(s.a.y, s.b.y), maxY = std::max(s.a.y, s.b.y);
        if (!(minY == maxY || (maxY > slab.top && minY < slab.bottom)))
            continue;
        if (Ordered(s) && minY <= slab.top + tol && maxY >= slab.bottom - tol)
        {
            slab.through.push_back(Through{i, XAt(s, slab.top), XAt(s, slab.bottom), KindOf(s)});
            slab.slope = std::max(slab.slope, SlopeOf(s));
        }
        else
            slab.parts.push_back(PartIn(s, i, slab, tol));
        finding.placed++;
    }
    return !finding.Over();
}

// Puts the segments running through a slab in order of where they are at its
// top. Those that ran through the slab above are there in the order they had
// at its bottom (the same edge, so the same places), which that slab's
// pairing left in previous: only the others are sorted, and merged in.
// place is all kNone before and after, one entry for each segment.
void SortByTop(std::vector<Through>& through, const std::vector<size_t>& previous, std::vector<size_t>& place)
{
    for (size_t k = 0; k < through.size(); k++)
        place[through[k].index] = k;
    std::vector<Through> sorted, fresh;
    sorted.reserve(through.size());
    for (const size_t index : previous)
        if (place[index] != kNone)
        {
            sorted.push_back(through[place[index]]);
            place[index] = kNone;
        }
    for (const Through& t : through)
        if (place[t.index] != kNone)
        {
            fresh.push_back(t);
            place[t.index] = kNone;
        }
    const auto byTop = [](const Through& l, const Through& r) { return l.top < r.top; };
    std::sort(fresh.begin(), fresh.end(), byTop);
    std::merge(sorted.begin(), sorted.end(), fresh.begin(), fresh.end(), through.begin(), byTop);
}

// Segments running through the slab meet in it only where their order
// changes from top to bottom, or where they nearly touch at either. In order
// of where they are at the top, each is paired with those before it that lie
// within tol at the top or not clearly left at the bottom. Those seen are
// kept sorted by where they are at the bottom in a plain array: each joins
// before those further right there, all of which it was just paired with, so
// keeping the order costs no more than the pairs found. below receives the
// segments in order of where they are at the bottom.
bool PairThrough(const std::vector<Through>& through, double tol, Finding& finding, std::vector<size_t>& below)
{
    using AtBottom = std::pair<double, size_t>;
    const auto byBottom = [](const AtBottom& l, const AtBottom& r) { return l.first < r.first; };
    // By kind (slanted, vertical): those seen so far, in order, and by where they are at the bottom.
    std::vector<const Through*> seen[2];
    std::vector<AtBottom> bottoms[2];
    for (const Through& t : through)
    {
        for (const Kind kind : {kSlanted, kVertical})
        {
            if (!MayCross(t.kind, kind))
                continue;
            for (auto it = seen[kind].rbegin(); it != seen[kind].rend() && t.top - (*it)->top <= tol; ++it)
                if (!finding.Add(t.index, (*it)->index))
                    return false;
            const std::vector<AtBottom>& other = bottoms[kind];
            // Most often none lies right of it at the bottom.
            if (other.empty() || other.back().first < t.bottom - tol)
                continue;
            for (auto it = std::lower_bound(other.begin(), other.end(), AtBottom{t.bottom - tol, 0}, byBottom);
                 it != other.end(); ++it)
                if (!finding.Add(t.index, it->second))
                    return false;
        }
        seen[t.kind].push_back(&t);
        std::vector<AtBottom>& own = bottoms[t.kind];
        const AtBottom at{t.bottom, t.index};
        own.insert(own.empty() || own.back().first <= at.first ? own.end()
                                                               : std::upper_bound(own.begin(), own.end(), at, byBottom),
                   at);
    }
    std::vector<AtBottom> all(through.size());
    std::merge(bottoms[0].begin(), bottoms[0].end(), bottoms[1].begin(), bottoms[1].end(), all.begin(), byBottom);
    below.clear();
    for (const AtBottom& at : all)
        below.push_back(at.second);
    return true;
}

bool Overlap(const Part& l, const Part& r)
{
    return l.minX <= r.maxX && r.minX <= l.maxX && l.minY <= r.maxY && r.minY <= l.maxY;
}

// Parts whose boxes overlap, by a sweep over x, but for two of a kind that cannot cross.
bool PairParts(std::vector<Part>& parts, Finding& finding)
{
    std::sort(parts.begin(), parts.end(), [](const Part& l, const Part& r) { return l.minX < r.minX; });
    std::vector<const Part*> active[kKinds];
    for (const Part& p : parts)
    {
        for (const Kind kind : {kSlanted, kVertical, kLevel})
        {
            if (!MayCross(p.kind, kind))
                continue;
            auto& list = active[kind];
            list.erase(std::remove_if(list.begin(), list.end(), [&](const Part* a) { return a->maxX < p.minX; }),
                       list.end());
            for (const Part* a : list)
                if (Overlap(*a, p) && !finding.Add(p.index, a->index))
                    return false;
        }
        active[p.kind].push_back(&p);
    }
    return true;
}

// Up to this many parts in a slab are each compared with every segment
// running through it, rather than with those found by sorting them.
constexpr size_t kFewParts = 16;

// Each part with the segments running through the slab that its box meets.
bool PairPartsWithThrough(const Slab& slab, double tol, Finding& finding)
{
    if (slab.parts.empty() || slab.through.empty())
        return true;
    if (slab.parts.size() <= kFewParts)
    {
        // Comparing each part with all is cheaper than sorting those running through.
        for (const Part& p : slab.parts)
            for (const Through& t : slab.through)
                if (std::min(t.top, t.bottom) - tol <= p.maxX && std::max(t.top, t.bottom) + tol >= p.minX &&
                    MayCross(p.kind, t.kind) && !finding.Add(p.index, t.index))
                    return false;
        return true;
    }
    struct Span
    {
        double minX, maxX;
        const Through* through;
    };
    std::vector<Span> spans;
    spans.reserve(slab.through.size());
    for (const Through& t : slab.through)
        spans.push_back(Span{std::min(t.top, t.bottom) - tol, std::max(t.top, t.bottom) + tol, &t});
    std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.minX < r.minX; });
    // A segment running through moves across by no more than its slope times the slab's height.
    const double widest = slab.slope * (slab.bottom - slab.top) + 3 * tol;
    for (const Part& p : slab.parts)
    {
        auto it = std::lower_bound(spans.begin(), spans.end(), p.minX - widest,
                                   [](const Span& l, double x) { return l.minX < x; });
        for (; it != spans.end() && it->minX <= p.maxX; ++it)
            if (it->maxX >= p.minX && MayCross(p.kind, it->through->kind) && !finding.Add(p.index, it->through->index))
                return false;
    }
    return true;
}

// The pairs in increasing order, each once, count being above every index:
// placed by their later index (a count of each), then each index's few
// sorted, which costs far less than sorting them all.
Pairs InOrder(const Pairs& pairs, size_t count)
{
    std::vector<size_t> start(count + 1, 0);
    for (const auto& pair : pairs)
        start[pair.first + 1]++;
    for (size_t i = 0; i < count; i++)
        start[i + 1] += start[i];
    std::vector<size_t> next(start.begin(), start.end() - 1);
    Pairs placed(pairs.size());
    for (const auto& pair : pairs)
        placed[next[pair.first]++] = pair;
    Pairs ordered;
    ordered.reserve(pairs.size());
    for (size_t i = 0; i < count; i++)
    {
        const auto from = placed.begin() + static_cast<std::ptrdiff_t>(start[i]);
        const auto to = placed.begin() + static_cast<std::ptrdiff_t>(start[i + 1]);
        std::sort(from, to);
        std::unique_copy(from, to, std::back_inserter(ordered));
    }
    return ordered;
}

// Pairs within each slab in turn, from the top. The segments that reach
// into a slab are found by a sweep down over where they begin, so that one
// slab's lists are held at a time, whatever the number of slabs.
bool PairSlabs(const std::vector<Segment>& segments, const std::vector<double>& edges, double tol, Finding& finding)
{
    const auto minY = [&](size_t i) { return std::min(segments[i].a.y, segments[i].b.y); };
    const auto maxY = [&](size_t i) { return std::max(segments[i].a.y, segments[i].b.y); };
    // One whose height is not a number is in no slab (nor could it be sorted).
    std::vector<size_t> byTop;
    byTop.reserve(segments.size());
    for (size_t i = 0; i < segments.size(); i++)
        if (!std::isnan(minY(i)) && !std::isnan(maxY(i)))
            byTop.push_back(i);
    std::sort(byTop.begin(), byTop.end(), [&](size_t l, size_t r) { return minY(l) < minY(r); });
    std::vector<size_t> reaching, place(segments.size(), kNone), previous;
    Slab slab;
    for (size_t k = 0, next = 0; k + 1 < edges.size(); k++)
    {
        slab.top = edges[k];
        slab.bottom = edges[k + 1];
        for (; next < byTop.size() && minY(byTop[next]) <= slab.bottom; next++)
            reaching.push_back(byTop[next]);
        reaching.erase(std::remove_if(reaching.begin(), reaching.end(), [&](size_t i) { return maxY(i) < slab.top; }),
                       reaching.end());
        if (!Fill(slab, segments, reaching, tol, finding))
            return false;
        SortByTop(slab.through, previous, place);
        // Where those running through are is known within this.
        const double across = tol * (1.0 + slab.slope);
        if (!PairThrough(slab.through, across, finding, previous) || !PairParts(slab.parts, finding) ||
            !PairPartsWithThrough(slab, across, finding))
            return false;
    }
    return true;
}
} // namespace

std::optional<std::vector<std::pair<size_t, size_t>>>
wxCrossingCandidates::Find(const std::vector<Segment>& whole, const wxRect2DDouble& within, size_t most)
{
    Finding finding{{}, 0, most};
    const double top = within.GetTop(), bottom = within.GetBottom();
    if (whole.empty() || bottom < top)
        return std::move(finding.pairs);
    // A segment's whole length holds every coordinate met below.
    const double tol = ToleranceFor(whole);
    std::vector<Segment> segments;
    std::vector<std::array<bool, 2>> cut(whole.size());
    segments.reserve(whole.size());
    for (size_t i = 0; i < whole.size(); i++)
        segments.push_back(ClippedAcross(whole[i], within.GetLeft(), within.GetRight(), cut[i].data()));
    const std::vector<double> edges = Edges(segments, top, bottom, tol);
    for (size_t i = 0; i < whole.size(); i++)
        LengthenCutEnds(whole[i], segments[i], cut[i].data(), edges);
    if (!PairSlabs(segments, edges, tol, finding))
        return std::nullopt;
    return InOrder(finding.pairs, segments.size());
}
