// AX_BarHistory: recording the changes message cuts make to an object's bars and putting them back.
#include "shapes/sequence/BarHistory.h"

#include "shapes/sequence/ObjectShape.h"

#include <algorithm>

AX_BarHistory::AX_BarHistory(AX_ObjectShape& object) : m_object(object)
{
    // Each bar is copied by value, so m_seen keeps the bars as they are now even after the object
    // rebuilds its own list.
    m_seen.reserve(object.GetFocuses().size());
    for (const auto& bar : object.GetFocuses())
        m_seen.push_back(*bar);
    Seen();
}

void AX_BarHistory::Seen()
{
    m_seenRevision = m_object.GetBarsRevision();
    m_found = false;
}

bool AX_BarHistory::SeesObjectBars() const
{
    // If the revision is unchanged, the bars are taken as seen without comparing them. Otherwise
    // every bar is compared field by field, in order.
    if (m_object.GetBarsRevision() == m_seenRevision)
        return true;
    const auto& bars = m_object.GetFocuses();
    return bars.size() == m_seen.size() && std::equal(m_seen.begin(), m_seen.end(), bars.begin(),
                                                      [](const AX_FocusRec& a, const auto& b) { return a.Same(*b); });
}

std::shared_ptr<AX_BarHistory> AX_BarHistory::Begin(AX_ObjectShape& object, size_t* change)
{
    std::shared_ptr<AX_BarHistory> history = object.m_barHistory.lock();
    // A history is reused only when all five conditions hold: it exists, it belongs to this
    // object, no change is open, none of its changes is undone, and the bars are still as it last
    // saw them. Otherwise a new history replaces the one the object points to.
    if (!history || &history->m_object != &object || history->m_open ||
        history->m_applied != history->m_changes.size() || !history->SeesObjectBars())
    {
        history.reset(new AX_BarHistory(object));
        object.m_barHistory = history;
    }
    history->m_open = true;
    *change = history->m_changes.size();
    history->m_changes.emplace_back();
    history->m_applied = history->m_changes.size();
    return history;
}

namespace
{
// How far ahead the lists are searched for the next pair of alike bars.
constexpr size_t kResyncWindow = 16;
} // namespace

std::vector<AX_BarHistory::Hunk> AX_BarHistory::Differences(const std::vector<AX_FocusRec>& before,
                                                            const std::vector<std::unique_ptr<AX_FocusRec>>& now)
{
    std::vector<Hunk> hunks;
    size_t i = 0, j = 0;
    // Bars that are alike are stepped over in pairs. At a mismatch, the smallest total skip that
    // resyncs the two lists is searched for.
    while (i < before.size() && j < now.size())
    {
        if (before[i].Same(*now[j]))
        {
            ++i;
            ++j;
            continue;
        }
        // The nearest pair of alike bars ahead (the fewest bars skipped).
        bool found = false;
        for (size_t skipped = 1; !found && skipped <= 2 * kResyncWindow; ++skipped)
        {
            // The start of a is chosen so that neither a nor b exceeds kResyncWindow, which lets
            // the total skip reach 32.
            for (size_t a = skipped > kResyncWindow ? skipped - kResyncWindow : 0;
                 !found && a <= std::min(skipped, kResyncWindow); ++a)
            {
                const size_t b = skipped - a;
                // For example, comparing before [A, B, C] with now [A, X, C]: at i = j = 1, a skip
                // of 1 finds nothing, while a skip of 2 with a = b = 1 pairs C with C. That yields
                // the hunk {1, 1, 1, 1}.
                found = i + a < before.size() && j + b < now.size() && before[i + a].Same(*now[j + b]);
                if (found)
                {
                    hunks.push_back({i, a, j, b});
                    i += a;
                    j += b;
                }
            }
        }
        // When no pair is found within the window, the rest of both lists falls into the single
        // tail hunk below.
        if (!found)
            break;
    }
    // The tail also covers a list that ended early. For example, bars appended to the end of now
    // give a hunk with oldCount 0.
    if (i < before.size() || j < now.size())
        hunks.push_back({i, before.size() - i, j, now.size() - j});
    return hunks;
}

const std::vector<AX_BarHistory::Hunk>& AX_BarHistory::Changes()
{
    // The cached hunks are reused while the object's bar revision equals the one they were
    // computed for.
    if (!m_found || m_foundRevision != m_object.GetBarsRevision())
    {
        m_changesFound = Differences(m_seen, m_object.GetFocuses());
        m_found = true;
        m_foundRevision = m_object.GetBarsRevision();
    }
    return m_changesFound;
}

void AX_BarHistory::Finish()
{
    if (!m_open)
        return;
    m_open = false;
    const auto& now = m_object.GetFocuses();
    Change& change = m_changes.back();
    // Each hunk is stored with its place in the new list and copies of the old bars it displaced,
    // which is all that PutBack needs to restore them.
    for (const Hunk& hunk : Changes())
    {
        const auto from = m_seen.begin() + static_cast<std::ptrdiff_t>(hunk.oldAt);
        change.push_back({hunk.at, hunk.count, {from, from + static_cast<std::ptrdiff_t>(hunk.oldCount)}});
    }
    // m_seen becomes the current bars, so the next change in this history is diffed against the
    // state this change left behind.
    m_seen.clear();
    for (const auto& bar : now)
        m_seen.push_back(*bar);
    Seen();
}

void AX_BarHistory::PutBack(size_t change)
{
    // Nothing happens while a change is open or when the requested change is already undone.
    if (m_open || change >= m_applied)
        return;
    // If some other edit changed the bars in between, they are first reset to m_seen, so that the
    // stored hunk positions line up again.
    if (!SeesObjectBars())
        m_object.SetFocuses(m_seen);
    while (m_applied > change)
    {
        // Changes are undone from the latest down to the requested one, which leaves m_applied
        // equal to change.
        Change& undone = m_changes[--m_applied];
        // From the last hunk: the places of the earlier ones stay.
        for (auto it = undone.rbegin(); it != undone.rend(); ++it)
        {
            // The count bars at it->at give way to the bars they replaced. m_seen is updated in
            // the same way, so it keeps mirroring the object.
            m_object.ReplaceFocuses(it->at, it->count, it->bars);
            const auto at = m_seen.begin() + static_cast<std::ptrdiff_t>(it->at);
            m_seen.insert(m_seen.erase(at, at + static_cast<std::ptrdiff_t>(it->count)), it->bars.begin(),
                          it->bars.end());
        }
        // Never needed again: a redo records anew.
        Change().swap(undone);
    }
    // m_seen already matches the bars, so only the revision needs to be taken again.
    Seen();
}
