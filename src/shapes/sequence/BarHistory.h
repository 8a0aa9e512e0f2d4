// AX_BarHistory: an object's activation bars through a run of message cuts, kept as what each cut replaced.
#pragma once

#include "shapes/sequence/FocusRec.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AX_ObjectShape;

// The undo of a cut puts back the bars of every object the cut changed as they
// were before it. A copy of a busy object's bars per cut would grow with the
// square of its messages; so the cuts that follow one another on an object
// share one history: one copy of the bars as the history last saw them, and
// per cut only the stretch of the list it replaced (between the bars it left
// alike at both ends). The changes are put back in the reverse order.
class AX_BarHistory
{
public:
    // Begins the next change of object's bars: in the object's last history
    // when that saw the bars as they are now and none of its changes is
    // undone, else in a new one. *change is set to the change's number.
    static std::shared_ptr<AX_BarHistory> Begin(AX_ObjectShape& object, size_t* change);

    AX_BarHistory(const AX_BarHistory&) = delete;
    AX_BarHistory& operator=(const AX_BarHistory&) = delete;

    // The bars as they were when the change under way began.
    const std::vector<AX_FocusRec>& Before() const { return m_seen; }
    // Ends the change under way: notes what it replaced.
    void Finish();
    // Puts the object's bars back as they were before change. Bars that
    // differ from what the history last saw (another edit came between)
    // are first set to that.
    void PutBack(size_t change);

    // A stretch where two lists of bars differ: count bars from `at` of
    // the later list stand where oldCount bars from oldAt of the earlier one
    // stood.
    struct Hunk
    {
        size_t oldAt;
        size_t oldCount;
        size_t at;
        size_t count;
    };
    // The stretches, in list order, where now differs from before; every
    // bar outside them is alike in both lists, in the same order. Few
    // changes give small stretches; a change of most bars gives one.
    static std::vector<Hunk> Differences(const std::vector<AX_FocusRec>& before,
                                         const std::vector<std::unique_ptr<AX_FocusRec>>& now);
    // Differences(Before(), the object's bars now), found again only when the bars changed since last asked.
    const std::vector<Hunk>& Changes();

private:
    // A hunk of a change: the bars it replaced.
    struct Replaced
    {
        size_t at;
        size_t count;
        std::vector<AX_FocusRec> bars;
    };
    using Change = std::vector<Replaced>;

    explicit AX_BarHistory(AX_ObjectShape& object);
    // Whether the object's bars are as m_seen: at once when they did not
    // change since m_seen was taken.
    bool SeesObjectBars() const;
    void Seen();

    AX_ObjectShape& m_object;
    std::vector<AX_FocusRec> m_seen;
    // The object's bar revision when m_seen was taken.
    uint64_t m_seenRevision = 0;
    std::vector<Hunk> m_changesFound;
    // The revision m_changesFound is of; none when unset.
    bool m_found = false;
    uint64_t m_foundRevision = 0;
    std::vector<Change> m_changes;
    // The changes not undone (the first ones).
    size_t m_applied = 0;
    bool m_open = false;
};
