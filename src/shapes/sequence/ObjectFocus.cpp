// The object shape's activation bars: finding, adding, removing, shifting, nesting, fitting and rebuilding them.
#include "shapes/sequence/ObjectShape.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapes/sequence/BarHistory.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/SequenceContext.h"

#include "model/support/Prompt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
int Level(double offx)
{
    // Clamped: a damaged file may hold any offset.
    return oglDeviceTruncate(offx);
}

// FocusesNeedRebuild looks at no more changed bars or moved ends than this.
constexpr size_t kMostTouched = 64;

// Callers are followed at most this deep: consistent bars never come back to
// a bar already seen, but a hand-edited file can.
constexpr int kMaxChainDepth = 10000;
} // namespace

std::vector<AX_ObjectShape::MessageEnd> AX_ObjectShape::MessageEnds() const
{
    std::vector<MessageEnd> ends;
    // A message to self has both its ends here.
    ends.reserve(2 * GetLines().size());
    // Asked for every bar operation: the exact class first, since a
    // dynamic_cast across the libraries compares names.
    const wxClassInfo* const messageClass = CLASSINFO(AX_MessageShape);
    for (wxLineShape* line : GetLines())
    {
        auto* message = line->GetClassInfo() == messageClass ? static_cast<AX_MessageShape*>(line)
                                                             : dynamic_cast<AX_MessageShape*>(line);
        if (!message || !message->GetCanvas())
            continue;
        if (message->GetFrom() == this)
            ends.push_back({message, false});
        if (message->GetTo() == this)
            ends.push_back({message, true});
    }
    return ends;
}

std::vector<std::unique_ptr<AX_FocusRec>>::iterator AX_ObjectShape::FindBar(const AX_FocusRec* bar)
{
    return std::find_if(focuses.begin(), focuses.end(), [bar](const auto& own) { return own.get() == bar; });
}

void AX_ObjectShape::SetFocuses(const std::vector<AX_FocusRec>& bars)
{
    AX_MessageShape::RecordBars(*this);
    focuses.clear();
    focuses.reserve(bars.size());
    for (const AX_FocusRec& bar : bars)
        focuses.push_back(std::make_unique<AX_FocusRec>(bar));
    RefreshOnCanvas();
    if (lifeline)
        lifeline->RefreshOnCanvas();
}

void AX_ObjectShape::ReplaceFocuses(size_t first, size_t count, const std::vector<AX_FocusRec>& bars)
{
    AX_MessageShape::RecordBars(*this);
    first = std::min(first, focuses.size());
    count = std::min(count, focuses.size() - first);
    const auto at = focuses.begin() + static_cast<std::ptrdiff_t>(first);
    std::vector<std::unique_ptr<AX_FocusRec>> made;
    made.reserve(bars.size());
    for (const AX_FocusRec& bar : bars)
        made.push_back(std::make_unique<AX_FocusRec>(bar));
    focuses.insert(focuses.erase(at, at + static_cast<std::ptrdiff_t>(count)), std::make_move_iterator(made.begin()),
                   std::make_move_iterator(made.end()));
    RefreshOnCanvas();
    if (lifeline)
        lifeline->RefreshOnCanvas();
}

bool AX_ObjectShape::HasFocus(const AX_FocusRec* bar) const
{
    return bar && std::any_of(focuses.begin(), focuses.end(), [bar](const auto& own) { return own.get() == bar; });
}

AX_FocusRec* AX_ObjectShape::FindFocus(double y, double offx) const
{
    AX_FocusRec* found = nullptr;
    const bool innermost = Level(offx) == -1;
    for (const auto& bar : focuses)
    {
        if (!bar->Covers(y))
            continue;
        if (!innermost && Level(bar->offx) == Level(offx))
            return bar.get();
        // On a tie the later bar wins.
        if (innermost && bar->offx >= 0.0 && (!found || bar->offx >= found->offx))
            found = bar.get();
    }
    return found;
}

int AX_ObjectShape::CountFocusMessages(const AX_FocusRec* bar, const AX_MessageShape* excluded) const
{
    if (!bar)
        return -1;
    return static_cast<int>(EndsOn(*bar, excluded).size());
}

