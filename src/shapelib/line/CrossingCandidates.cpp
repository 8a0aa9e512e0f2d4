// Pairs of segments that may cross, found slab by slab.
#include "shapelib/line/CrossingCandidates.h"

#include <algorithm>
#include <cmath>
#include <map>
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
    double top, bottom;
    double slope; // the largest of those running through
    std::vector<Through> through;
    std::vector<Part> parts;
};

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
// segments so that long segments do not run through too many slabs.
std::vector<double> Edges(const std::vector<Segment>& segments, double top, double bottom, double tol)
{
    std::vector<double> heights;
    for (const Segment& s : segments)
        for (const double y : {s.a.y, s.b.y})
            if (y > top + tol && y < bottom - tol)
                heights.push_back(y);
    std::sort(heights.begin(), heights.end());
    std::vector<double> distinct;
    for (const double y : heights)
        if (distinct.empty() || y - distinct.back() > tol)
            distinct.push_back(y);
    const size_t most = 2 + static_cast<size_t>(std::sqrt(static_cast<double>(segments.size())));
    const size_t step = distinct.size() / most + 1;
    std::vector<double> edges{top};
    for (size_t i = step - 1; i < distinct.size(); i += step)
        edges.push_back(distinct[i]);
    edges.push_back(std::max(top, bottom));
    return edges;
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
// so that many lines meeting at one shape are not paired there. False when
// that takes too many steps.
bool Distribute(const std::vector<Segment>& segments, std::vector<Slab>& slabs, double tol, Finding& finding)
{
    for (size_t i = 0; i < segments.size(); i++)
    {
        const Segment& s = segments[i];
        const double minY = std::min(s.a.y, s.b.y), maxY = std::max(s.a.y, s.b.y);
        auto slab =
            std::lower_bound(slabs.begin(), slabs.end(), minY, [](const Slab& l, double y) { return l.bottom < y; });
        for (; slab != slabs.end() && slab->top <= maxY; ++slab)
        {
            if (!(minY == maxY || (maxY > slab->top && minY < slab->bottom)))
                continue;
            if (Ordered(s) && minY <= slab->top + tol && maxY >= slab->bottom - tol)
            {
                slab->through.push_back(Through{i, XAt(s, slab->top), XAt(s, slab->bottom), KindOf(s)});
                slab->slope = std::max(slab->slope, SlopeOf(s));
            }
            else
                slab->parts.push_back(PartIn(s, i, *slab, tol));
            finding.placed++;
        }
        if (finding.Over())
            return false;
    }
    return true;
}

// Segments running through the slab meet in it only where their order
// changes from top to bottom, or where they nearly touch at either. Sorted by
// where they are at the top, each is paired with those before it that lie
// within tol at the top or not clearly left at the bottom.
bool PairThrough(std::vector<Through>& through, double tol, Finding& finding)
{
    std::sort(through.begin(), through.end(), [](const Through& l, const Through& r) { return l.top < r.top; });
    // By kind (slanted, vertical): those seen so far, in order, and by where they are at the bottom.
    std::vector<const Through*> seen[2];
    std::multimap<double, size_t> bottoms[2];
    for (const Through& t : through)
    {
        for (const Kind kind : {kSlanted, kVertical})
        {
            if (!MayCross(t.kind, kind))
                continue;
            for (auto it = seen[kind].rbegin(); it != seen[kind].rend() && t.top - (*it)->top <= tol; ++it)
                if (!finding.Add(t.index, (*it)->index))
                    return false;
            for (auto it = bottoms[kind].lower_bound(t.bottom - tol); it != bottoms[kind].end(); ++it)
                if (!finding.Add(t.index, it->second))
                    return false;
        }
        seen[t.kind].push_back(&t);
        bottoms[t.kind].emplace(t.bottom, t.index);
    }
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

// Each part with the segments running through the slab that its box meets.
bool PairPartsWithThrough(const Slab& slab, double tol, Finding& finding)
{
    if (slab.parts.empty() || slab.through.empty())
        return true;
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
} // namespace

std::optional<std::vector<std::pair<size_t, size_t>>> wxCrossingCandidates::Find(const std::vector<Segment>& segments,
                                                                                 double top, double bottom, size_t most)
{
    Finding finding{{}, 0, most};
    if (segments.empty() || bottom < top)
        return std::move(finding.pairs);
    const double tol = ToleranceFor(segments);
    const std::vector<double> edges = Edges(segments, top, bottom, tol);
    std::vector<Slab> slabs;
    for (size_t i = 0; i + 1 < edges.size(); i++)
        slabs.push_back(Slab{edges[i], edges[i + 1], 0.0, {}, {}});
    if (!Distribute(segments, slabs, tol, finding))
        return std::nullopt;
    for (Slab& slab : slabs)
    {
        // Where those running through are is known within this.
        const double across = tol * (1.0 + slab.slope);
        if (!PairThrough(slab.through, across, finding) || !PairParts(slab.parts, finding) ||
            !PairPartsWithThrough(slab, across, finding))
            return std::nullopt;
    }
    Pairs& pairs = finding.pairs;
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return std::move(pairs);
}
