// AX_MessageEndIndex: making the index of an object's message ends, asking it and keeping it in step.
#include "shapes/sequence/MessageEndIndex.h"

#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "shapelib/line/LineShape.h"

#include <algorithm>

// Orders the entries by level, then height, then line-list place, and finally the from end before
// the to end (false sorts before true). A message to self gets two entries at one object that can
// share the first three keys, and the last key keeps their order fixed. At and Span search by the
// first two keys alone, so they depend on this order.
bool AX_MessageEndIndex::Before(const Entry& a, const Entry& b)
{
    if (a.level != b.level)
        return a.level < b.level;
    if (a.y != b.y)
        return a.y < b.y;
    return a.order != b.order ? a.order < b.order : a.isTo < b.isTo;
}

void AX_MessageEndIndex::Ensure(const AX_ObjectShape& object)
{
    const auto& lines = object.GetLines();
    // Only the length of the line list is compared. Reordering the list, or swapping one line for
    // another, keeps the length, so those cases are caught only when Forget or Relinked clears
    // m_made.
    if (m_made && lines.size() == m_lines)
        return;
    // The index is made anew from the list, so messages that are no longer attached drop out here.
    m_entries.clear();
    // The exact class first: a dynamic_cast across the libraries compares names.
    const wxClassInfo* const messageClass = CLASSINFO(AX_MessageShape);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        wxLineShape* line = lines[i];
        // An exact class match takes the cheap static_cast. Subclasses go through dynamic_cast,
        // and lines that are not messages give null and are skipped.
        auto* message = line->GetClassInfo() == messageClass ? static_cast<AX_MessageShape*>(line)
                                                             : dynamic_cast<AX_MessageShape*>(line);
        if (!message)
            continue;
        // Each end of the message that is attached to this object gets its own entry, so a message
        // to self is listed twice. Each entry records the end's offset as its level, its height,
        // and i as its place in the list.
        for (bool isTo : {false, true})
        {
            if ((isTo ? message->GetTo() : message->GetFrom()) == &object)
                m_entries.push_back({message->GetEndOffX(isTo), message->GetEndY(isTo), i, message, isTo});
        }
    }
    std::sort(m_entries.begin(), m_entries.end(), Before);
    // Lines that are not messages are counted too, because the next Ensure compares this value
    // against the whole list's size.
    m_lines = lines.size();
    m_made = true;
}

std::vector<AX_MessageEndIndex::Entry>::iterator AX_MessageEndIndex::At(int32_t level, int32_t y)
{
    // The predicate holds for every entry that sorts before (level, y) under Before's first two
    // keys. For example, with entries (0,10), (0,20) and (1,5), both At(0,20) and At(0,15) return
    // the (0,20) entry.
    return std::partition_point(m_entries.begin(), m_entries.end(), [level, y](const Entry& entry) {
        return entry.level != level ? entry.level < level : entry.y < y;
    });
}

std::vector<AX_MessageEndIndex::Entry>::iterator AX_MessageEndIndex::Find(const AX_MessageShape& message, bool isTo,
                                                                          int32_t level, int32_t y)
{
    // Only the run that shares (level, y) is searched. Callers must pass the position the entry
    // was listed at; Moved passes the end's old position for this reason.
    for (auto it = At(level, y); it != m_entries.end() && it->level == level && it->y == y; ++it)
    {
        if (it->message == &message && it->isTo == isTo)
            return it;
    }
    return m_entries.end();
}

std::pair<std::vector<AX_MessageEndIndex::Entry>::iterator, std::vector<AX_MessageEndIndex::Entry>::iterator>
AX_MessageEndIndex::Span(int32_t level, double top, double bottom)
{
    auto first = std::partition_point(m_entries.begin(), m_entries.end(), [level, top](const Entry& entry) {
        // Both bounds are inclusive, and the integer y is compared as a double. With entries at
        // level 2 with heights 10, 20 and 30, top 15 and bottom 30 give the 20 and 30 entries.
        // When top is greater than bottom, the range comes out empty.
        return entry.level != level ? entry.level < level : entry.y < top;
    });
    // Everything from first onward lies at this level with y >= top or at a higher level, so the
    // predicate is true for a prefix only. That makes starting the search from first valid.
    auto last = std::partition_point(first, m_entries.end(), [level, bottom](const Entry& entry) {
        return entry.level == level && entry.y <= bottom;
    });
    return {first, last};
}