void AX_ObjectShape::ShiftFocuses(const AX_FocusRec* bar, double delta, const AX_MessageShape* excluded,
                                  const BarList* excludedBars)
{
    AX_MessageShape::RecordBars(*this);
    if (!bar || Level(delta) == 0)
        return;
    // The list stays: only the bars' levels change.
    for (const auto& own : focuses)
    {
        AX_FocusRec* q = own.get();
        if (excludedBars && std::find(excludedBars->begin(), excludedBars->end(), q) != excludedBars->end())
            continue;
        // bar may be one of the shifted bars: its level is read as it stands.
        const bool selected = (delta < 0.0 ? q->offx > 0.0 : q->offx >= bar->offx) && bar->posy <= q->posy &&
                              q->posy <= bar->posy + bar->len;
        if (!selected)
            continue;
        for (const MessageEnd& end : EndsOn(*q, excluded))
            end.message->SetEndOffX(end.isTo,
                                    static_cast<int32_t>(std::trunc(end.message->GetEndOffX(end.isTo) + delta)));
        q->offx += delta;
    }
}

AX_FocusRec* AX_ObjectShape::AddFocus(const AX_FocusRec& record, const AX_MessageShape* excluded, bool shift,
                                      const BarList* excludedBars)
{
    AX_MessageShape::RecordBars(*this);
    if (shift)
        ShiftFocuses(&record, AX_FocusStep, excluded, excludedBars);
    focuses.push_back(std::make_unique<AX_FocusRec>(record));
    return focuses.back().get();
}

void AX_ObjectShape::RemoveFocus(AX_FocusRec* bar, const AX_MessageShape* excluded, bool shift)
{
    auto it = FindBar(bar);
    if (it == focuses.end())
        return;
    AX_MessageShape::RecordBars(*this);
    if (shift)
        ShiftFocuses(bar, -AX_FocusStep, excluded, nullptr);
    focuses.erase(FindBar(bar));
}

namespace
{
// Whether a bar starts inside another of its level (its top within the
// other's top..bottom): only then does a pass of SeparateFocuses change
// anything. Sorted by top (the longer first on a tie), a bar starts inside
// an earlier one when the lowest bottom before it reaches its top.
bool AnyStartsInside(const std::vector<std::unique_ptr<AX_FocusRec>>& bars)
{
    std::unordered_map<int, std::vector<const AX_FocusRec*>> levels;
    for (const auto& bar : bars)
        levels[Level(bar->offx)].push_back(bar.get());
    for (auto& entry : levels)
    {
        std::vector<const AX_FocusRec*>& level = entry.second;
        std::sort(level.begin(), level.end(), [](const AX_FocusRec* a, const AX_FocusRec* b) {
            return a->posy != b->posy ? a->posy < b->posy : a->Bottom() > b->Bottom();
        });
        double lowest = level.front()->Bottom();
        for (size_t i = 1; i < level.size(); ++i)
        {
            if (lowest >= level[i]->posy)
                return true;
            lowest = std::max(lowest, level[i]->Bottom());
        }
    }
    return false;
}
} // namespace

void AX_ObjectShape::SeparateFocuses()
{
    bool changed = true;
    while (changed && AnyStartsInside(focuses))
    {
        changed = false;
        for (size_t i = 0; i < focuses.size(); ++i)
        {
            for (size_t j = 0; j < focuses.size(); ++j)
            {
                AX_FocusRec& v = *focuses[i];
                AX_FocusRec& w = *focuses[j];
                if (i == j || Level(v.offx) != Level(w.offx) || !v.Covers(w.posy))
                    continue;
                // v stays: with one top, it starts inside w as well and
                // would move along for ever. A bar of negative length (a
                // damaged file) holds not even its own top and is not
                // moved: that is no change.
                const BarList outer{&v};
                const double level = w.offx;
                ShiftFocuses(&w, AX_FocusStep, nullptr, &outer);
                changed = changed || w.offx != level;
            }
        }
    }
}

