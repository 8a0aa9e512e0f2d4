// AX_RenameRecord: written before a batch's renames, removed after them; a record found later is finished.
#include "model/support/RenameRecord.h"

#include "model/support/AtomicFile.h"

#include <wx/string.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const AX_RenameRecord::kName = ".tessaron-renames";

namespace
{

const char kHeader[] = "tessaron renames 1\n";
const char kEnd[] = "end";
const off_t kMaxRecordBytes = off_t(64) << 20; // far above a record of thousands of files
const size_t kFieldsPerRename = 5;

// A descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

std::string Serialise(const std::string& folder, const std::vector<AX_RecordedRename>& renames)
{
    std::string text = kHeader;
    const auto field = [&text](const std::string& value) { text.append(value).push_back('\0'); };
    field(folder);
    field(std::to_string(renames.size()));
    for (const AX_RecordedRename& rename : renames)
    {
        field(rename.folder);
        field(rename.temporary);
        field(rename.target);
        field(std::to_string(static_cast<unsigned long long>(rename.size)));
        field(std::to_string(static_cast<unsigned long long>(rename.inode)));
    }
    field(kEnd);
    return text;
}

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A relative folder of plain names: nothing that climbs or starts at the root.
bool IsPlainFolder(const std::string& folder)
{
    size_t start = 0;
    while (!folder.empty())
    {
        const size_t slash = folder.find('/', start);
        if (!IsPlainName(folder.substr(start, slash - start)))
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
    return true;
}

bool ParseNumber(const std::string& text, unsigned long long& number)
{
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    number = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

// The renames of a record's bytes, when it is whole and names folder and
// only paths within it; false otherwise.
bool Parse(const std::string& bytes, const std::string& folder, std::vector<AX_RecordedRename>& renames)
{
    const size_t headerSize = sizeof(kHeader) - 1;
    if (bytes.compare(0, headerSize, kHeader) != 0 || bytes.empty() || bytes.back() != '\0')
        return false;
    std::vector<std::string> fields;
    for (size_t at = headerSize; at < bytes.size();)
    {
        const size_t end = bytes.find('\0', at);
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    unsigned long long count = 0;
    if (fields.size() < 3 || fields[0] != folder || !ParseNumber(fields[1], count) ||
        fields.size() != 3 + count * kFieldsPerRename || fields.back() != kEnd)
        return false;
    for (size_t i = 2; i + 1 < fields.size(); i += kFieldsPerRename)
    {
        AX_RecordedRename rename;
        unsigned long long size = 0, inode = 0;
        rename.folder = fields[i];
        rename.temporary = fields[i + 1];
        rename.target = fields[i + 2];
        if (!IsPlainFolder(rename.folder) || !IsPlainName(rename.target) ||
            !AX_IsReplaceTemporaryOf(rename.temporary, rename.target) || !ParseNumber(fields[i + 3], size) ||
            !ParseNumber(fields[i + 4], inode))
            return false;
        rename.size = static_cast<off_t>(size);
        rename.inode = static_cast<ino_t>(inode);
        renames.push_back(std::move(rename));
    }
    return true;
}

// The record's bytes, read through its open descriptor; false when too big
// or unreadable.
bool ReadRecord(int fd, std::string& bytes)
{
    struct stat info
    {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxRecordBytes)
        return false;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t got = ::pread(fd, &bytes[done], bytes.size() - done, static_cast<off_t>(done));
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// The folder below base that relative names, opened without following any
// link on the way; -1 when there is none such.
int OpenWithin(int base, const std::string& relative)
{
    int current = ::fcntl(base, F_DUPFD_CLOEXEC, 0);
    size_t start = 0;
    while (current >= 0 && !relative.empty() && start <= relative.size())
    {
        const size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash - start);
        const int next = ::openat(current, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(current);
        current = next;
        start = slash == std::string::npos ? relative.size() + 1 : slash + 1;
    }
    return current;
}

enum class Step
{
    Renamed,
    AlreadyDone,
    Lost,
    Busy // a running save holds the temporary file
};

// Finishes one rename in its opened folder.
Step FinishOne(int folder, const AX_RecordedRename& rename)
{
    struct stat info
    {};
    if (::fstatat(folder, rename.temporary.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    {
        // Renamed before the run ended: the target is the run's file.
        const bool done = ::fstatat(folder, rename.target.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(info.st_mode) && info.st_ino == rename.inode;
        return done ? Step::AlreadyDone : Step::Lost;
    }
    if (!S_ISREG(info.st_mode) || info.st_ino != rename.inode || info.st_size != rename.size)
        return Step::Lost;
    const Descriptor file(::openat(folder, rename.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        return Step::Lost;
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Step::Busy : Step::Lost;
    struct stat opened
    {};
    if (::fstat(file.Get(), &opened) != 0 || opened.st_ino != rename.inode || opened.st_size != rename.size)
        return Step::Lost;
    return ::renameat(folder, rename.temporary.c_str(), folder, rename.target.c_str()) == 0 ? Step::Renamed
                                                                                            : Step::Lost;
}

// Finishes the renames of a record whose folder is open as base; false when
// a running save holds one of its files (the record is then left alone).
bool FinishAll(int base, const std::vector<AX_RecordedRename>& renames, AX_RecordOutcome& outcome)
{
    std::set<std::string> touched;
    for (const AX_RecordedRename& rename : renames)
    {
        const Descriptor folder(OpenWithin(base, rename.folder));
        const Step step = folder.Get() < 0 ? Step::Lost : FinishOne(folder.Get(), rename);
        if (step == Step::Busy)
            return false;
        if (step == Step::Renamed)
        {
            ++outcome.renamed;
            touched.insert(rename.folder);
        }
        else if (step == Step::Lost)
            outcome.lost.push_back(rename.folder.empty() ? rename.target : rename.folder + "/" + rename.target);
    }
    for (const std::string& relative : touched)
    {
        const Descriptor folder(OpenWithin(base, relative));
        if (folder.Get() >= 0)
            ::fsync(folder.Get());
    }
    return true;
}

} // namespace

AX_RenameRecord::~AX_RenameRecord()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

AX_RenameRecord::AX_RenameRecord(AX_RenameRecord&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path))
{
    other.m_path.clear();
}

AX_RenameRecord& AX_RenameRecord::operator=(AX_RenameRecord&& other) noexcept
{
    if (this != &other)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::exchange(other.m_path, std::string());
    }
    return *this;
}

bool AX_RenameRecord::Write(const std::string& folder, const std::vector<AX_RecordedRename>& renames)
{
    const std::string path = folder + (folder == "/" ? "" : "/") + kName;
    const std::string text = Serialise(folder, renames);
    // A replace of one file syncs it, renames it and syncs the folder.
    if (!AX_ReplaceFile(wxString::FromUTF8(path),
                        [&text](FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); }))
        return false;
    // Held from now on; a clean-up that meets it in the instant before
    // finds the temporary files it names held or whole, and does what
    // this batch does.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_EX | LOCK_NB);
    m_path = path;
    return true;
}

void AX_RenameRecord::Remove()
{
    if (m_path.empty())
        return;
    ::unlink(m_path.c_str());
    AX_SyncFolder(m_path.substr(0, m_path.rfind('/') == 0 ? 1 : m_path.rfind('/')));
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

AX_RecordOutcome AX_RenameRecord::Finish(const std::string& folder)
{
    AX_RecordOutcome outcome;
    const Descriptor base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (base.Get() < 0)
        return outcome;
    const Descriptor record(::openat(base.Get(), kName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // A record held locked belongs to a batch renaming right now.
    if (record.Get() < 0 || ::flock(record.Get(), LOCK_EX | LOCK_NB) != 0)
        return outcome;
    outcome.found = true;
    std::string bytes;
    std::vector<AX_RecordedRename> renames;
    struct stat named
    {
    }, opened{};
    // The record must name the folder it lies in, by the same identity.
    const bool sameFolder = ::stat(folder.c_str(), &named) == 0 && ::fstat(base.Get(), &opened) == 0 &&
                            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    char* canonical = ::realpath(folder.c_str(), nullptr);
    const std::string canonicalFolder = canonical ? canonical : folder;
    std::free(canonical);
    if (!sameFolder || !ReadRecord(record.Get(), bytes) || !Parse(bytes, canonicalFolder, renames))
        outcome.damaged = true; // nothing in it can be trusted; its files go as leftovers
    else if (!FinishAll(base.Get(), renames, outcome))
    {
        outcome.found = false;
        return outcome;
    }
    // Only this record goes, not one a new batch put in its place since.
    struct stat current
    {
    }, read{};
    if (::fstatat(base.Get(), kName, &current, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(record.Get(), &read) == 0 &&
        current.st_ino == read.st_ino && current.st_dev == read.st_dev)
        ::unlinkat(base.Get(), kName, 0);
    ::fsync(base.Get());
    return outcome;
}
