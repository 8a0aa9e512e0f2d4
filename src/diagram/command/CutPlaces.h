// AX_CutPlaces: where the shapes a cut takes off stand among the diagram's stored shapes, worked out in one pass.
#pragma once

#include "shapelib/shape/Shape.h"

#include <unordered_map>
#include <vector>

class AX_Diagram;

// Numbers the listed shapes once, then follows removals in a counting tree,
// so that each place costs a logarithm instead of a walk along the list. A
// place is what AX_Diagram::GetStoredPosition gives: how many stored shapes
// stand before the shape. Valid while shapes only leave the list.
class AX_CutPlaces
{
public:
    explicit AX_CutPlaces(const AX_Diagram& diagram);

    // The shape's place now; -1 when it was not listed at the start.
    long PlaceOf(const wxShape* shape) const;
    // Its place before any removal; -1 when it was not listed.
    long OriginalPlaceOf(const wxShape* shape) const;
    // Whether it was listed at the start as a stored shape (asked without
    // touching the shape, which may be gone).
    bool WasStored(const wxShape* shape) const;
    // Shapes taken off the list since the last call (unknown ones are passed over).
    void NoteRemoved(const oglShapeList& shapes);

private:
    struct Entry
    {
        long place;
        bool isStored;
        bool stored; // not yet counted as removed
    };
    // Removed stored shapes standing before place.
    long RemovedBefore(long place) const;

    std::unordered_map<const wxShape*, Entry> m_entries;
    // Fenwick tree over the places of stored shapes: 1 for each removed one.
    std::vector<long> m_removed;
};
