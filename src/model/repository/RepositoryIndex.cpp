// The index file of the element repository: loading (or reusing an unchanged copy), lookup, entry writes and slot
// allocation.
#include "model/repository/RepositoryIndex.h"

#include "model/repository/RepositoryHeads.h"
#include "model/support/FileHelpers.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace L = AX_RepositoryLayout;

namespace
{

// What tells one state of the file from another.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<FileStamp> StampOf(int handle)
{
    struct stat info
    {};
    if (::fstat(handle, &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

} // namespace

// The index as read, with lookups kept up to date entry by entry.
struct AX_RepositoryIndex::Contents
{
    FileStamp stamp;
    int32_t changeCount = 0; // the header's first field, once "reserved"
    int32_t lastId = 0;
    int32_t rootCapacity = 0;
    std::vector<AX_IndexEntry> entries;
    std::unordered_map<int32_t, size_t> firstOfId; // ids other than 0
    bool repeatedIds = false;
    std::set<size_t> freeSlots; // id 0 and offset above 0
    // The first entry of the largest offset, kRoot when the root record is
    // behind the last slot; none when to be looked for again.
    static constexpr size_t kRoot = std::numeric_limits<size_t>::max();
    std::optional<size_t> lastSlot;

    void Index()
    {
        firstOfId.clear();
        freeSlots.clear();
        repeatedIds = false;
        firstOfId.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            Note(i);
        lastSlot.reset();
    }
    void Note(size_t i)
    {
        const AX_IndexEntry& e = entries[i];
        if (e.elementId == 0)
        {
            if (e.offset > 0)
                freeSlots.insert(i);
            return;
        }
        const auto [first, added] = firstOfId.emplace(e.elementId, i);
        if (!added)
        {
            repeatedIds = true;
            first->second = std::min(first->second, i);
        }
    }
    void Change(size_t i, const AX_IndexEntry& entry)
    {
        const AX_IndexEntry old = i < entries.size() ? entries[i] : AX_IndexEntry{};
        if (i == entries.size())
            entries.push_back(entry);
        else
            entries[i] = entry;
        freeSlots.erase(i);
        const auto first = firstOfId.find(old.elementId);
        if (old.elementId != 0 && first != firstOfId.end() && first->second == i)
        {
            if (repeatedIds)
            {
                Index(); // another entry of the old id may now come first: rare, so look again
                return;
            }
            firstOfId.erase(first);
        }
        Note(i);
        if (!lastSlot)
            return;
        if (*lastSlot == kRoot)
        {
            if (entry.offset > 0)
                lastSlot = i;
            return;
        }
        const int32_t largest = entries[*lastSlot].offset;
        if (i == *lastSlot && entry.offset < old.offset)
            lastSlot.reset();
        else if (entry.offset > largest || (entry.offset == largest && i < *lastSlot))
            lastSlot = i;
    }
};

namespace
{

using Kept = std::map<std::pair<dev_t, ino_t>, std::shared_ptr<AX_RepositoryIndex::Contents>>;

Kept& KeptCopies()
{
    static Kept kept;
    return kept;
}

std::shared_ptr<AX_RepositoryIndex::Contents> ReadContents(int handle, const FileStamp& stamp)
{
    if (stamp.size < L::kHeaderSize)
        return nullptr;
    std::string bytes(static_cast<size_t>(stamp.size), '\0');
    const long got = AX_ReadAt(handle, bytes.data(), bytes.size(), 0);
    if (got < L::kHeaderSize)
        return nullptr;
    auto contents = std::make_shared<AX_RepositoryIndex::Contents>();
    contents->stamp = stamp;
    contents->changeCount = AX_LoadInt32LE(&bytes[0]);
    contents->lastId = AX_LoadInt32LE(&bytes[4]);
    contents->rootCapacity = AX_LoadInt32LE(&bytes[8]);
    const size_t count = (static_cast<size_t>(got) - L::kHeaderSize) / L::kEntrySize;
    contents->entries.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const char* p = &bytes[L::kHeaderSize + i * L::kEntrySize];
        contents->entries[i] = {AX_LoadInt32LE(p), AX_LoadInt32LE(p + 4), AX_LoadInt32LE(p + 8)};
    }
    contents->Index();
    return contents;
}

// Whether the file's header still holds what the kept copy read. File times
// come from a coarse clock and may not tell two writes apart; the change
// count that every writer bumps does.
bool SameHeader(int handle, const AX_RepositoryIndex::Contents& kept)
{
    char bytes[L::kHeaderSize];
    return AX_ReadAt(handle, bytes, sizeof bytes, 0) == L::kHeaderSize && AX_LoadInt32LE(bytes) == kept.changeCount &&
           AX_LoadInt32LE(bytes + 4) == kept.lastId && AX_LoadInt32LE(bytes + 8) == kept.rootCapacity;
}

} // namespace

AX_RepositoryIndex::~AX_RepositoryIndex() = default;

bool AX_RepositoryIndex::Load()
{
    m_contents.reset();
    const auto stamp = StampOf(m_handle);
    if (!stamp)
        return false;
    auto& kept = KeptCopies()[{stamp->device, stamp->inode}];
    if (!kept || !(kept->stamp == *stamp) || !SameHeader(m_handle, *kept))
    {
        kept = ReadContents(m_handle, *stamp);
        // What is known of the record heads rests on the same evidence.
        AX_RepositoryHeads::ForgetAll();
    }
    m_contents = kept;
    return m_contents != nullptr;
}

bool AX_RepositoryIndex::CountChange()
{
    if (!m_contents)
        return false;
    const int32_t count = m_contents->changeCount;
    m_contents->changeCount = static_cast<int32_t>(static_cast<uint32_t>(count) + 1u);
    if (WriteHeader(m_contents->lastId))
        return true;
    m_contents->changeCount = count;
    return false;
}

void AX_RepositoryIndex::ForgetAll()
{
    KeptCopies().clear();
}

void AX_RepositoryIndex::Restamp()
{
    const auto stamp = StampOf(m_handle);
    if (stamp && stamp->device == m_contents->stamp.device && stamp->inode == m_contents->stamp.inode)
        m_contents->stamp = *stamp;
    else
        Drop();
}

void AX_RepositoryIndex::Drop()
{
    // The copy in use stays readable for this operation; later ones read the file.
    const FileStamp& stamp = m_contents->stamp;
    KeptCopies().erase({stamp.device, stamp.inode});
    m_contents = std::make_shared<Contents>(*m_contents);
}

int32_t AX_RepositoryIndex::LastId() const
{
    return m_contents ? m_contents->lastId : 0;
}

const std::vector<AX_IndexEntry>& AX_RepositoryIndex::Entries() const
{
    static const std::vector<AX_IndexEntry> none;
    return m_contents ? m_contents->entries : none;
}

std::optional<size_t> AX_RepositoryIndex::Find(int32_t elementId) const
{
    if (elementId == 0 || !m_contents)
        return std::nullopt;
    const auto found = m_contents->firstOfId.find(elementId);
    if (found == m_contents->firstOfId.end())
        return std::nullopt;
    return found->second;
}

bool AX_RepositoryIndex::WriteEntry(size_t position, const AX_IndexEntry& entry)
{
    if (!m_contents || position > m_contents->entries.size())
        return false;
    char bytes[L::kEntrySize];
    AX_StoreInt32LE(bytes, entry.elementId);
    AX_StoreInt32LE(bytes + 4, entry.offset);
    AX_StoreInt32LE(bytes + 8, entry.capacity);
    const int64_t at = L::kHeaderSize + static_cast<int64_t>(position) * L::kEntrySize;
    if (AX_WriteAt(m_handle, bytes, sizeof bytes, at) != L::kEntrySize)
    {
        Drop();
        return false;
    }
    m_contents->Change(position, entry);
    Restamp();
    return true;
}

bool AX_RepositoryIndex::WriteHeader(int32_t lastId)
{
    char bytes[L::kHeaderSize];
    AX_StoreInt32LE(bytes, m_contents->changeCount);
    AX_StoreInt32LE(bytes + 4, lastId);
    AX_StoreInt32LE(bytes + 8, m_contents->rootCapacity);
    if (AX_WriteAt(m_handle, bytes, sizeof bytes, 0) != L::kHeaderSize)
    {
        Drop();
        return false;
    }
    m_contents->lastId = lastId;
    Restamp();
    return true;
}

namespace
{

size_t FirstFit(const AX_RepositoryIndex::Contents& contents, int32_t capacity)
{
    for (size_t i : contents.freeSlots)
    {
        if (contents.entries[i].capacity >= capacity)
            return i;
    }
    return contents.entries.size();
}

std::optional<int32_t> AppendedOffset(AX_RepositoryIndex::Contents& contents)
{
    // The root record acts as an entry at offset 0 that only a strictly
    // larger offset replaces.
    if (!contents.lastSlot)
    {
        size_t last = AX_RepositoryIndex::Contents::kRoot;
        int32_t largest = 0;
        for (size_t i = 0; i < contents.entries.size(); ++i)
        {
            if (contents.entries[i].offset > largest)
            {
                largest = contents.entries[i].offset;
                last = i;
            }
        }
        contents.lastSlot = last;
    }
    const AX_IndexEntry last = *contents.lastSlot == AX_RepositoryIndex::Contents::kRoot
                                   ? AX_IndexEntry{0, 0, contents.rootCapacity}
                                   : contents.entries[*contents.lastSlot];
    const int64_t next = int64_t{last.offset} + last.capacity + L::kSlotOverhead;
    if (next <= 0 || next > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(next);
}

} // namespace

bool AX_RepositoryIndex::IsSlotInFile(const AX_IndexEntry& entry, int64_t dataSize)
{
    return entry.offset > 0 && entry.capacity >= 0 &&
           int64_t{entry.offset} + L::kRecordSize + entry.capacity <= dataSize;
}

std::optional<size_t> AX_RepositoryIndex::AllocateSlot(int dataHandle, int32_t capacity, AX_MetaElement& record)
{
    struct stat data
    {};
    if (!m_contents || ::fstat(dataHandle, &data) != 0)
        return std::nullopt;
    const bool isNew = record.elementId == 0;
    const int32_t lastId = m_contents->lastId;
    if (capacity < 0 || (isNew && (lastId < 0 || lastId == std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    if (isNew)
        record.elementId = lastId + 1;
    const size_t position = FirstFit(*m_contents, capacity);
    AX_IndexEntry entry{record.elementId, 0, capacity};
    if (position < m_contents->entries.size())
    {
        entry.offset = m_contents->entries[position].offset;
        entry.capacity = m_contents->entries[position].capacity;
        if (!IsSlotInFile(entry, data.st_size))
            return std::nullopt;
    }
    else if (const auto offset = AppendedOffset(*m_contents))
    {
        // The slot behind the last one starts where the data file ends (the
        // last slot's unused bytes may be missing); further out, an offset
        // in the index is damaged.
        entry.offset = *offset;
        if (entry.offset > data.st_size + (L::kSlotOverhead - L::kRecordSize))
            return std::nullopt;
    }
    else
    {
        return std::nullopt;
    }
    if (!WriteEntry(position, entry))
        return std::nullopt;
    const std::string blank(static_cast<size_t>(L::kRecordSize) + static_cast<size_t>(capacity), '\0');
    const bool blanked = AX_RepositoryHeads::Write(dataHandle, blank.data(), blank.size(), entry.offset) ==
                         static_cast<long>(blank.size());
    // The header is the only place the last id is kept: if it cannot be
    // written, the entry must not keep an id the next element will get again.
    if (blanked && (!isNew || WriteHeader(record.elementId)))
        return position;
    WriteEntry(position, AX_IndexEntry{});
    return std::nullopt;
}
