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
// The records of the previous release: one per folder, named exactly
// kName, each rename with its temporary file's size and inode only, and
// temporary files named with six random letters and no check (23 letters
// for a target of one).
const char kEarlierHeader[] = "tessaron renames 1\n";
const size_t kEarlierMinRenameBytes = 1 + 24 + 2 + 2 * 2;
const size_t kEarlierMaxRenameBytes = PATH_MAX + 2 * (NAME_MAX + 1) + 2 * 21;
const size_t kEarlierRandomLetters = 6;
// The records of the releases between that one and this: this release's
// format, named kName, a dash and six letters (of mkostemp), unchecked.
const size_t kSixLetters = 6;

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
    NotARecord, // its first line is not a record's of the format
    BadHead,    // a record's first line, but not the folder or a count its size holds
    Damaged,    // a whole head, but not whole renames within the folder
    Whole
};

// Where a record's renames start in its file, how many it gives, and how
// they read.
struct RecordHead
{
    off_t size = 0;
    off_t first = 0;
    uint64_t count = 0;
    const Format* format = nullptr;
};

// The head of the record open as fd, of format. Its first line tells a
// record from any other file (NotARecord); then it must name folder and give
// a count that fits its size (kMaxBytes at most), else it is BadHead. A
// record of a huge count or of megabytes of padding costs no more than its
// head.
Read ReadHead(int fd, const std::string& folder, const Format& format, RecordHead& head)
{
    struct stat info
    {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Read::NotARecord;
    std::string header(format.headerSize, '\0');
    if (::pread(fd, &header[0], format.headerSize, 0) != static_cast<ssize_t>(format.headerSize) ||
        header != format.header)
        return Read::NotARecord;
    if (info.st_size > AX_RenameRecord::kMaxBytes)
        return Read::BadHead;
    Fields fields(fd, info.st_size, static_cast<off_t>(format.headerSize));
    std::string named;
    if (!fields.Next(named) || named != folder || !fields.Number(head.count))
        return Read::BadHead;
    head.size = info.st_size;
    head.first = fields.At();
    head.format = &format;
    const uint64_t rest = static_cast<uint64_t>(head.size - head.first);
    return head.count <= rest / format.minRenameBytes && rest <= head.count * format.maxRenameBytes + sizeof(kEnd)
               ? Read::Whole
               : Read::BadHead;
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
        if (!head.format->parse(fields, rename))
            return false;
        keys.push_back(TargetKey(rename));
    }
    std::string end;
    if (!fields.Next(end) || end != kEnd || fields.At() != head.size)
        return false;
    std::sort(keys.begin(), keys.end());
    return true;
}

