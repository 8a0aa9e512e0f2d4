// AX_RenameRecord: written before a batch's renames, removed after them; a record found later is finished.
#include "model/support/RenameRecord.h"

#include "model/support/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include <exception>
#include <map>
#include <new>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const AX_RenameRecord::kName = ".tessaron-renames";

namespace
{

const char kHeader[] = "tessaron renames 2\n";
const char kEnd[] = "end";
const size_t kMaxField = PATH_MAX; // no field of a record is longer
const size_t kReadBytes = size_t(1) << 16;
// A rename's fields take at least this many bytes (an empty folder, a
// target of one character and its temporary file's name of 29, numbers of
// one digit, each with its NUL) and at most the other: the count is checked
// against both before any rename is read.
const size_t kMinRenameBytes = 1 + 30 + 2 + 8 * 2;
const size_t kMaxRenameBytes = PATH_MAX + 2 * (NAME_MAX + 1) + 8 * 21;
const size_t kRecordLetters = 6; // the XXXXXX of mkostemp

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
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

int64_t Nanoseconds(const timespec& time)
{
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

std::string Number(uint64_t value)
{
    return std::to_string(static_cast<unsigned long long>(value));
}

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
        field(Number(static_cast<uint64_t>(rename.size)));
        field(Number(rename.inode));
        field(Number(rename.hash));
        field(rename.before.exists ? "1" : "0");
        field(Number(rename.before.inode));
        field(Number(static_cast<uint64_t>(rename.before.size)));
        field(Number(static_cast<uint64_t>(rename.before.modified)));
        field(Number(static_cast<uint64_t>(rename.before.changed)));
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

bool ParseNumber(const std::string& text, uint64_t& number)
{
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    number = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

// The NUL-ended fields of a record's file from a place on, one at a time,
// read through a buffer of a few pages and the longest field at most:
// whatever the record's size, reading it costs no more memory than that.
class Fields
{
public:
    Fields(int fd, off_t end, off_t at) : m_fd(fd), m_end(end), m_start(at) {}
    // False past the end, when reading fails, and for a field that no NUL
    // ends within kMaxField bytes.
    bool Next(std::string& field)
    {
        for (;;)
        {
            const size_t end = m_buffer.find('\0', m_used);
            if (end != std::string::npos && end - m_used > kMaxField)
                return false;
            if (end != std::string::npos)
            {
                field.assign(m_buffer, m_used, end - m_used);
                m_used = end + 1;
                return true;
            }
            if (m_buffer.size() - m_used > kMaxField || !Fill())
                return false;
        }
    }
    bool Number(uint64_t& number) { return Next(m_number) && ParseNumber(m_number, number); }
    // The place in the file after the last field read.
    off_t At() const { return m_start + static_cast<off_t>(m_used); }

private:
    // Reads on after what the buffer holds; false at the end or on failure.
    bool Fill()
    {
        m_buffer.erase(0, m_used);
        m_start += static_cast<off_t>(m_used);
        m_used = 0;
        const off_t from = m_start + static_cast<off_t>(m_buffer.size());
        if (from >= m_end)
            return false;
        const size_t had = m_buffer.size();
        m_buffer.resize(had + static_cast<size_t>(std::min<off_t>(kReadBytes, m_end - from)));
        const ssize_t got = ::pread(m_fd, &m_buffer[had], m_buffer.size() - had, from);
        m_buffer.resize(had + static_cast<size_t>(std::max<ssize_t>(got, 0)));
        return got > 0;
    }

    int m_fd;
    off_t m_end;
    off_t m_start; // where the buffer's first byte lies in the file
    std::string m_buffer;
    size_t m_used = 0;
    std::string m_number;
};

bool ParseRename(Fields& fields, AX_RecordedRename& rename)
{
    uint64_t size = 0, inode = 0, exists = 0, targetInode = 0, targetSize = 0, modified = 0, changed = 0;
    if (!fields.Next(rename.folder) || !fields.Next(rename.temporary) || !fields.Next(rename.target) ||
        !fields.Number(size) || !fields.Number(inode) || !fields.Number(rename.hash) || !fields.Number(exists) ||
        !fields.Number(targetInode) || !fields.Number(targetSize) || !fields.Number(modified) ||
        !fields.Number(changed))
        return false;
    if (!IsPlainFolder(rename.folder) || !IsPlainName(rename.target) || exists > 1 ||
        !AX_IsReplaceTemporaryOf(rename.temporary, rename.target))
        return false;
    rename.size = static_cast<off_t>(size);
    rename.inode = static_cast<ino_t>(inode);
    rename.before.exists = exists == 1;
    rename.before.inode = static_cast<ino_t>(targetInode);
    rename.before.size = static_cast<off_t>(targetSize);
    rename.before.modified = static_cast<int64_t>(modified);
    rename.before.changed = static_cast<int64_t>(changed);
    return true;
}

// Where a record's renames start in its file, and how many it gives.
struct RecordHead
{
    off_t size = 0;
    off_t first = 0;
    uint64_t count = 0;
};

// The head of the record open as fd when it names folder and its count
// fits its size (kMaxBytes at most); false otherwise. A record of a huge
// count or of megabytes of padding costs no more than its head.
bool ReadHead(int fd, const std::string& folder, RecordHead& head)
{
    struct stat info
    {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > AX_RenameRecord::kMaxBytes)
        return false;
    const size_t headerSize = sizeof(kHeader) - 1;
    std::string header(headerSize, '\0');
    if (::pread(fd, &header[0], headerSize, 0) != static_cast<ssize_t>(headerSize) || header != kHeader)
        return false;
    Fields fields(fd, info.st_size, static_cast<off_t>(headerSize));
    std::string named;
    if (!fields.Next(named) || named != folder || !fields.Number(head.count))
        return false;
    head.size = info.st_size;
    head.first = fields.At();
    const uint64_t rest = static_cast<uint64_t>(head.size - head.first);
    return head.count <= rest / kMinRenameBytes && rest <= head.count * kMaxRenameBytes + sizeof(kEnd);
}

// What tells a rename's target from another's: its folder and name.
uint64_t TargetKey(const AX_RecordedRename& rename)
{
    const uint64_t folder = AX_HashBytes(rename.folder.c_str(), rename.folder.size() + 1); // its end too
    return AX_HashBytes(rename.target.data(), rename.target.size(), folder);
}

// Whether the renames of the record of head, open as fd, are all right and
// the record ends after them; keys gets the key of each target, sorted.
bool CheckRenames(int fd, const RecordHead& head, std::vector<uint64_t>& keys)
{
    keys.reserve(static_cast<size_t>(head.count));
    Fields fields(fd, head.size, head.first);
    AX_RecordedRename rename;
    for (uint64_t i = 0; i < head.count; ++i)
    {
        if (!ParseRename(fields, rename))
            return false;
        keys.push_back(TargetKey(rename));
    }
    std::string end;
    if (!fields.Next(end) || end != kEnd || fields.At() != head.size)
        return false;
    std::sort(keys.begin(), keys.end());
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
    KeptBeside,
    Lost,
    Busy // a running save holds the temporary file
};

// Gives the new content a name the user sees beside its changed target,
// never over another file; false when no free name was found.
bool KeepBeside(int folder, const AX_RecordedRename& rename, std::string& kept)
{
    for (int number = 1; number < 100; ++number)
    {
        kept = rename.target + ".generated" + (number == 1 ? std::string() : "-" + std::to_string(number));
        if (::linkat(folder, rename.temporary.c_str(), folder, kept.c_str(), 0) == 0)
        {
            ::unlinkat(folder, rename.temporary.c_str(), 0);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Finishes one rename in its opened folder; kept names the new content's
// file when it went beside its target.
Step FinishOne(int folder, const AX_RecordedRename& rename, std::string& kept)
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
    uint64_t hash = 0;
    if (::fstat(file.Get(), &opened) != 0 || opened.st_ino != rename.inode || opened.st_size != rename.size ||
        !AX_HashFile(file.Get(), hash) || hash != rename.hash)
        return Step::Lost;
    if (AX_IdentityOf(folder, rename.target) != rename.before)
        return KeepBeside(folder, rename, kept) ? Step::KeptBeside : Step::Lost;
    return ::renameat(folder, rename.temporary.c_str(), folder, rename.target.c_str()) == 0 ? Step::Renamed
                                                                                            : Step::Lost;
}

void AddLost(AX_RecordOutcome& outcome, std::string target)
{
    if (outcome.lost.size() < AX_RecordOutcome::kListed)
        outcome.lost.push_back(std::move(target));
    else
        ++outcome.lostUnlisted;
}

// The folder below base that renames name, opened once for a run of
// renames in it; -1 when there is none such.
class RenameFolder
{
public:
    explicit RenameFolder(int base) : m_base(base) {}
    int Open(const std::string& relative)
    {
        if (!m_opened || relative != m_relative)
        {
            m_fd.Reset(OpenWithin(m_base, relative));
            m_relative = relative;
            m_opened = true;
        }
        return m_fd.Get();
    }

private:
    int m_base;
    bool m_opened = false;
    std::string m_relative;
    Descriptor m_fd;
};

// Finishes the renames of the checked record of head, open as fd, whose
// folder is open as base: each target once (keys are those of the record,
// sorted). False when a running save holds one of its files (the record is
// then left alone).
bool FinishAll(int base, int fd, const RecordHead& head, const std::vector<uint64_t>& keys, AX_RecordOutcome& outcome)
{
    std::set<std::string> touched;
    std::set<uint64_t> met; // of targets named more than once
    RenameFolder folders(base);
    Fields fields(fd, head.size, head.first);
    AX_RecordedRename rename;
    for (uint64_t i = 0; i < head.count && ParseRename(fields, rename); ++i)
    {
        const uint64_t key = TargetKey(rename);
        const auto same = std::equal_range(keys.begin(), keys.end(), key);
        if (same.second - same.first > 1 && !met.insert(key).second)
            continue;
        const int folder = folders.Open(rename.folder);
        std::string kept;
        const Step step = folder < 0 ? Step::Lost : FinishOne(folder, rename, kept);
        if (step == Step::Busy)
            return false;
        const std::string prefix = rename.folder.empty() ? std::string() : rename.folder + "/";
        if (step == Step::Renamed || step == Step::KeptBeside)
            touched.insert(rename.folder);
        if (step == Step::Renamed)
            ++outcome.renamed;
        else if (step == Step::KeptBeside)
            outcome.keptBeside.emplace_back(prefix + rename.target, prefix + kept);
        else if (step == Step::Lost)
            AddLost(outcome, prefix + rename.target);
    }
    for (const std::string& relative : touched)
    {
        const Descriptor folder(OpenWithin(base, relative));
        if (folder.Get() >= 0)
            ::fsync(folder.Get());
    }
    return true;
}

// The names of records (and of whatever bears a record's name) in the
// folder open as base, in byte order.
std::vector<std::string> RecordNames(int base)
{
    std::vector<std::string> names;
    const int copy = ::openat(base, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0)
        return names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(copy), &::closedir);
    if (!dir)
    {
        ::close(copy);
        return names;
    }
    while (const dirent* entry = ::readdir(dir.get()))
    {
        if (AX_RenameRecord::IsRecordName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string CanonicalOf(const std::string& folder)
{
    std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(folder.c_str(), nullptr), &std::free);
    return canonical ? std::string(canonical.get()) : folder;
}

// The outcomes of finishes that nobody told yet, by canonical folder.
std::map<std::string, AX_RecordOutcome>& Untold()
{
    static std::map<std::string, AX_RecordOutcome> untold;
    return untold;
}

void Merge(AX_RecordOutcome& into, AX_RecordOutcome&& from)
{
    into.found = into.found || from.found;
    into.damaged = into.damaged || from.damaged;
    into.renamed += from.renamed;
    for (std::string& lost : from.lost)
        AddLost(into, std::move(lost));
    into.lostUnlisted += from.lostUnlisted;
    const auto append = [](auto& to, auto& more) { to.insert(to.end(), more.begin(), more.end()); };
    append(into.keptBeside, from.keptBeside);
    append(into.left, from.left);
    into.unfinished = into.unfinished != 0 ? into.unfinished : from.unfinished;
}

// The outcome of a record that stays where it is: what it could not do goes
// with its entry, to be told once with it; what it did now is merged.
void Leave(AX_RecordOutcome& outcome, AX_LeftRecord left, AX_RecordOutcome&& record)
{
    left.damaged = record.damaged;
    left.lost = std::move(record.lost);
    left.lostUnlisted = record.lostUnlisted;
    record.damaged = false;
    record.lost.clear();
    record.lostUnlisted = 0;
    record.found = record.renamed > 0 || !record.keptBeside.empty();
    Merge(outcome, std::move(record));
    outcome.left.push_back(std::move(left));
}

std::string IdentityText(const struct stat& info)
{
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(Nanoseconds(info.st_ctim));
}

// Finishes the record name in the folder open as base, whose canonical path
// is folder; sameFolder tells that the path still names that folder.
void FinishRecord(int base, const std::string& name, const std::string& folder, bool sameFolder,
                  AX_RecordOutcome& outcome)
{
    struct stat named
    {};
    if (::fstatat(base, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return; // gone since the folder was read
    AX_LeftRecord left;
    left.name = name;
    left.identity = IdentityText(named);
    const auto leave = [&](int error) {
        left.error = error;
        outcome.left.push_back(left);
    };
    if (!S_ISREG(named.st_mode))
        return leave(S_ISLNK(named.st_mode) ? ELOOP : EISDIR); // not a record: never followed nor removed
    if (named.st_uid != ::geteuid())
        return leave(EPERM); // its user's run may still finish it
    const Descriptor record(::openat(base, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened
    {};
    // A record held locked belongs to a batch renaming right now.
    if (record.Get() < 0 || ::flock(record.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(record.Get(), &opened) != 0 ||
        opened.st_ino != named.st_ino || opened.st_dev != named.st_dev)
        return;
    AX_RecordOutcome mine;
    RecordHead head;
    std::vector<uint64_t> keys;
    if (!sameFolder || !ReadHead(record.Get(), folder, head) || !CheckRenames(record.Get(), head, keys))
        mine.damaged = true; // nothing in it can be trusted; its files stay as they are
    else if (!FinishAll(base, record.Get(), head, keys, mine))
        return Merge(outcome, std::move(mine)); // left to the running save
    mine.found = true;
    // Only this record goes, nothing put in its place since.
    struct stat current
    {};
    if (::fstatat(base, name.c_str(), &current, AT_SYMLINK_NOFOLLOW) != 0 || current.st_ino != opened.st_ino ||
        current.st_dev != opened.st_dev)
        return Merge(outcome, std::move(mine));
    if (::unlinkat(base, name.c_str(), 0) != 0)
    {
        left.error = errno;
        return Leave(outcome, std::move(left), std::move(mine));
    }
    ::fsync(base);
    Merge(outcome, std::move(mine));
}

} // namespace

bool AX_FileIdentity::operator==(const AX_FileIdentity& other) const
{
    if (exists != other.exists)
        return false;
    return !exists ||
           (inode == other.inode && size == other.size && modified == other.modified && changed == other.changed);
}

AX_FileIdentity AX_IdentityOf(int folderFd, const std::string& name)
{
    AX_FileIdentity identity;
    struct stat info
    {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return identity;
    identity.exists = true;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modified = Nanoseconds(info.st_mtim);
    identity.changed = Nanoseconds(info.st_ctim);
    return identity;
}

uint64_t AX_HashBytes(const void* data, size_t size, uint64_t hash)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

bool AX_HashFile(int fd, uint64_t& hash)
{
    hash = AX_HashBytes(nullptr, 0);
    char buffer[1 << 16];
    for (off_t at = 0;;)
    {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        hash = AX_HashBytes(buffer, static_cast<size_t>(got), hash);
        at += got;
    }
}

bool AX_RenameRecord::IsRecordName(const std::string& name)
{
    const size_t length = std::strlen(kName);
    if (name.compare(0, length, kName) != 0)
        return false;
    if (name.size() == length)
        return true; // the one name of earlier records
    if (name.size() != length + 1 + kRecordLetters || name[length] != '-')
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(length) + 1, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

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
    std::string path = folder + (folder == "/" ? "" : "/") + kName + "-" + std::string(kRecordLetters, 'X');
    const std::string text = Serialise(folder, renames);
    if (text.size() > static_cast<size_t>(kMaxBytes))
    {
        errno = EFBIG; // no finish would read it
        return false;
    }
    // Made new (never through a link, never over another file) and locked
    // before its first byte: no clean-up takes it for a crashed run's.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    int error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    for (size_t done = 0; error == 0 && done < text.size();)
    {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0)
            error = put < 0 ? errno : EIO;
        else
            done += static_cast<size_t>(put);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error != 0)
    {
        ::unlink(path.c_str());
        ::close(fd);
        errno = error;
        return false;
    }
    // A folder that cannot be synced is no failure, as for any save.
    AX_SyncFolder(folder);
    m_fd = fd;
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
    const std::vector<std::string> names = RecordNames(base.Get());
    if (names.empty())
        return outcome;
    // A record must name the folder it lies in, by the same identity.
    struct stat named
    {
    }, opened{};
    const bool sameFolder = ::stat(folder.c_str(), &named) == 0 && ::fstat(base.Get(), &opened) == 0 &&
                            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    const std::string canonicalFolder = CanonicalOf(folder);
    for (const std::string& name : names)
        FinishRecord(base.Get(), name, canonicalFolder, sameFolder, outcome);
    return outcome;
}

bool AX_RenameRecord::FinishUntold(const std::string& folder)
{
    AX_RecordOutcome outcome;
    try
    {
        outcome = Finish(folder);
    }
    catch (const std::bad_alloc&)
    {
        outcome.unfinished = ENOMEM;
    }
    catch (const std::exception&)
    {
        outcome.unfinished = EIO;
    }
    const bool finished = outcome.unfinished == 0;
    if (outcome.found || !outcome.left.empty() || !finished)
        Merge(Untold()[CanonicalOf(folder)], std::move(outcome));
    return finished;
}

AX_RecordOutcome AX_RenameRecord::TakeUntold(const std::string& folder)
{
    AX_RecordOutcome outcome;
    const auto found = Untold().find(CanonicalOf(folder));
    if (found != Untold().end())
    {
        outcome = std::move(found->second);
        Untold().erase(found);
    }
    return outcome;
}

std::vector<std::pair<std::string, AX_RecordOutcome>> AX_RenameRecord::TakeAllUntold()
{
    std::vector<std::pair<std::string, AX_RecordOutcome>> outcomes(std::make_move_iterator(Untold().begin()),
                                                                   std::make_move_iterator(Untold().end()));
    Untold().clear();
    return outcomes;
}