namespace
{
// The message ends as (level, height), sorted: whether one lies on a bar is
// one binary search, not a walk over every end.
class EndHeights
{
public:
    void Reserve(size_t count) { m_ends.reserve(count); }
    void Add(int level, double y) { m_ends.emplace_back(level, y); }
    void Sort() { std::sort(m_ends.begin(), m_ends.end()); }
    bool AnyOn(const AX_FocusRec& bar) const
    {
        const int level = Level(bar.offx);
        auto first = std::lower_bound(m_ends.begin(), m_ends.end(), std::make_pair(level, bar.posy));
        return first != m_ends.end() && first->first == level && first->second <= bar.Bottom();
    }

private:
    std::vector<std::pair<int, double>> m_ends;
};

// Whether some bar of a level covers a height, for many heights: per level
// the bars sorted by top with the lowest bottom so far, so that a question
// is one binary search instead of a walk over every bar.
class BarCover
{
public:
    explicit BarCover(const std::vector<std::unique_ptr<AX_FocusRec>>& bars)
    {
        for (const auto& bar : bars)
            m_levels[Level(bar->offx)].emplace_back(bar->posy, bar->Bottom());
        for (auto& entry : m_levels)
        {
            std::vector<std::pair<double, double>>& spans = entry.second;
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i)
                spans[i].second = std::max(spans[i].second, spans[i - 1].second);
        }
    }
    bool Covers(int level, double y) const
    {
        auto it = m_levels.find(level);
        if (it == m_levels.end())
            return false;
        const std::vector<std::pair<double, double>>& spans = it->second;
        auto after =
            std::upper_bound(spans.begin(), spans.end(), y,
                             [](double top, const std::pair<double, double>& span) { return top < span.first; });
        return after != spans.begin() && std::prev(after)->second >= y;
    }

private:
    // Per level: (top, the lowest bottom of the bars up to this one).
    std::unordered_map<int, std::vector<std::pair<double, double>>> m_levels;
};
} // namespace

bool AX_ObjectShape::RebuildFocuses(const AX_MessageShape* excluded)
{
    AX_MessageShape::RecordBars(*this);
    const std::vector<MessageEnd> ends = MessageEnds();
    EndHeights heights;
    heights.Reserve(ends.size());
    for (const MessageEnd& end : ends)
    {
        if (end.message != excluded)
            heights.Add(end.message->GetEndOffX(end.isTo), end.message->GetEndY(end.isTo));
    }
    heights.Sort();
    const size_t before = focuses.size();
    focuses.erase(
        std::remove_if(focuses.begin(), focuses.end(), [&heights](const auto& bar) { return !heights.AnyOn(*bar); }),
        focuses.end());
    bool changed = focuses.size() != before;
    // The bars kept; those made below are few and asked one by one.
    const BarCover kept(focuses);
    const size_t keptCount = focuses.size();
    auto covered = [&](double y, int level) {
        if (level == -1)
            return FindFocus(y, level) != nullptr;
        return kept.Covers(level, y) ||
               std::any_of(focuses.begin() + static_cast<std::ptrdiff_t>(keptCount), focuses.end(),
                           [&](const auto& bar) { return Level(bar->offx) == level && bar->Covers(y); });
    };
    for (const MessageEnd& end : ends)
    {
        if (end.message == excluded)
            continue;
        // A message to self is rebuilt from its to end, as the receiver's.
        const bool isTo = end.message->GetTo() == this;
        if (end.isTo != isTo)
            continue;
        const double y = end.message->GetEndY(isTo), offx = end.message->GetEndOffX(isTo);
        if (covered(y, end.message->GetEndOffX(isTo)))
            continue;
        AddFocus({offx, y, isTo ? AX_ReceiverBarLength : AX_SenderBarLength}, nullptr, false, nullptr);
        changed = true;
    }
    if (changed)
        SeparateFocuses();
    return changed;
}

bool AX_ObjectShape::EndWantsBar(const AX_MessageShape& message, bool isTo) const
{
    return isTo == (message.GetTo() == this);
}

bool AX_ObjectShape::BarCoversEnd(const AX_FocusRec& bar, const AX_MessageShape& message, bool isTo)
{
    // As RebuildFocuses asks: level -1 is covered by a bar of any level.
    const int32_t level = message.GetEndOffX(isTo);
    return bar.Covers(message.GetEndY(isTo)) && (level == -1 ? bar.offx >= 0.0 : Level(bar.offx) == level);
}

