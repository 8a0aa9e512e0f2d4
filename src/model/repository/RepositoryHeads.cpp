// The record heads this process has seen in a repository's data file: kept while the file is unchanged, updated by this
// process's own writes.
#include "model/repository/RepositoryHeads.h"

#include "model/support/FileHelpers.h"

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
    const size_t wanted = HashOf(location);
    char head[L::kHeadSize];
    for (const AX_IndexEntry& entry : entries)
    {
        if (entry.elementId == 0)
            continue;
        auto known = heads.byOffset.find(entry.offset);
        if (known == heads.byOffset.end())
        {
            if (AX_ReadAt(dataHandle, head, sizeof head, entry.offset) != L::kHeadSize)
                return false;
            known = heads.byOffset.emplace(entry.offset, Summarise(head)).first;
        }
        if (known->second.kind == kindCode && (location.empty() || known->second.locationHash == wanted))
            candidates.push_back(entry);
    }
    return true;
}

void AX_RepositoryHeads::ForgetAll()
{
    Kept().clear();
}