namespace
{
// Whether the end is named: on a canvas and still at the object.
bool Named(const AX_ObjectShape& object, const AX_MessageShape& message, bool isTo)
{
    // Entries kept for messages that are off the canvas, or whose end has moved to another object,
    // are filtered out here rather than removed from the index.
    return message.GetCanvas() && (isTo ? message.GetTo() : message.GetFrom()) == &object;
}
} // namespace

std::vector<AX_MessageEndIndex::End> AX_MessageEndIndex::Between(const AX_ObjectShape& object, int32_t level,
                                                                 double top, double bottom,
                                                                 const AX_MessageShape* excluded)
{
    Ensure(object);
    const auto span = Span(level, top, bottom);
    std::vector<Entry> found;
    for (auto it = span.first; it != span.second; ++it)
    {
        if (it->message != excluded && Named(object, *it->message, it->isTo))
            found.push_back(*it);
    }
    // Re-sorting by place, with the from end before the to end, gives the ends in line-list order
    // as the index was made.
    std::sort(found.begin(), found.end(),
              [](const Entry& a, const Entry& b) { return a.order != b.order ? a.order < b.order : a.isTo < b.isTo; });
    std::vector<End> ends;
    ends.reserve(found.size());
    for (const Entry& entry : found)
        ends.push_back({entry.message, entry.isTo});
    return ends;
}

bool AX_MessageEndIndex::AnyBetween(const AX_ObjectShape& object, int32_t level, double top, double bottom,
                                    const AX_MessageShape* excluded)
{
    Ensure(object);
    const auto span = Span(level, top, bottom);
    // Stops at the first end that qualifies, without building the vector that Between builds.
    return std::any_of(span.first, span.second, [&](const Entry& entry) {
        return entry.message != excluded && Named(object, *entry.message, entry.isTo);
    });
}

bool AX_MessageEndIndex::Holds(const AX_ObjectShape& object, const AX_MessageShape& message, bool isTo)
{
    Ensure(object);
    // Find looks at the end's current position, so this holds only if Moved has kept the entry in
    // step.
    return Named(object, message, isTo) &&
           Find(message, isTo, message.GetEndOffX(isTo), message.GetEndY(isTo)) != m_entries.end();
}

void AX_MessageEndIndex::Moved(const AX_MessageShape& message, bool isTo, int32_t level, int32_t y)
{
    // An index that was never made, or was dropped, has nothing to update; the next Ensure
    // rebuilds it.
    if (!m_made)
        return;
    // Not found: the message is not listed at the object (its ends are kept
    // on it while it is out of the diagram).
    auto it = Find(message, isTo, level, y);
    if (it == m_entries.end())
        return;
    // The entry is copied first because erase invalidates it.
    Entry entry = *it;
    m_entries.erase(it);
    entry.level = message.GetEndOffX(isTo);
    entry.y = message.GetEndY(isTo);
    // upper_bound places the entry after any equal keys, which keeps m_entries sorted. The order
    // field is kept, so Between still reports line-list order.
    m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), entry, Before), entry);
}

void AX_MessageEndIndex::Left(const AX_MessageShape& message, size_t lines)
{
    if (!m_made)
        return;
    // Counts the ends removed, from 0 to 2; a message to self can remove two.
    size_t erased = 0;
    for (bool isTo : {false, true})
    {
        auto it = Find(message, isTo, message.GetEndOffX(isTo), message.GetEndY(isTo));
        if (it == m_entries.end())
            continue;
        m_entries.erase(it);
        ++erased;
    }
    // The message held one place in the list (a message to self, too);
    // anything else is made anew.
    if (m_lines == lines + (erased > 0 ? 1 : 0))
        m_lines = lines;
    else
        m_made = false;
}

void AX_MessageEndIndex::Relinked(const AX_MessageShape& message)
{
    if (!m_made)
        return;
    for (bool isTo : {false, true})
    {
        // An end still found at its current place may now belong to another object, so the whole
        // index is dropped. A message that is not listed leaves it alone.
        if (Find(message, isTo, message.GetEndOffX(isTo), message.GetEndY(isTo)) != m_entries.end())
            m_made = false;
    }
}