bool AX_ObjectShape::EndWithoutBar(const AX_MessageShape& message, bool isTo) const
{
    return EndWantsBar(message, isTo) && std::none_of(focuses.begin(), focuses.end(), [&](const auto& bar) {
               return BarCoversEnd(*bar, message, isTo);
           });
}

std::vector<AX_ObjectShape::MessageEnd> AX_ObjectShape::EndsOn(const AX_FocusRec& bar,
                                                               const AX_MessageShape* excluded) const
{
    return m_endIndex.Between(*this, Level(bar.offx), bar.posy, bar.Bottom(), excluded);
}

// Were the object in order before (no bar without an end, no end without a
// bar), a bar can have lost its ends only when it changed or when ends that
// lay on it moved or left; an end can have lost its bar only when it moved
// or a bar that covered it changed or left. Only those are looked at.
bool AX_ObjectShape::FocusesNeedRebuild(const std::vector<AX_FocusRec>& before,
                                        const std::vector<AX_BarHistory::Hunk>& changes,
                                        const std::vector<const AX_MessageShape*>& moved,
                                        const std::vector<EndWas>& movedEnds, const AX_MessageShape* excluded) const
{
    std::vector<const AX_FocusRec*> replaced;
    size_t changed = 0;
    for (const AX_BarHistory::Hunk& hunk : changes)
    {
        changed += hunk.count;
        for (size_t i = hunk.oldAt; i < hunk.oldAt + hunk.oldCount; ++i)
            replaced.push_back(&before[i]);
    }
    // Each touched bar or end is compared with every end or bar: beyond a
    // few the rebuild itself is the cheaper question.
    if (changed > kMostTouched || replaced.size() > kMostTouched || movedEnds.size() > kMostTouched)
        return true;
    return TouchedBarWithoutEnd(changes, movedEnds, excluded) || TouchedEndWithoutBar(replaced, moved, excluded);
}

bool AX_ObjectShape::TouchedBarWithoutEnd(const std::vector<AX_BarHistory::Hunk>& changes,
                                          const std::vector<EndWas>& movedEnds, const AX_MessageShape* excluded) const
{
    auto holdsNoEnd = [this, excluded](const AX_FocusRec& bar) {
        return !m_endIndex.AnyBetween(*this, Level(bar.offx), bar.posy, bar.Bottom(), excluded);
    };
    // The changed bars.
    for (const AX_BarHistory::Hunk& hunk : changes)
    {
        for (size_t i = hunk.at; i < hunk.at + hunk.count; ++i)
        {
            if (holdsNoEnd(*focuses[i]))
                return true;
        }
    }
    if (movedEnds.empty())
        return false;
    // The bars that held an end that moved; the heights of the moved ends
    // pass most bars at once.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const EndWas& end : movedEnds)
    {
        low = std::min(low, end.y);
        high = std::max(high, end.y);
    }
    for (const auto& own : focuses)
    {
        const AX_FocusRec& bar = *own;
        if (!(bar.posy <= high && bar.Bottom() >= low))
            continue;
        const bool held = std::any_of(movedEnds.begin(), movedEnds.end(), [&bar](const EndWas& end) {
            return bar.Covers(end.y) && Level(bar.offx) == end.level;
        });
        if (held && holdsNoEnd(bar))
            return true;
    }
    return false;
}

bool AX_ObjectShape::TouchedEndWithoutBar(const std::vector<const AX_FocusRec*>& replaced,
                                          const std::vector<const AX_MessageShape*>& moved,
                                          const AX_MessageShape* excluded) const
{
    // The ends that moved and are still here.
    for (const AX_MessageShape* message : moved)
    {
        for (bool isTo : {false, true})
        {
            if (message != excluded && m_endIndex.Holds(*this, *message, isTo) && EndWithoutBar(*message, isTo))
                return true;
        }
    }
    // The ends a replaced bar covered: those of its level, and those of
    // level -1 when it is of a level of its own.
    for (const AX_FocusRec* bar : replaced)
    {
        for (int32_t level : {Level(bar->offx), -1})
        {
            if (level == -1 && bar->offx < 0.0)
                continue;
            for (const MessageEnd& end : m_endIndex.Between(*this, level, bar->posy, bar->Bottom(), excluded))
            {
                if (EndWithoutBar(*end.message, end.isTo))
                    return true;
            }
        }
    }
    return false;
}

