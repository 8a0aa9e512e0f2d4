// Which pairs of segments may cross within a band of y, found without pairing every two segments whose boxes overlap.
#pragma once

#include <wx/gdicmn.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// The band is cut into slabs at the segments' end heights (into at most
// about as many slabs as the square root of the number of segments). In a
// slab, two segments that run through it, neither nearly level, can meet
// there only if their order across it changes between its top and its
// bottom, or they nearly touch at either; every other part of a segment is
// paired with what its box meets there. A segment that ends on a slab's edge
// is not in the slab beyond it. So lines that fan out from one shape without
// sharing an end, neither nearly level, are not paired, though their boxes
// all overlap; nearly level ones are paired where their boxes meet, and so
// are lines meeting at one point, since rounding may make them cross there.
//
// The result holds every pair whose segments come within a small tolerance of
// each other within the band (a crossing that the exact test reports there),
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
    // (by i, then j), each once, of segments that may cross within
    // top <= y <= bottom; nothing once finding them takes more than most
    // steps (a segment placed in a slab, or a pair found in one, a pair
    // counted again in each slab that finds it), so that a caller with a
    // cheaper way can give up early.
    static std::optional<std::vector<std::pair<size_t, size_t>>> Find(const std::vector<Segment>& segments, double top,
                                                                      double bottom,
                                                                      size_t most = std::numeric_limits<size_t>::max());
};
