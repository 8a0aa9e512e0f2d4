// AX_CutPlaces: numbering the stored shapes once and counting the removed ones before a place.
#include "diagram/command/CutPlaces.h"

#include "diagram/document/Diagram.h"

// Each listed shape gets the count of stored shapes before it: stored A, unstored B, stored C get
// places 0, 1, 1.
AX_CutPlaces::AX_CutPlaces(const AX_Diagram& diagram)
{
    long stored = 0;
    for (const wxShape* shape : diagram.GetShapeList())
    {
        const bool isStored = AX_IsStoredShape(shape);
        m_entries.emplace(shape, Entry{stored, isStored, isStored});
        if (isStored)
            ++stored;
    }
    // Slot 0 is unused by the one-based tree; three stored shapes give four zeroed slots.
    m_removed.assign(static_cast<size_t>(stored) + 1, 0);
}

long AX_CutPlaces::OriginalPlaceOf(const wxShape* shape) const
{
    auto found = m_entries.find(shape);
    return found == m_entries.end() ? -1 : found->second.place;
}

bool AX_CutPlaces::WasStored(const wxShape* shape) const
{
    auto found = m_entries.find(shape);
    return found != m_entries.end() && found->second.isStored;
}

long AX_CutPlaces::PlaceOf(const wxShape* shape) const
{
    const long original = OriginalPlaceOf(shape);
    return original < 0 ? -1 : original - RemovedBefore(original);
}

long AX_CutPlaces::RemovedBefore(long place) const
{
    long count = 0;
    // Clearing the lowest set bit walks the prefix: place 6 sums slots 6 and 4, covering removals
    // at places 0 to 5.
    for (auto i = static_cast<size_t>(place); i > 0; i &= i - 1)
        count += m_removed[i];
    return count;
}

void AX_CutPlaces::NoteRemoved(const oglShapeList& shapes)
{
    for (const wxShape* shape : shapes)
    {
        auto found = m_entries.find(shape);
        if (found == m_entries.end() || !found->second.stored)
            continue;
        found->second.stored = false; // counted once
        // A removal at place p is added from slot p+1 upward, so only places after p count it.
        for (auto i = static_cast<size_t>(found->second.place) + 1; i < m_removed.size(); i += i & (~i + 1))
            ++m_removed[i];
    }
}