bool AX_ObjectShape::TuneFocus(AX_FocusRec* bar)
{
    if (!HasFocus(bar))
        return false;
    bool sends = false;
    double lowest = 0.0;
    bool anyCandidate = false;
    for (const MessageEnd& end : EndsOn(*bar, nullptr))
    {
        if (end.isTo)
            continue;
        sends = true;
        AX_ObjectShape* receiver = end.message->Receiver();
        const AX_FocusRec* opened =
            receiver ? receiver->FindFocus(end.message->GetLineYPosTo(), end.message->GetToOffX()) : nullptr;
        if (opened)
        {
            lowest = anyCandidate ? std::max(lowest, opened->Bottom()) : opened->Bottom();
            anyCandidate = true;
        }
    }
    if (!sends)
    {
        AX_GetPrompt().Tell("NO LINES IN FOC; DELETED", "TUNE FOC", AX_Prompt::Icon::Information);
        RemoveFocus(bar, nullptr, true);
        return false;
    }
    for (const auto& other : focuses)
    {
        if (other.get() != bar && bar->Covers(other->posy))
        {
            lowest = anyCandidate ? std::max(lowest, other->Bottom()) : other->Bottom();
            anyCandidate = true;
        }
    }
    const double bottom = (anyCandidate ? lowest : 0.0) + AX_FocusTuneMargin;
    const double length = std::max(bottom - bar->posy, AX_ReceiverBarLength);
    const bool changed = length != bar->len;
    AX_MessageShape::RecordBars(*this);
    bar->len = length;
    return changed;
}

bool AX_ObjectShape::FindCallerFocus(const AX_FocusRec* bar, AX_ObjectShape** sender, AX_FocusRec** senderBar) const
{
    if (!bar)
        return false;
    for (const MessageEnd& end : EndsOn(*bar, nullptr))
    {
        if (!end.isTo)
            continue;
        AX_ObjectShape* from = end.message->Sender();
        if (!from)
            continue;
        *sender = from;
        *senderBar = from->FindFocus(end.message->GetLineYPosTo(), end.message->GetFromOffX());
        return true;
    }
    return false;
}

void AX_ObjectShape::TuneFocusChain(AX_FocusRec* bar)
{
    AX_ObjectShape* object = this;
    std::unordered_set<const AX_FocusRec*> seen;
    for (int depth = 0; depth < kMaxChainDepth && object->HasFocus(bar) && seen.insert(bar).second; ++depth)
    {
        object->SeparateFocuses();
        AX_ObjectShape* sender = nullptr;
        AX_FocusRec* senderBar = nullptr;
        if (!object->FindCallerFocus(bar, &sender, &senderBar) || !senderBar)
            return;
        sender->TuneFocus(senderBar);
        object = sender;
        bar = senderBar;
    }
}

void AX_ObjectShape::CollectNestedMessages(const AX_FocusRec* bar, MessageList& nested,
                                           std::unordered_set<const AX_MessageShape*>& visited, BarPairs& opened)
{
    if (!bar)
        return;
    for (const MessageEnd& end : EndsOn(*bar, nullptr))
    {
        AX_MessageShape* message = end.message;
        if (end.isTo || !visited.insert(message).second)
            continue;
        AX_ObjectShape* receiver = message->Receiver();
        AX_FocusRec* inner = receiver ? receiver->FindFocus(message->GetLineYPosTo(), message->GetToOffX()) : nullptr;
        if (!inner)
            continue;
        receiver->CollectNestedMessages(inner, nested, visited, opened);
        message->EditToFocus() = *inner;
        nested.push_back(message);
        // A bar named twice (inconsistent bars) is removed once.
        if (std::none_of(opened.begin(), opened.end(), [inner](const auto& pair) { return pair.second == inner; }))
            opened.emplace_back(receiver, inner);
    }
}

