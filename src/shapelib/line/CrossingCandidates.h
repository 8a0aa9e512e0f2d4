// Which pairs of segments may cross within an area, found without pairing every two segments whose boxes overlap.
#pragma once

#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// Only the part of each segment between the area's left and right counts
// (a vertical one counts whole). The area's heights are cut into slabs at
// the ends of those parts (into at most about as many slabs as the square
// root of the number of segments, every so many ends counting each end, so
// that a height where many lines end is always an edge). In a slab, two segments that run through it, neither nearly
// level, can meet there only if their order across it changes between its
// top and its bottom, or they nearly touch at either; every other part of a
// segment is paired with what its box meets there. A segment that ends on a
// slab's edge is not in the slab beyond it, and an end cut at the area's left
// or right is taken on along the segment, outside the area, to the edge of
// its slab. So lines that fan out from one shape without sharing an end,
// neither nearly level, are not paired, though their boxes all overlap, nor
// are those that leave the area on one side; nearly level ones are paired
// where their boxes meet, and so are lines meeting at one point, since
// rounding may make them cross there.
//
// The result holds every pair whose segments come within a small tolerance of
// each other within the area (a crossing that the exact test reports there),
// and some that do not: the caller tests each pair. Two segments that are
// both exactly vertical, or both exactly level, are never paired: their cross
// product is exactly zero, so the exact test finds no crossing.
class wxCrossingCandidates
{
public:
    struct Segment
    {
        wxRealPoint a, b;
    };

    // Pairs (i, j) of indices into segments with i > j, in increasing order
    // (by i, then j), each once, of segments that may cross within the area
    // (its edges included); nothing once finding them takes more than most
    // steps (a segment placed in a slab, or a pair found in one, a pair
    // counted again in each slab that finds it), so that a caller with a
    // cheaper way can give up early.
    static std::optional<std::vector<std::pair<size_t, size_t>>> Find(const std::vector<Segment>& segments,
                                                                      const wxRect2DDouble& area,
                                                                      size_t most = std::numeric_limits<size_t>::max());
};