// Whether the record open as fd, of format, is one (NotARecord when not),
// whole, names folder and only paths within it; head and keys are then
// those CheckRenames gives.
Read ReadRecord(int fd, const std::string& folder, const Format& format, RecordHead& head, std::vector<uint64_t>& keys)
{
    const Read read = ReadHead(fd, folder, format, head);
    if (read != Read::Whole)
        return read;
    return CheckRenames(fd, head, keys) ? Read::Whole : Read::Damaged;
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
    Lost,    // the target keeps what it was before its run
    Changed, // the target, changed since its run began, was left as it is
    Busy     // a running save holds the temporary file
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

// Whether the target of rename holds its new content: it is the run's file
// (renamed before the run ended), or a regular file of the new content's
// size and hash where the record keeps them.
bool HoldsNewContent(int folder, const AX_RecordedRename& rename, const Checks& checks)
{
    struct stat info
    {};
    if (::fstatat(folder, rename.target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_ino == rename.inode)
        return true;
    if (!checks.identities || info.st_size != rename.size)
        return false;
    const Descriptor file(::openat(folder, rename.target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    uint64_t hash = 0;
    return file.Get() >= 0 && AX_HashFile(file.Get(), hash) && hash == rename.hash;
}

// Finishes one rename in its opened folder as FinishOne does, but takes
// every target it leaves for one that keeps what it was (Lost).
Step TryOne(int folder, const AX_RecordedRename& rename, const Checks& checks, std::string& kept)
{
    struct stat info
    {};
    if (::fstatat(folder, rename.temporary.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return HoldsNewContent(folder, rename, checks) ? Step::AlreadyDone : Step::Lost;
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

// Finishes one rename in its opened folder; kept names the new content's
// file when it went beside its target. A target left as it is keeps what
// it was only when it did not change since its run began; one that did
// (most often saved by the user after its rename, the new content then
// gone) may hold anything, and is told as changed, no more.
Step FinishOne(int folder, const AX_RecordedRename& rename, const Checks& checks, std::string& kept)
{
    const Step step = TryOne(folder, rename, checks, kept);
    return step == Step::Lost && TargetChanged(folder, rename, checks) ? Step::Changed : step;
}

// Names target in a list of an outcome (kListed at most), else counts it.
void AddListed(std::vector<std::string>& list, size_t& unlisted, std::string target)
{
    if (list.size() < AX_RecordOutcome::kListed)
        list.push_back(std::move(target));
    else
        ++unlisted;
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
bool FinishAll(int base, int fd, const RecordHead& head, const std::vector<uint64_t>& keys, const Checks& checks,
               AX_RecordOutcome& outcome)
{
    std::set<std::string> touched;
    std::set<uint64_t> met; // of targets named more than once
    RenameFolder folders(base);
    Fields fields(fd, head.size, head.first);
    AX_RecordedRename rename;
    for (uint64_t i = 0; i < head.count && head.format->parse(fields, rename); ++i)
    {
        const uint64_t key = TargetKey(rename);
        const auto same = std::equal_range(keys.begin(), keys.end(), key);
        if (same.second - same.first > 1 && !met.insert(key).second)
            continue;
        const int folder = folders.Open(rename.folder);
        std::string kept;
        const Step step = folder < 0 ? Step::Lost : FinishOne(folder, rename, checks, kept);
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
            AddListed(outcome.lost, outcome.lostUnlisted, prefix + rename.target);
        else if (step == Step::Changed)
            AddListed(outcome.changed, outcome.changedUnlisted, prefix + rename.target);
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
    for (std::string& lost : from.lost)
        AddListed(into.lost, into.lostUnlisted, std::move(lost));
    into.lostUnlisted += from.lostUnlisted;
    for (std::string& changed : from.changed)
        AddListed(into.changed, into.changedUnlisted, std::move(changed));
    into.changedUnlisted += from.changedUnlisted;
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
    left.changed = std::move(record.changed);
    left.changedUnlisted = record.changedUnlisted;
    record.damaged = false;
    record.lost.clear();
    record.lostUnlisted = 0;
    record.changed.clear();
    record.changedUnlisted = 0;
    record.found = record.renamed > 0 || !record.keptBeside.empty();
    Merge(outcome, std::move(record));
    outcome.left.push_back(std::move(left));
}

std::string IdentityText(const struct stat& info)
{
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(Nanoseconds(info.st_ctim));
}

// What the name of an entry named like a record says it is: a record of
// this release's name (Checked), or of a name that the user may have given
// a file of theirs too: the previous release's (Earlier: kName alone,
// format 1) or the six letters that records had before their names were
// checked (SixLetters: this release's format, ".tessaron-renames-backup"
// too); None for any other name, the user's.
enum class Kind
{
    None,
    Checked,
    SixLetters,
    Earlier
};

Kind KindOf(const std::string& name)
{
    if (name == AX_RenameRecord::kName)
        return Kind::Earlier;
    if (AX_RenameRecord::IsRecordName(name))
        return Kind::Checked;
    const size_t length = std::strlen(AX_RenameRecord::kName);
    const bool sixLetters = name.size() == length + 1 + kSixLetters && name[length] == '-' &&
                            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(length) + 1, name.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    return sixLetters ? Kind::SixLetters : Kind::None;
}

// Whether an entry of kind, read so, is a record: of a checked name, any of
// a record's first line; of six letters, one whose head is whole and names
// its folder (its renames may still be damaged: it was a run's, and what it
// left is told); of the earlier name, only a whole record of its folder.
// Anything else there may be the user's.
bool IsTakenForRecord(Kind kind, Read read)
{
    switch (kind)
    {
    case Kind::Checked: return read != Read::NotARecord;
    case Kind::SixLetters: return read == Read::Damaged || read == Read::Whole;
    case Kind::Earlier: return read == Read::Whole;
    case Kind::None: break;
    }
    return false;
}

// Leaves another user's entry left.name of kind, which that user's run may
// still finish, in the folder open as base (as Finish reads it: folder,
// sameFolder), found as named; tells only what is known of it: whether it
// reads as a record as one of this user's would (it is neither locked nor
// changed), or why it could not be read.
void LeaveOthers(int base, const struct stat& named, Kind kind, const std::string& folder, bool sameFolder,
                 AX_LeftRecord left, AX_RecordOutcome& outcome)
{
    const Descriptor file(::openat(base, left.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
    {
        if (errno == ENOENT || errno == ELOOP)
            return; // gone, or made a link, since the folder was read: the next finish tells what is there
        left.error = errno;
        left.unreadable = true;
        outcome.left.push_back(std::move(left));
        return;
    }
    struct stat opened
    {};
    if (!sameFolder || ::fstat(file.Get(), &opened) != 0 || opened.st_ino != named.st_ino ||
        opened.st_dev != named.st_dev)
        return; // replaced since, or the folder moved under us: no telling what it is here
    RecordHead head;
    std::vector<uint64_t> keys;
    const Read read = ReadRecord(file.Get(), folder, kind == Kind::Earlier ? kEarlier : kCurrent, head, keys);
    left.others = IsTakenForRecord(kind, read);
    left.error = left.others ? EPERM : EBADMSG;
    outcome.left.push_back(std::move(left));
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
    const Kind kind = KindOf(name);
    if (kind == Kind::None)
        return leave(EBADMSG); // the user's file of a like name
    if (named.st_uid != ::geteuid())
        return LeaveOthers(base, named, kind, folder, sameFolder, std::move(left), outcome);
    const Descriptor record(::openat(base, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened
    {};
    // A record held locked belongs to a batch renaming right now.
    if (record.Get() < 0 || ::flock(record.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(record.Get(), &opened) != 0 ||
        opened.st_ino != named.st_ino || opened.st_dev != named.st_dev)
        return;
    if (kind != Kind::Checked && !sameFolder)
        return; // the folder moved under us: no telling whether it is a record here
    AX_RecordOutcome mine;
    RecordHead head;
    std::vector<uint64_t> keys;
    const bool earlier = kind == Kind::Earlier;
    const Read read =
        sameFolder ? ReadRecord(record.Get(), folder, earlier ? kEarlier : kCurrent, head, keys) : Read::Damaged;
    if (!IsTakenForRecord(kind, read))
        return leave(EBADMSG);
    Checks checks;
    checks.identities = !earlier;
    checks.written = Nanoseconds(opened.st_mtim);
    if (read != Read::Whole)
        mine.damaged = true; // nothing in it can be trusted; its files stay as they are
    else if (!FinishAll(base, record.Get(), head, keys, checks, mine))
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
    if (text.size() > static_cast<size_t>(kMaxBytes))
    {
        errno = EFBIG; // no finish would read it
        return false;
    }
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