void AX_ObjectShape::ResetFocusLength(AX_FocusRec* bar, const AX_MessageShape* excluded)
{
    if (!HasFocus(bar) || CountFocusMessages(bar, excluded) > 0)
        return;
    for (const auto& other : focuses)
    {
        if (other.get() != bar && bar->Covers(other->posy) && Level(other->offx) > Level(bar->offx))
            return;
    }
    AX_MessageShape::RecordBars(*this);
    bar->len = AX_ReceiverBarLength;
}

bool AX_ObjectShape::HasFocusNear(double y, double h) const
{
    return std::any_of(focuses.begin(), focuses.end(),
                       [y, h](const auto& bar) { return y <= bar->posy && bar->posy <= y + h + AX_FocusNearMargin; });
}

double AX_ObjectShape::FocusOffsetAt(double y) const
{
    const auto count = std::count_if(focuses.begin(), focuses.end(), [y](const auto& bar) { return bar->Covers(y); });
    return AX_FocusStep * static_cast<double>(count);
}

double AX_ObjectShape::GetLowestPoint() const
{
    return LowestPoint(AX_UsesFocusOfControl(GetCanvas()));
}

bool AX_ObjectShape::ReachesDownTo(double y) const
{
    if (!AX_UsesFocusOfControl(GetCanvas()))
        return LowestPoint(false) >= y;
    // The last bars added lie lowest as a rule: they are asked first.
    return 0.0 >= y ||
           std::any_of(focuses.rbegin(), focuses.rend(), [y](const auto& bar) { return bar->Bottom() >= y; });
}

double AX_ObjectShape::LowestPoint(bool useFocs) const
{
    double lowest = 0.0;
    if (useFocs)
    {
        for (const auto& bar : focuses)
            lowest = std::max(lowest, bar->Bottom());
        return lowest;
    }
    for (wxLineShape* line : GetLines())
    {
        if (auto* message = dynamic_cast<AX_MessageShape*>(line))
            lowest = std::max(lowest, message->GetLineYPosTo() + AX_FocusNearMargin);
    }
    return lowest;
}

void AX_ObjectShape::AlignFocusLevel(AX_FocusRec& record, AX_MessageShape* message, const MessageList& messages,
                                     double level)
{
    if (Level(record.offx) == Level(level))
        return;
    const double delta = level - record.offx;
    auto align = [&](AX_MessageShape& m) {
        for (bool isTo : {false, true})
        {
            if ((isTo ? m.GetTo() : m.GetFrom()) != this)
                continue;
            if (record.Covers(m.GetEndY(isTo)) && m.GetEndOffX(isTo) == Level(record.offx))
                m.SetEndOffX(isTo, static_cast<int32_t>(std::trunc(m.GetEndOffX(isTo) + delta)));
        }
    };
    if (message)
        align(*message);
    for (AX_MessageShape* m : messages)
    {
        if (m && m != message)
            align(*m);
    }
    record.offx = level;
}

bool AX_ObjectShape::PlaceFromFocus(AX_FocusRec& record, double y, AX_MessageShape* message,
                                    const MessageList& messages)
{
    const AX_FocusRec* inner = FindFocus(y, -1.0);
    if (!inner)
    {
        record.posy = y;
        record.len = AX_SenderBarLength;
        return false;
    }
    AlignFocusLevel(record, message, messages, inner->offx);
    const double oldEnd = record.posy + record.len;
    record = *inner;
    if (oldEnd - record.posy > record.len)
        record.len = oldEnd - record.posy;
    return true;
}

void AX_ObjectShape::PlaceToFocus(AX_FocusRec& record, AX_MessageShape* message, const MessageList& messages,
                                  const MessageList& pending, const AX_FocusRec* extra)
{
    double deepest = -1.0;
    for (const auto& bar : focuses)
    {
        if (bar->Covers(record.posy))
            deepest = std::max(deepest, bar->offx);
    }
    if (extra && extra->Covers(record.posy))
        deepest = std::max(deepest, extra->offx);
    for (AX_MessageShape* m : pending)
    {
        if (m && m->GetTo() == this && m->GetToFocus().Covers(record.posy))
            deepest = std::max(deepest, m->GetToFocus().offx);
    }
    AlignFocusLevel(record, message, messages, deepest == -1.0 ? 0.0 : deepest + AX_FocusStep);
}
