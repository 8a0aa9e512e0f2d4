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

#include <map>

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
const off_t kMaxRecordBytes = off_t(64) << 20; // far above a record of thousands of files
const size_t kHeadBytes = 3 * PATH_MAX;        // the header, the folder and the count fit in it
const size_t kFieldsPerRename = 11;
// A rename's fields take at least this many bytes (an empty folder, names
// of one character, numbers of one digit, each with its NUL) and at most
// the other: the count is checked against both before anything is split.
const size_t kMinRenameBytes = 1 + 2 * 2 + 8 * 2;
const size_t kMaxRenameBytes = PATH_MAX + 2 * (NAME_MAX + 1) + 8 * 21;
// The records of the previous release: one per folder, named exactly
// kName, each rename with its temporary file's size and inode only, and
// temporary files named with six random letters and no check.
const char kEarlierHeader[] = "tessaron renames 1\n";
const size_t kEarlierMinRenameBytes = 1 + 2 * 2 + 2 * 2;
const size_t kEarlierMaxRenameBytes = PATH_MAX + 2 * (NAME_MAX + 1) + 2 * 21;
const size_t kEarlierRandomLetters = 6;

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

// The NUL-ended fields of a record's bytes, one at a time.
class Fields
{
public:
    Fields(const std::string& bytes, size_t at) : m_bytes(bytes), m_at(at) {}
    bool Next(std::string& field)
    {
        const size_t end = m_at < m_bytes.size() ? m_bytes.find('\0', m_at) : std::string::npos;
        if (end == std::string::npos)
            return false;
        field.assign(m_bytes, m_at, end - m_at);
        m_at = end + 1;
        return true;
    }
    bool Number(uint64_t& number)
    {
        std::string field;
        return Next(field) && ParseNumber(field, number);
    }
    size_t At() const { return m_at; }

private:
    const std::string& m_bytes;
    size_t m_at;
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

// Whether name is a temporary file of the previous release's saves of
// target (beside it): its prefix and six letters.
bool IsEarlierTemporaryOf(const std::string& name, const std::string& target)
{
    const std::string prefix = AX_ReplaceFilePrefix(target);
    const std::string prefixName = prefix.substr(prefix.rfind('/') + 1);
    return name.size() == prefixName.size() + kEarlierRandomLetters &&
           name.compare(0, prefixName.size(), prefixName) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefixName.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool ParseEarlierRename(Fields& fields, AX_RecordedRename& rename)
{
    uint64_t size = 0, inode = 0;
    if (!fields.Next(rename.folder) || !fields.Next(rename.temporary) || !fields.Next(rename.target) ||
        !fields.Number(size) || !fields.Number(inode))
        return false;
    if (!IsPlainFolder(rename.folder) || !IsPlainName(rename.target) ||
        !IsEarlierTemporaryOf(rename.temporary, rename.target))
        return false;
    rename.size = static_cast<off_t>(size);
    rename.inode = static_cast<ino_t>(inode);
    return true;
}

// How the renames of a record of one format read.
struct Format
{
    const char* header;
    size_t headerSize;
    bool (*parse)(Fields& fields, AX_RecordedRename& rename);
    size_t minRenameBytes;
    size_t maxRenameBytes;
    bool identities; // each new file's content hash and each target's identity before its run are recorded
};

const Format kCurrent{kHeader, sizeof(kHeader) - 1, ParseRename, kMinRenameBytes, kMaxRenameBytes, true};
const Format kEarlier{kEarlierHeader,         sizeof(kEarlierHeader) - 1, ParseEarlierRename,
                      kEarlierMinRenameBytes, kEarlierMaxRenameBytes,     false};

// What a finish checks of a record's files beyond a temporary file's size
// and inode.
struct Checks
{
    bool identities = true; // the content hash, and the target's identity before its run
    int64_t written = 0; // else: when the record was written (a target changed since was changed after the run began)
};

enum class Read
{
    NotARecord, // its head is not a record's of the format
    Damaged,
    Whole
};

bool ReadAt(int fd, std::string& bytes, size_t size)
{
    bytes.resize(size);
    size_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::pread(fd, &bytes[done], size - done, static_cast<off_t>(done));
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// The renames of the record open as fd, of format, when it is whole and
// names folder and only paths within it. Its first line tells a record from
// any other file; then its head is checked, and its whole read only when
// its size fits the count it gives: a record of a huge count or of
// megabytes of padding costs no more than its head.
Read ReadRecord(int fd, const std::string& folder, const Format& format, std::vector<AX_RecordedRename>& renames)
{
    struct stat info
    {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Read::NotARecord;
    const size_t size = static_cast<size_t>(info.st_size);
    const size_t headerSize = format.headerSize;
    std::string bytes;
    if (!ReadAt(fd, bytes, std::min(size, kHeadBytes)) || bytes.compare(0, headerSize, format.header) != 0)
        return Read::NotARecord;
    std::string named;
    uint64_t count = 0;
    Fields head(bytes, headerSize);
    if (info.st_size > kMaxRecordBytes || !head.Next(named) || named != folder || !head.Number(count))
        return Read::Damaged;
    const size_t rest = size - head.At();
    if (count > rest / format.minRenameBytes || rest > count * format.maxRenameBytes + sizeof(kEnd))
        return Read::Damaged;
    if (!ReadAt(fd, bytes, size) || bytes.back() != '\0')
        return Read::Damaged;
    Fields fields(bytes, head.At());
    renames.resize(static_cast<size_t>(count));
    for (AX_RecordedRename& rename : renames)
    {
        if (!format.parse(fields, rename))
            return Read::Damaged;
    }
    std::string end;
    return fields.Next(end) && end == kEnd && fields.At() == bytes.size() ? Read::Whole : Read::Damaged;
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

// Whether the target of rename changed since its run began. A record of the
// previous release keeps no identity of its targets: a target whose times
// are later than the record's writing changed after the run began.
bool TargetChanged(int folder, const AX_RecordedRename& rename, const Checks& checks)
{
    const AX_FileIdentity now = AX_IdentityOf(folder, rename.target);
    if (checks.identities)
        return now != rename.before;
    return now.exists && std::max(now.modified, now.changed) > checks.written;
}

// Finishes one rename in its opened folder; kept names the new content's
// file when it went beside its target.
Step FinishOne(int folder, const AX_RecordedRename& rename, const Checks& checks, std::string& kept)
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
        (checks.identities && (!AX_HashFile(file.Get(), hash) || hash != rename.hash)))
        return Step::Lost;
    if (TargetChanged(folder, rename, checks))
        return KeepBeside(folder, rename, kept) ? Step::KeptBeside : Step::Lost;
    return ::renameat(folder, rename.temporary.c_str(), folder, rename.target.c_str()) == 0 ? Step::Renamed
                                                                                            : Step::Lost;
}

// Finishes the renames of a record whose folder is open as base; false when
// a running save holds one of its files (the record is then left alone).
bool FinishAll(int base, const std::vector<AX_RecordedRename>& renames, const Checks& checks, AX_RecordOutcome& outcome)
{
    std::set<std::string> touched;
    for (const AX_RecordedRename& rename : renames)
    {
        const Descriptor folder(OpenWithin(base, rename.folder));
        std::string kept;
        const Step step = folder.Get() < 0 ? Step::Lost : FinishOne(folder.Get(), rename, checks, kept);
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
            outcome.lost.push_back(prefix + rename.target);
    }
    for (const std::string& relative : touched)
    {
        const Descriptor folder(OpenWithin(base, relative));
        if (folder.Get() >= 0)
            ::fsync(folder.Get());
    }
    return true;
}

// The names in the folder open as base of whatever is named like a record,
// and of the temporary files records are made in, each in byte order.
struct RecordNames
{
    std::vector<std::string> records;
    std::vector<std::string> temporaries;
};

RecordNames ReadRecordNames(int base)
{
    RecordNames names;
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
        if (AX_RenameRecord::IsNamedLikeRecord(entry->d_name))
            names.records.emplace_back(entry->d_name);
        else if (AX_IsReplaceTemporaryOf(entry->d_name, AX_RenameRecord::kName))
            names.temporaries.emplace_back(entry->d_name);
    }
    std::sort(names.records.begin(), names.records.end());
    std::sort(names.temporaries.begin(), names.temporaries.end());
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
    const auto append = [](auto& to, auto& more) { to.insert(to.end(), more.begin(), more.end()); };
    append(into.lost, from.lost);
    append(into.keptBeside, from.keptBeside);
    append(into.left, from.left);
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
    const auto leave = [&](int error) { outcome.left.push_back({name, IdentityText(named), error}); };
    if (!S_ISREG(named.st_mode))
        return leave(S_ISLNK(named.st_mode) ? ELOOP : EISDIR); // not a record: never followed nor removed
    const bool earlier = name == AX_RenameRecord::kName;
    if (!earlier && !AX_RenameRecord::IsRecordName(name))
        return leave(EBADMSG); // the user's file of a like name
    if (named.st_uid != ::geteuid())
        return leave(EPERM); // its user's run may still finish it
    const Descriptor record(::openat(base, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened
    {};
    // A record held locked belongs to a batch renaming right now.
    if (record.Get() < 0 || ::flock(record.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(record.Get(), &opened) != 0 ||
        opened.st_ino != named.st_ino || opened.st_dev != named.st_dev)
        return;
    if (earlier && !sameFolder)
        return; // the folder moved under us: no telling whether it is a record here
    std::vector<AX_RecordedRename> renames;
    const Read read =
        sameFolder ? ReadRecord(record.Get(), folder, earlier ? kEarlier : kCurrent, renames) : Read::Damaged;
    // A file of the earlier name is a record only when it is whole and of
    // this folder: anything else there may be the user's.
    if (read == Read::NotARecord || (earlier && read != Read::Whole))
        return leave(EBADMSG);
    Checks checks;
    checks.identities = !earlier;
    checks.written = Nanoseconds(opened.st_mtim);
    if (read == Read::Damaged)
        outcome.damaged = true; // nothing in it can be trusted; its files stay as they are
    else if (!FinishAll(base, renames, checks, outcome))
        return;
    outcome.found = true;
    // Only this record goes, nothing put in its place since.
    struct stat current
    {};
    if (::fstatat(base, name.c_str(), &current, AT_SYMLINK_NOFOLLOW) != 0 || current.st_ino != opened.st_ino ||
        current.st_dev != opened.st_dev)
        return;
    if (::unlinkat(base, name.c_str(), 0) != 0)
        return leave(errno);
    ::fsync(base);
}

// Writes text at the start of the new file fd and syncs it; 0, or the
// system's reason why not.
int WriteWhole(int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();)
    {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0)
            return put < 0 ? errno : EIO;
        done += static_cast<size_t>(put);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives the file at temporary the name path, never over another file: 0, or
// the system's reason why not (EEXIST: the name is taken). A file system
// that cannot rename so gets a second name for the file and loses the first.
int NameRecord(const std::string& temporary, const std::string& path)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::link(temporary.c_str(), path.c_str()) != 0)
        return errno;
    ::unlink(temporary.c_str());
    return 0;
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
    return name == kName || AX_IsCheckedName(name, std::string(kName) + "-");
}

bool AX_RenameRecord::IsNamedLikeRecord(const std::string& name)
{
    return name.compare(0, std::strlen(kName), kName) == 0;
}

std::string AX_RenameRecord::NewName()
{
    return AX_CheckedName(std::string(kName) + "-");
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
    const std::string slash = folder == "/" ? "" : "/";
    const std::string text = Serialise(folder, renames);
    // Made new under a temporary file's name (never through a link, never
    // over another file) and locked before its first byte; it gets a
    // record's name only once it is whole and on the disk.
    std::string temporary;
    const int fd = AX_CreateLockedTemporary(folder + slash + kName, temporary);
    if (fd < 0)
        return false;
    int error = WriteWhole(fd, text);
    std::string path;
    for (int attempt = 0; error == 0 && path.empty(); ++attempt)
    {
        path = folder + slash + NewName();
        error = NameRecord(temporary, path);
        if (error == EEXIST && attempt < 100)
        {
            path.clear();
            error = 0;
        }
    }
    if (error != 0)
    {
        ::unlink(temporary.c_str());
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
    const RecordNames names = ReadRecordNames(base.Get());
    // A run killed while it made its record left it under a temporary name.
    for (const std::string& name : names.temporaries)
        AX_RemoveIfAbandoned(folder + "/" + name);
    if (names.records.empty())
        return outcome;
    // A record must name the folder it lies in, by the same identity.
    struct stat named
    {
    }, opened{};
    const bool sameFolder = ::stat(folder.c_str(), &named) == 0 && ::fstat(base.Get(), &opened) == 0 &&
                            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    const std::string canonicalFolder = CanonicalOf(folder);
    for (const std::string& name : names.records)
        FinishRecord(base.Get(), name, canonicalFolder, sameFolder, outcome);
    return outcome;
}

void AX_RenameRecord::FinishUntold(const std::string& folder)
{
    AX_RecordOutcome outcome = Finish(folder);
    if (outcome.found || !outcome.left.empty())
        Merge(Untold()[CanonicalOf(folder)], std::move(outcome));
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
