// The element repository: opening and locking its files, and every operation on them.
#include "model/repository/ElementRepository.h"

#include "model/repository/RepositoryHeads.h"
#include "model/repository/RepositoryIndex.h"
#include "model/support/FileHelpers.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace L = AX_RepositoryLayout;

namespace
{

// The label passed to AX_OpenLockedFile each time the index file is opened.
const wxString kLockLabel = "Repository";

// Owns a descriptor for the length of one operation.
class FileHandle
{
public:
    // A failed open arrives here as a negative descriptor, which operator bool reports as false.
    // Copying is deleted so that the descriptor is closed only once, when the owning operation
    // ends.
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() { AX_CloseFile(m_fd); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Read opens the index read-only and shares it with other readers (DenyWrite). Change opens it
// read-write and shuts everyone else out (DenyAll).
enum class Access
{
    Read,
    Change
};

// "?" is what AX_Project::Write stores for an empty repository path. Opening, creating and Exists
// all refuse it.
bool IsNoRepository(const wxString& basePath)
{
    return basePath == "?";
}

// The index file, locked against writers for reading and against everybody for changes.
int OpenIndex(const wxString& basePath, Access access)
{
    if (IsNoRepository(basePath))
        return -1;
    // Because readers lock only against writers, several read runs may hold the index at once. A
    // changer must wait until none are left.
    const bool change = access == Access::Change;
    return AX_OpenLockedFile(basePath + ".inx", change ? O_RDWR : O_RDONLY,
                             change ? AX_ShareMode::DenyAll : AX_ShareMode::DenyWrite, kLockLabel);
}

// The data file needs no lock of its own: the index lock covers the repository.
int OpenData(const wxString& basePath, Access access)
{
    const wxString path = basePath + ".rep";
    // O_CLOEXEC keeps the descriptor out of child processes that the program may start.
    return ::open(path.utf8_str(), (access == Access::Change ? O_RDWR : O_RDONLY) | O_CLOEXEC);
}

// Creates the file or truncates an existing one, then writes every byte at offset 0. It is true
// only when the whole write and the close both succeed. A short write leaves the file truncated.
bool WriteNewFile(const wxString& path, const std::string& bytes)
{
    const int fd = ::open(path.utf8_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = AX_WriteAt(fd, bytes.data(), bytes.size(), 0) == static_cast<long>(bytes.size());
    return (::close(fd) == 0) && written;
}

// The root record's head, with total set to kRootCapacity, followed by that many zero bytes as its
// reserved payload. CreateFiles writes this as the entire initial data file.
std::string RootSlot()
{
    AX_MetaElement root;
    root.name = "root";
    root.location = "root";
    root.total = L::kRootCapacity;
    return root.EncodeRecord() + std::string(L::kRootCapacity, '\0');
}

// The head and payload go out in a single write. It succeeds only when every byte lands, so a
// partly written record reports false.
bool WriteRecordAt(int dataHandle, int32_t offset, const AX_MetaElement& record)
{
    if (offset <= 0 || !record.HasConsistentPayload())
        return false;
    const std::string bytes = record.EncodeRecord() + *record.payload;
    return AX_RepositoryHeads::Write(dataHandle, bytes.data(), bytes.size(), offset) == static_cast<long>(bytes.size());
}

// The stored lengths must describe a payload inside the slot and the file
// before anything is allocated for it.
bool PayloadFits(const AX_MetaElement& record, const AX_IndexEntry& entry, int64_t fileSize)
{
    // Checks the lengths before ReadRecordAt allocates anything for them. Each length must be at
    // least 1, their sum must equal total, and total must fit the slot's capacity. The int64
    // arithmetic keeps offset plus sizes from overflowing. Example: lengths {3, 5} give total 8,
    // which needs capacity of at least 8 and offset + kRecordSize + 8 within the file size.
    int64_t sum = 0;
    for (int32_t length : record.lengths)
    {
        if (length < 1)
            return false;
        sum += length;
    }
    return sum == record.total && record.total <= entry.capacity &&
           int64_t{entry.offset} + L::kRecordSize + record.total <= fileSize;
}

// The size of the data file, which stays as it is while the index lock is held.
bool DataSize(int dataHandle, int64_t& size)
{
    struct stat info
    {};
    if (::fstat(dataHandle, &info) != 0)
        return false;
    size = info.st_size;
    return true;
}

// Decodes into a scratch record and assigns it only after every check passes. The caller's record
// is therefore unchanged on any failure. The payload is read only after PayloadFits has bounded
// its size.
bool ReadRecordAt(int dataHandle, int64_t dataSize, const AX_IndexEntry& entry, AX_MetaElement& record)
{
    char bytes[L::kRecordSize];
    if (entry.offset <= 0 || AX_ReadAt(dataHandle, bytes, sizeof bytes, entry.offset) != L::kRecordSize)
        return false;
    AX_MetaElement loaded;
    loaded.DecodeRecord(bytes);
    if (!PayloadFits(loaded, entry, dataSize))
        return false;
    std::string payload(static_cast<size_t>(loaded.total), '\0');
    if (AX_ReadAt(dataHandle, payload.data(), payload.size(), int64_t{entry.offset} + L::kRecordSize) !=
        static_cast<long>(payload.size()))
        return false;
    loaded.payload = std::move(payload);
    if (!loaded.HasConsistentPayload())
        return false;
    record = std::move(loaded);
    return true;
}

// Moves the record to a new slot. For an existing element the old entry is
// freed first, so that the data file's free slots stay first-fit; if anything
// after that fails, the old entry is written back and the element stays where
// it was, whole.
bool WriteToNewSlot(AX_RepositoryIndex& index, int dataHandle, AX_MetaElement& record)
{
    // An elementId of 0 marks a new element, which has no old entry to free or restore.
    std::optional<size_t> oldPosition;
    AX_IndexEntry old;
    if (record.elementId != 0)
    {
        oldPosition = index.Find(record.elementId);
        if (!oldPosition)
            return false;
        old = index.Entries()[*oldPosition];
        if (!index.WriteEntry(*oldPosition, AX_IndexEntry{0, old.offset, old.capacity}))
            return false;
    }
    // For an out-of-range total, PayloadCapacity returns -1, and that value is passed on to
    // AllocateSlot as given.
    const int32_t capacity = AX_ElementRepository::PayloadCapacity(record.total);
    const auto position = index.AllocateSlot(dataHandle, capacity, record);
    if (position && WriteRecordAt(dataHandle, index.Entries()[*position].offset, record))
        return true;
    // Rollback: the freshly allocated entry is released again, and the old entry, with its id, is
    // written back.
    if (!oldPosition)
        return false;
    if (position)
    {
        AX_IndexEntry moved = index.Entries()[*position];
        moved.elementId = 0;
        index.WriteEntry(*position, moved);
    }
    index.WriteEntry(*oldPosition, old);
    return false;
}

// Matches the folder itself or anything below it, on a "/" boundary. With folder "a", the
// locations "a" and "a/b" match, but "ab" does not.
bool IsInLocation(const std::string& location, const std::string& folder)
{
    return location.compare(0, folder.size(), folder) == 0 &&
           (location.size() == folder.size() || location[folder.size()] == '/');
}

// Reads the record head of every element in index order and hands it to
// visit, which may change the head in place; stops with false at the first
// head that cannot be read or when visit fails.
bool ForEachHead(int indexHandle, int dataHandle, const std::function<bool(const AX_IndexEntry&, char*)>& visit)
{
    // Free entries (id 0) are skipped. Heads visited before a failure keep any changes visit made
    // to them.
    AX_RepositoryIndex index(indexHandle);
    if (!index.Load())
        return false;
    char head[L::kHeadSize];
    for (const AX_IndexEntry& entry : index.Entries())
    {
        if (entry.elementId == 0)
            continue;
        if (AX_ReadAt(dataHandle, head, sizeof head, entry.offset) != L::kHeadSize || !visit(entry, head))
            return false;
    }
    return true;
}

} // namespace

// The result is at least 40; above that, the next multiple of 250 strictly greater than total.
// Examples: 10 gives 40, 249 gives 250, and 250 gives 500. The upper bound on total keeps (total /
// 250 + 1) * 250 within int32.
int32_t AX_ElementRepository::PayloadCapacity(int32_t total)
{
    if (total < 0 || total > std::numeric_limits<int32_t>::max() - 250)
        return -1;
    return total < 40 ? 40 : (total / 250 + 1) * 250;
}

bool AX_ElementRepository::CreateFiles(const wxString& basePath)
{
    if (IsNoRepository(basePath))
        return false;
    // A zeroed index header with kRootCapacity stored little-endian at byte 8. The index file is
    // written first; if that fails, no data file is written.
    std::string header(L::kHeaderSize, '\0');
    AX_StoreInt32LE(&header[8], L::kRootCapacity);
    return WriteNewFile(basePath + ".inx", header) && WriteNewFile(basePath + ".rep", RootSlot());
}

bool AX_ElementRepository::FindIndexEntry(int indexHandle, int32_t elementId, int32_t& offset, int32_t& capacity)
{
    // The outputs are zeroed first, so on false they read 0.
    offset = 0;
    capacity = 0;
    AX_RepositoryIndex index(indexHandle);
    const auto position = index.Load() ? index.Find(elementId) : std::nullopt;
    if (!position)
        return false;
    offset = index.Entries()[*position].offset;
    capacity = index.Entries()[*position].capacity;
    return true;
}

// Freeing sets only the id to 0. The entry keeps its offset and capacity so that the slot can be
// reused, and the data bytes are left alone.
bool AX_ElementRepository::FreeIndexEntry(int indexHandle, int32_t elementId, int32_t& offset)
{
    offset = 0;
    AX_RepositoryIndex index(indexHandle);
    const auto position = index.Load() ? index.Find(elementId) : std::nullopt;
    if (!position)
        return false;
    AX_IndexEntry entry = index.Entries()[*position];
    entry.elementId = 0;
    if (!index.WriteEntry(*position, entry))
        return false;
    offset = entry.offset;
    return true;
}

// Loads the index from the handle and delegates to AX_RepositoryIndex::AllocateSlot. On failure,
// offset stays 0.
bool AX_ElementRepository::AllocateSlot(int indexHandle, int dataHandle, int32_t capacity, AX_MetaElement& record,
                                        int32_t& offset)
{
    offset = 0;
    AX_RepositoryIndex index(indexHandle);
    const auto position = index.Load() ? index.AllocateSlot(dataHandle, capacity, record) : std::nullopt;
    if (!position)
        return false;
    offset = index.Entries()[*position].offset;
    return true;
}

// The element is looked up by record.elementId. dataFile is declared after indexFile, so it is
// destroyed first, and the index lock covers the whole read.
bool AX_ElementRepository::ReadMetaElement(const wxString& basePath, AX_MetaElement& record)
{
    FileHandle indexFile(OpenIndex(basePath, Access::Read));
    if (!indexFile)
        return false;
    AX_RepositoryIndex index(indexFile.Get());
    const auto position = index.Load() ? index.Find(record.elementId) : std::nullopt;
    if (!position)
        return false;
    FileHandle dataFile(OpenData(basePath, Access::Read));
    int64_t dataSize = 0;
    return dataFile && DataSize(dataFile.Get(), dataSize) &&
           ReadRecordAt(dataFile.Get(), dataSize, index.Entries()[*position], record);
}

// The files of a read run, open and locked for its length.
struct AX_ElementRepository::ReadRun::Files
{
    // Members are initialized in declaration order, and entries uses index.Get(), so index must be
    // declared before entries. The data file is opened only when the index opened.
    explicit Files(const wxString& basePath)
        : index(OpenIndex(basePath, Access::Read)), data(index ? OpenData(basePath, Access::Read) : -1),
          entries(index.Get())
    {
        usable = index && data && entries.Load() && DataSize(data.Get(), dataSize);
    }

    FileHandle index;
    FileHandle data;
    AX_RepositoryIndex entries;
    int64_t dataSize = 0;
    bool usable = false;
};

// The files are opened lazily on the first LoadElement and kept until the run is destroyed. Every
// load therefore shares one lock and one loaded index, and writers stay out meanwhile.
AX_ElementRepository::ReadRun::ReadRun(AX_ElementRepository& repository) : m_repository(repository) {}

AX_ElementRepository::ReadRun::~ReadRun() = default;

bool AX_ElementRepository::ReadRun::LoadElement(AX_RepositoryElement* element)
{
    if (!element)
        return false;
    // m_files is made only once. If that first open was unusable, every later load of this run
    // returns false without trying again.
    return m_repository.LoadInto(*element, [this](AX_MetaElement& record) {
        if (!m_files)
            m_files = std::make_unique<Files>(m_repository.m_basePath);
        const auto position = m_files->usable ? m_files->entries.Find(record.elementId) : std::nullopt;
        return position &&
               ReadRecordAt(m_files->data.Get(), m_files->dataSize, m_files->entries.Entries()[*position], record);
    });
}

bool AX_ElementRepository::WriteMetaElement(const wxString& basePath, AX_MetaElement& record)
{
    // An inconsistent record is refused before any file is opened or locked.
    if (!record.HasConsistentPayload())
        return false;
    FileHandle indexFile(OpenIndex(basePath, Access::Change));
    if (!indexFile)
        return false;
    FileHandle dataFile(OpenData(basePath, Access::Change));
    AX_RepositoryIndex index(indexFile.Get());
    if (!dataFile || !index.Load())
        return false;
    const auto position = index.Find(record.elementId);
    // An unknown id changes nothing, so it counts no change either.
    if (record.elementId != 0 && !position)
        return false;
    int64_t dataSize = 0;
    // The change is counted only after the target slot has been checked to lie inside the data
    // file.
    if (!DataSize(dataFile.Get(), dataSize) ||
        (position && !AX_RepositoryIndex::IsSlotInFile(index.Entries()[*position], dataSize)) || !index.CountChange())
        return false;
    // A payload that fits the current slot overwrites it in place. A larger payload, or a new
    // element, moves to a slot from WriteToNewSlot.
    if (position && record.total <= index.Entries()[*position].capacity)
        return WriteRecordAt(dataFile.Get(), index.Entries()[*position].offset, record);
    return WriteToNewSlot(index, dataFile.Get(), record);
}

bool AX_ElementRepository::RemoveMetaElement(const wxString& basePath, const AX_MetaElement& record)
{
    FileHandle indexFile(OpenIndex(basePath, Access::Change));
    if (!indexFile)
        return false;
    AX_RepositoryIndex index(indexFile.Get());
    // Removal checks that the element exists and counts the change, then frees the entry on the
    // same locked handle. The data bytes stay in the slot.
    if (!index.Load() || !index.Find(record.elementId) || !index.CountChange())
        return false;
    int32_t offset = 0;
    return FreeIndexEntry(indexFile.Get(), record.elementId, offset);
}

// Matches are appended; the list is not cleared first.
bool AX_ElementRepository::ReadElementList(const wxString& basePath, int32_t kindCode,
                                           const std::string& locationFilter, AX_ElementList& list)
{
    FileHandle indexFile(OpenIndex(basePath, Access::Read));
    if (!indexFile)
        return false;
    FileHandle dataFile(OpenData(basePath, Access::Read));
    return dataFile && ScanElements(indexFile.Get(), dataFile.Get(), kindCode, locationFilter, list);
}

bool AX_ElementRepository::ScanElements(int indexHandle, int dataHandle, int32_t kindCode,
                                        const std::string& locationFilter, AX_ElementList& list)
{
    AX_RepositoryIndex index(indexHandle);
    if (!index.Load())
        return false;
    // Only heads that may match are read; each is judged by its own bytes.
    std::vector<AX_IndexEntry> candidates;
    // complete is what the call returns once every candidate has been read. Matches found are
    // still appended when it is false. Each candidate is then checked again against the kind and
    // location in its own head.
    const bool complete =
        AX_RepositoryHeads::Candidates(dataHandle, index.Entries(), kindCode, locationFilter, candidates);
    char head[L::kHeadSize];
    for (const AX_IndexEntry& entry : candidates)
    {
        if (AX_ReadAt(dataHandle, head, sizeof head, entry.offset) != L::kHeadSize)
            return false;
        if (AX_LoadInt32LE(head + L::kKindOffset) != kindCode)
            continue;
        std::string location = AX_ReadField(head + L::kLocationOffset, L::kLocationWidth);
        // A non-empty filter must equal the location exactly, so elements in subfolders are not
        // listed.
        if (locationFilter.empty() || location == locationFilter)
            list.push_back({entry.elementId, entry.offset, AX_ReadField(head + L::kNameOffset, L::kNameWidth),
                            std::move(location)});
    }
    return complete;
}

bool AX_ElementRepository::RelocateInFiles(const wxString& basePath, const std::string& oldLocation,
                                           const std::string& newLocation)
{
    FileHandle indexFile(OpenIndex(basePath, Access::Change));
    if (!indexFile)
        return false;
    FileHandle dataFile(OpenData(basePath, Access::Change));
    AX_RepositoryIndex index(indexFile.Get());
    return dataFile && index.Load() && index.CountChange() &&
           RelocateRecords(indexFile.Get(), dataFile.Get(), oldLocation, newLocation);
}

// Replaces the oldLocation prefix in every head where it matches: with old "a" and new "x", "a/b"
// becomes "x/b". Each head is rewritten in place. Stopping at a failure leaves the heads already
// rewritten changed.
bool AX_ElementRepository::RelocateRecords(int indexHandle, int dataHandle, const std::string& oldLocation,
                                           const std::string& newLocation)
{
    return ForEachHead(indexHandle, dataHandle, [&](const AX_IndexEntry& entry, char* head) {
        const std::string location = AX_ReadField(head + L::kLocationOffset, L::kLocationWidth);
        if (!IsInLocation(location, oldLocation))
            return true;
        AX_WriteField(head + L::kLocationOffset, L::kLocationWidth, newLocation + location.substr(oldLocation.size()));
        return AX_RepositoryHeads::Write(dataHandle, head, L::kHeadSize, entry.offset) == L::kHeadSize;
    });
}

bool AX_ElementRepository::GetElementList(int32_t kindCode, const wxString& locationFilter, AX_ElementList& list)
{
    const bool complete = ReadElementList(m_basePath, kindCode, locationFilter.utf8_string(), list);
    // The stable sort keeps elements of equal name in index order. It sorts the whole list,
    // including any items that were already in it.
    std::stable_sort(list.begin(), list.end(),
                     [](const AX_ElementListItem& a, const AX_ElementListItem& b) { return a.name < b.name; });
    return complete;
}

bool AX_ElementRepository::Exists() const
{
    struct stat info
    {};
    // Only the index file is checked; it must exist as a regular file.
    return !IsNoRepository(m_basePath) && ::stat((m_basePath + ".inx").utf8_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool AX_ElementRepository::Create()
{
    return CreateFiles(m_basePath);
}

std::unique_ptr<AX_ElementRepository> AX_NewElementRepository(const wxString& basePath)
{
    // With nothrow new, an allocation failure yields a null pointer instead of an exception.
    return std::unique_ptr<AX_ElementRepository>(new (std::nothrow) AX_ElementRepository(basePath));
}
