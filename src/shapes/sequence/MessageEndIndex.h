// AX_MessageEndIndex: an object's message ends sorted by level and height, kept in step as the ends move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class AX_MessageShape;
class AX_ObjectShape;

// The bar operations ask which message ends lie on one bar, many times per
// edit; a walk over all of a busy object's lines per question grows with the
// square of its messages. The index answers by a binary search. It is made
// when first asked and kept while the object's line list keeps its length;
// the messages tell it when their ends move, leave or change objects, and
// the object when its lines are reordered (the only other ways its answers
// could go stale). A message off the canvas is
// kept in it but never named.
class AX_MessageEndIndex
{
public:
    struct End
    {
        AX_MessageShape* message;
        bool isTo;
    };

    // The ends (other than excluded's) at level with top <= height <= bottom, in line-list order.
    std::vector<End> Between(const AX_ObjectShape& object, int32_t level, double top, double bottom,
                             const AX_MessageShape* excluded);
    // Whether Between would name any.
    bool AnyBetween(const AX_ObjectShape& object, int32_t level, double top, double bottom,
                    const AX_MessageShape* excluded);
    // Whether message's end isTo lies at this object (attached, on a canvas).
    bool Holds(const AX_ObjectShape& object, const AX_MessageShape& message, bool isTo);

    // The message's end isTo at object, which lay at (level, y), moved to where it lies now.
    void Moved(const AX_MessageShape& message, bool isTo, int32_t level, int32_t y);
    // The message left the line list of object, now of `lines` lines.
    void Left(const AX_MessageShape& message, size_t lines);
    // The line list was reordered: made anew when next asked.
    void Forget() { m_made = false; }
    // The message's end objects changed: made anew when it was listed.
    void Relinked(const AX_MessageShape& message);

private:
    struct Entry
    {
        int32_t level;
        int32_t y;
        // The place in the line list when made (later leavings keep the order).
        size_t order;
        AX_MessageShape* message;
        bool isTo;
    };
    static bool Before(const Entry& a, const Entry& b);
    void Ensure(const AX_ObjectShape& object);
    // The first entry at (level, y) or after.
    std::vector<Entry>::iterator At(int32_t level, int32_t y);
    // The entry of message's end isTo at (level, y); end() when none.
    std::vector<Entry>::iterator Find(const AX_MessageShape& message, bool isTo, int32_t level, int32_t y);
    // The entries at level between top and bottom.
    std::pair<std::vector<Entry>::iterator, std::vector<Entry>::iterator> Span(int32_t level, double top,
                                                                               double bottom);

    std::vector<Entry> m_entries;
    size_t m_lines = 0;
    bool m_made = false;
};
