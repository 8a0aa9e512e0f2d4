// The record heads this process has seen in a repository's data file: kept while the file is unchanged, updated by this
// process's own writes.
#include "model/repository/RepositoryHeads.h"

#include "model/support/FileHelpers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace L = AX_RepositoryLayout;

namespace
{

struct HeadSummary
{
    int32_t kind = 0;
    size_t locationHash = 0;
};

struct Heads
{
    struct stat stamp
    {};
    std::unordered_map<int32_t, HeadSummary> byOffset;
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::map<std::pair<dev_t, ino_t>, Heads>& Kept()
{
    static std::map<std::pair<dev_t, ino_t>, Heads> kept;
    return kept;
}

size_t HashOf(const std::string& location)
{
    return std::hash<std::string_view>()(location);
}

HeadSummary Summarise(const char* head)
{
    return {AX_LoadInt32LE(head + L::kKindOffset), HashOf(AX_ReadField(head + L::kLocationOffset, L::kLocationWidth))};
}

// The kept heads of the file when they are still its own, else a fresh empty set.
Heads& HeadsOf(const struct stat& now)
{
    Heads& heads = Kept()[{now.st_dev, now.st_ino}];
    if (!SameFile(heads.stamp, now))
    {
        heads.byOffset.clear();
        heads.stamp = now;
    }
    return heads;
}

// How far apart two unknown heads may lie to be read together, and the most
// one read takes.
constexpr int64_t kGap = 16 * 1024;
constexpr int64_t kSpan = 1024 * 1024;

// The slots of the live entries whose heads are not known yet, in file order.
std::vector<int32_t> UnknownHeads(const std::vector<AX_IndexEntry>& entries, const Heads& heads)
{
    std::vector<int32_t> unknown;
    for (const AX_IndexEntry& entry : entries)
    {
        if (entry.elementId != 0 && heads.byOffset.find(entry.offset) == heads.byOffset.end())
            unknown.push_back(entry.offset);
    }
    std::sort(unknown.begin(), unknown.end());
    unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
    return unknown;
}

// Summarises the heads at offsets[first..last] from one read of the span
// they lie in; where that read falls short, head by head. A head that cannot
// be read stays unknown.
void SummariseSpan(int dataHandle, const std::vector<int32_t>& offsets, size_t first, size_t last,
                   std::vector<char>& span, Heads& heads)
{
    const int64_t start = offsets[first];
    span.resize(static_cast<size_t>(offsets[last] - start + L::kHeadSize));
    const bool whole = AX_ReadAt(dataHandle, span.data(), span.size(), start) == static_cast<long>(span.size());
    for (size_t k = first; k <= last; k++)
    {
        const char* head = span.data() + (offsets[k] - start);
        if (!whole && AX_ReadAt(dataHandle, span.data(), L::kHeadSize, offsets[k]) != L::kHeadSize)
            continue;
        heads.byOffset.emplace(offsets[k], Summarise(whole ? head : span.data()));
    }
}

// Reads the heads not known yet in file order, neighbours in one read: a
// repository read for the first time costs a few hundred reads, not one per
// element.
void SummariseUnknown(int dataHandle, const std::vector<AX_IndexEntry>& entries, Heads& heads)
{
    const std::vector<int32_t> unknown = UnknownHeads(entries, heads);
    std::vector<char> span;
    for (size_t first = 0; first < unknown.size();)
    {
        size_t last = first;
        while (last + 1 < unknown.size() && int64_t{unknown[last + 1]} - unknown[last] <= kGap &&
               int64_t{unknown[last + 1]} + L::kHeadSize - unknown[first] <= kSpan)
            last++;
        SummariseSpan(dataHandle, unknown, first, last, span, heads);
        first = last + 1;
    }
}

} // namespace

long AX_RepositoryHeads::Write(int dataHandle, const void* bytes, size_t length, int64_t offset)
{
    struct stat before
    {};
    const bool known = ::fstat(dataHandle, &before) == 0;
    const long written = AX_WriteAt(dataHandle, bytes, length, offset);
    if (!known)
        return written;
    Heads& heads = HeadsOf(before);
    struct stat after
    {};
    const bool whole = written == static_cast<long>(length) && ::fstat(dataHandle, &after) == 0;
    // A write that does not start at a slot (a payload after its record) leaves every head as it was.
    auto slot = heads.byOffset.find(static_cast<int32_t>(offset));
    if (whole && length >= static_cast<size_t>(L::kHeadSize))
        heads.byOffset[static_cast<int32_t>(offset)] = Summarise(static_cast<const char*>(bytes));
    else if (slot != heads.byOffset.end())
        heads.byOffset.erase(slot);
    if (whole)
        heads.stamp = after;
    else
        heads = Heads{};
    return written;
}

bool AX_RepositoryHeads::Candidates(int dataHandle, const std::vector<AX_IndexEntry>& entries, int32_t kindCode,
                                    const std::string& location, std::vector<AX_IndexEntry>& candidates)
{
    struct stat now
    {};
    if (::fstat(dataHandle, &now) != 0)
        return false;
    Heads& heads = HeadsOf(now);
    SummariseUnknown(dataHandle, entries, heads);
    const size_t wanted = HashOf(location);
    for (const AX_IndexEntry& entry : entries)
    {
        if (entry.elementId == 0)
            continue;
        // Still unknown: its head could not be read.
        const auto known = heads.byOffset.find(entry.offset);
        if (known == heads.byOffset.end())
            return false;
        if (known->second.kind == kindCode && (location.empty() || known->second.locationHash == wanted))
            candidates.push_back(entry);
    }
    return true;
}

void AX_RepositoryHeads::ForgetAll()
{
    Kept().clear();
}
