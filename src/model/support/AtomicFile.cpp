// The one routine that replaces a file atomically: temporary file beside the real target, then rename.
#include "model/support/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char* const kSaveMarker = ".tessaron-save-";
// A temporary file's name ends in random letters and a check of them and of
// the rest of its name: a file the user named like one (".a.h.tessaron-save-
// mine") is never taken for a leftover of ours.
const size_t kRandomLetters = 8;
const size_t kCheckLetters = 4;
const size_t kRandomPart = kRandomLetters + kCheckLetters;
// The first random letters of a temporary file's name are those of its
// batch (its run's letters), the same for all its files: they name the run's
// file, ".tessaron-run-" with the run's letters and their check, which the
// batch holds locked in each folder where files of its wait closed.
const size_t kRunLetters = 5;
const char* const kRunFilePrefix = ".tessaron-run-";
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const size_t kLetterCount = sizeof(kLetters) - 1;
const size_t kMaxNameInPrefix = 200; // keeps the temporary name under NAME_MAX
const int kMaxLinks = 40;            // as the kernel's own limit on link chains

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text of a symbolic link; empty when it cannot be read.
std::string ReadLink(const std::string& path)
{
    std::vector<char> buffer(256);
    for (;;)
    {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

// The check letters of count random letters after a name's prefix.
std::string CheckLetters(const std::string& prefixName, const char* random, size_t count = kRandomLetters)
{
    uint64_t hash = AX_HashBytes(random, count, AX_HashBytes(prefixName.data(), prefixName.size()));
    std::string check;
    for (size_t i = 0; i < kCheckLetters; ++i, hash /= kLetterCount)
        check.push_back(kLetters[hash % kLetterCount]);
    return check;
}

// Whether entry is prefixName followed by count letters and their check.
bool IsCheckedName(const std::string& entry, const std::string& prefixName, size_t count)
{
    if (entry.size() != prefixName.size() + count + kCheckLetters ||
        entry.compare(0, prefixName.size(), prefixName) != 0)
        return false;
    for (size_t i = prefixName.size(); i < entry.size(); ++i)
    {
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    }
    const char* random = entry.c_str() + prefixName.size();
    return entry.compare(prefixName.size() + count, kCheckLetters, CheckLetters(prefixName, random, count)) == 0;
}

bool IsLeftoverName(const std::string& entry, const std::string& prefixName)
{
    return IsCheckedName(entry, prefixName, kRandomLetters);
}

bool IsRunFileName(const std::string& entry)
{
    return IsCheckedName(entry, kRunFilePrefix, kRunLetters);
}

// The name of the run file of a batch with these run letters.
std::string RunFileName(const std::string& run)
{
    return kRunFilePrefix + run + CheckLetters(kRunFilePrefix, run.c_str(), run.size());
}

// Random letters, as random may draw them.
template <typename Random>
std::string RandomLetters(size_t count, Random& random)
{
    std::string letters;
    for (size_t i = 0; i < count; ++i)
        letters.push_back(kLetters[random() % kLetterCount]);
    return letters;
}

// A run's letters are drawn from the system, each time afresh: a process
// forked from another must not draw the same as its parent.
std::string RunLetters()
{
    std::random_device device;
    return RandomLetters(kRunLetters, device);
}

// A new temporary file's name: the run's letters (none outside a batch),
// random ones and their check after prefix.
std::string TemporaryName(const std::string& prefix, const std::string& run)
{
    static std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), static_cast<unsigned>(::getpid())};
        return std::mt19937_64(seed);
    }();
    const std::string letters = run + RandomLetters(kRandomLetters - run.size(), random);
    const size_t slash = prefix.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return prefix + letters + CheckLetters(prefix.substr(start), letters.c_str());
}

// Whether a running batch may hold the run file named by the run letters
// of the temporary file name in folder: one that cannot be looked at (of
// another user) counts as held.
bool IsHeldByItsRun(const std::string& folder, const std::string& name)
{
    const std::string run = name.substr(name.size() - kRandomPart, kRunLetters);
    const int fd = ::open((folder + "/" + RunFileName(run)).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    struct stat info
    {};
    const bool held =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Removes a temporary file or run file in folder whose batch ended without
// cleaning up (killed): a running batch holds a lock on each file it keeps
// open, and on its run file for the temporary files that wait closed, so
// only files that neither holds go.
void RemoveIfAbandoned(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened
    {
    }, named{};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        (IsRunFileName(name) || !IsHeldByItsRun(folder, name)) && ::lstat(path.c_str(), &named) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        ::unlink(path.c_str());
    ::close(fd);
}

// The names in folder that may be temporary files of saves; empty when it
// cannot be read.
std::vector<std::string> ListLeftoverNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get()))
    {
        if (entry->d_name[0] == '.' && (std::strstr(entry->d_name, kSaveMarker) || IsRunFileName(entry->d_name) ||
                                        AX_RenameRecord::IsNamedLikeRecord(entry->d_name)))
            names.emplace_back(entry->d_name);
    }
    return names;
}

// Makes and locks a new file named as nameOf gives each attempt; -1 when
// none can be made. A file that a concurrent cleaner locked or removed
// before our lock is given up, and one whose lock is refused otherwise (a
// file system without locks) is removed: nothing of ours stays behind.
int CreateLockedFile(const std::function<std::string()>& nameOf, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        name = nameOf();
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        struct stat info
        {};
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int error = locked ? 0 : errno;
        if (locked && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        struct stat named
        {};
        if (::fstat(fd, &info) == 0 && ::lstat(name.c_str(), &named) == 0 && named.st_ino == info.st_ino &&
            named.st_dev == info.st_dev)
            ::unlink(name.c_str());
        ::close(fd);
        if (!locked && error != EWOULDBLOCK)
        {
            errno = error;
            return -1; // it would be refused again
        }
    }
    errno = EEXIST;
    return -1;
}

// The old file's mode, owner and group; a new file gets 0666 less the umask.
bool CopyModeAndOwner(int fd, const std::string& target)
{
    struct stat info
    {};
    if (::stat(target.c_str(), &info) != 0)
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // Only a privileged process may give the file away; otherwise it keeps
    // ours. The owner goes first: changing it may clear set-id mode bits.
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0)
    {
        // Neither may be changed: the file keeps our owner and group.
    }
    return ::fchmod(fd, info.st_mode & 07777) == 0;
}

// Writes through a second descriptor, so closing the stream keeps the lock.
// The content is handed to the system, not yet synced.
bool WriteAndFlush(int fd, const AX_FileWriter& write)
{
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    FILE* file = ::fdopen(copy, "wb");
    if (!file)
    {
        ::close(copy);
        return false;
    }
    const bool written = write(file) && std::fflush(file) == 0;
    return std::fclose(file) == 0 && written;
}

} // namespace

// Callers take a folder that cannot be synced as no failure of the save.
bool AX_SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool AX_IsReplaceTemporaryOf(const std::string& name, const std::string& targetName)
{
    return IsLeftoverName(name, NameOf(AX_ReplaceFilePrefix(targetName)));
}

std::string AX_CheckedName(const std::string& prefixName)
{
    return TemporaryName(prefixName, std::string());
}

bool AX_IsCheckedName(const std::string& name, const std::string& prefixName)
{
    return IsLeftoverName(name, prefixName);
}

int AX_CreateLockedTemporary(const std::string& target, std::string& path)
{
    const std::string prefix = AX_ReplaceFilePrefix(target);
    return CreateLockedFile([&prefix] { return TemporaryName(prefix, std::string()); }, path);
}

void AX_RemoveIfAbandoned(const std::string& path)
{
    RemoveIfAbandoned(FolderOf(path), NameOf(path));
}

// A dangling link's target is created by the save.
std::string AX_ReplacedTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < kMaxLinks; ++hops)
    {
        struct stat info
        {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        const std::string target = ReadLink(current);
        if (target.empty())
            return current;
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    return current; // a loop: the rename below fails like any other
}

std::string AX_ReplaceFilePrefix(const std::string& target)
{
    std::string name = NameOf(target);
    if (name.size() > kMaxNameInPrefix)
    {
        size_t cut = kMaxNameInPrefix;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 character
        name.resize(cut);
    }
    return FolderOf(target) + "/." + name + kSaveMarker;
}

bool AX_ReplaceFile(const wxString& path, const AX_FileWriter& write)
{
    AX_ReplaceBatch batch;
    return batch.Add(path, write) && batch.Commit();
}

AX_ReplaceBatch::~AX_ReplaceBatch()
{
    DiscardAll();
}

const std::vector<std::string>& AX_ReplaceBatch::FolderLeftovers(const std::string& folder)
{
    auto found = m_leftovers.find(folder);
    if (found != m_leftovers.end())
        return found->second;
    std::vector<std::string> names = ListLeftoverNames(folder);
    // The temporary files a record names are the new contents of a crashed
    // run, not leftovers: its renames are finished first (and what only
    // looks like a record, or a record's own temporary file, is seen to). A
    // finish that failed part way leaves them all, for a later one.
    const auto recordLike = [](const std::string& name) {
        return AX_RenameRecord::IsNamedLikeRecord(name) || AX_IsReplaceTemporaryOf(name, AX_RenameRecord::kName);
    };
    if (std::any_of(names.begin(), names.end(), recordLike))
        names = AX_RenameRecord::FinishUntold(folder) ? ListLeftoverNames(folder) : std::vector<std::string>();
    // The run files of killed batches go first: their waiting files are then
    // leftovers like any other.
    for (const std::string& name : names)
    {
        if (IsRunFileName(name))
            RemoveIfAbandoned(folder, name);
    }
    return m_leftovers.emplace(folder, std::move(names)).first->second;
}

// Keeps errno: callers tell the user why the save failed.
void AX_ReplaceBatch::Discard(Pending& pending)
{
    const int error = errno;
    ::unlink(pending.temporary.c_str());
    if (pending.fd >= 0)
    {
        ::close(pending.fd); // drops the lock only now: a cleaner never sees our file unlocked
        pending.fd = -1;
        --m_open;
    }
    errno = error;
}

void AX_ReplaceBatch::DiscardAll()
{
    for (Pending& pending : m_pending)
        Discard(pending);
    m_pending.clear();
    ReleaseFolders();
}

bool AX_ReplaceBatch::HoldFolder(const std::string& folder)
{
    const auto known = m_held.find(folder);
    if (known != m_held.end())
        return known->second;
    bool& held = m_held[folder];
    const std::string path = folder + "/" + RunFileName(m_run);
    struct stat info
    {};
    if (::stat(folder.c_str(), &info) != 0)
        return held = false;
    // A link to the run file of the same file system appears already locked.
    for (const RunFile& file : m_runFiles)
    {
        if (file.device != info.st_dev)
            continue;
        const std::string opened = "/proc/self/fd/" + std::to_string(file.fd);
        if (::linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return held = true;
        if (errno == EEXIST) // ours (the folder named otherwise before), or its files keep their descriptors
            return held = IsRunFile(path);
    }
    std::string name;
    const int fd = CreateLockedFile([&path] { return path; }, name);
    if (fd >= 0 && ::fstat(fd, &info) == 0)
    {
        m_runFiles.push_back(RunFile{info.st_dev, info.st_ino, fd});
        return held = true;
    }
    if (fd >= 0)
        ::close(fd); // left unlocked: a later clean-up removes it
    return held = false;
}

bool AX_ReplaceBatch::IsRunFile(const std::string& path) const
{
    struct stat info
    {};
    return ::lstat(path.c_str(), &info) == 0 &&
           std::any_of(m_runFiles.begin(), m_runFiles.end(), [&info](const RunFile& file) {
               return file.device == info.st_dev && file.inode == info.st_ino;
           });
}

void AX_ReplaceBatch::ReleaseFolders()
{
    const int error = errno;
    for (const auto& [folder, held] : m_held)
    {
        const std::string path = folder + "/" + RunFileName(m_run);
        if (held && IsRunFile(path))
            ::unlink(path.c_str());
    }
    for (const RunFile& file : m_runFiles)
        ::close(file.fd);
    m_runFiles.clear();
    m_held.clear();
    errno = error;
}

bool AX_ReplaceBatch::IsPending(const wxString& path) const
{
    return Find(AX_ReplacedTarget(std::string(path.utf8_str()))) != nullptr;
}

std::string AX_ReplaceBatch::PendingFile(const wxString& path) const
{
    const Pending* pending = Find(AX_ReplacedTarget(std::string(path.utf8_str())));
    return pending ? pending->temporary : std::string();
}

const AX_ReplaceBatch::Pending* AX_ReplaceBatch::Find(const std::string& target) const
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&target](const Pending& pending) { return pending.target == target; });
    return found == m_pending.end() ? nullptr : &*found;
}

bool AX_ReplaceBatch::Add(const wxString& path, const AX_FileWriter& write)
{
    Pending pending;
    pending.path = path;
    pending.target = AX_ReplacedTarget(std::string(path.utf8_str()));
    const std::string prefix = AX_ReplaceFilePrefix(pending.target);
    const std::string prefixName = NameOf(prefix);
    const std::string folder = FolderOf(prefix);
    // The folder's names were read before this batch made any file there:
    // its own waiting files are never taken for leftovers.
    for (const std::string& name : FolderLeftovers(folder))
    {
        if (IsLeftoverName(name, prefixName))
            RemoveIfAbandoned(folder, name);
    }
    if (m_run.empty())
        m_run = RunLetters();
    pending.fd = CreateLockedFile([this, &prefix] { return TemporaryName(prefix, m_run); }, pending.temporary);
    if (pending.fd < 0)
        return false;
    ++m_open;
    struct stat info
    {};
    if (::fstat(pending.fd, &info) != 0 || !CopyModeAndOwner(pending.fd, pending.target) ||
        !WriteAndFlush(pending.fd, write))
    {
        Discard(pending);
        return false;
    }
    pending.device = info.st_dev;
    pending.inode = info.st_ino;
    pending.before = AX_IdentityOf(AT_FDCWD, pending.target);
    // A batch of more files records their hashes: each is taken while its
    // file is open and its bytes fresh (the first one's once a second comes).
    if (!m_pending.empty() && (!Hash(pending) || (!m_pending.front().hashed && !Hash(m_pending.front()))))
    {
        Discard(pending);
        return false;
    }
    // A file past the first kMaxOpen waits closed once its folder holds the
    // run file (locked before the file's own lock goes).
    if (m_open > kMaxOpen && HoldFolder(folder))
    {
        ::close(pending.fd);
        pending.fd = -1;
        --m_open;
    }
    // A new content of a waiting target takes the old one's place.
    auto same = std::find_if(m_pending.begin(), m_pending.end(),
                             [&pending](const Pending& other) { return other.target == pending.target; });
    if (same != m_pending.end())
    {
        pending.before = same->before; // what the target was before the run
        Discard(*same);
        *same = std::move(pending);
    }
    else
        m_pending.push_back(std::move(pending));
    return true;
}

int AX_ReplaceBatch::DescriptorOf(const Pending& pending, bool* reopened)
{
    *reopened = false;
    if (pending.fd >= 0)
        return pending.fd;
    const int fd = ::open(pending.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info
    {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_dev == pending.device && info.st_ino == pending.inode)
    {
        *reopened = true;
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// One file is synced alone; more share one sync of each file system they
// are on, and a file system that reports a failure has its files synced one
// by one, so that the box can name a file that really failed. A waiting file
// that was closed is opened again (and must still be ours).
std::vector<bool> AX_ReplaceBatch::SyncPending(int& error) const
{
    std::vector<bool> synced(m_pending.size(), false);
    std::map<dev_t, bool> devices; // file system -> whole sync succeeded
    for (size_t i = 0; i < m_pending.size(); ++i)
    {
        bool reopened = false;
        const int fd = DescriptorOf(m_pending[i], &reopened);
        if (fd < 0)
        {
            error = error != 0 ? error : ENOENT;
            continue;
        }
        if (m_pending.size() == 1)
            synced[i] = ::fsync(fd) == 0;
        else
        {
            auto device = devices.find(m_pending[i].device);
            if (device == devices.end())
                device = devices.emplace(m_pending[i].device, ::syncfs(fd) == 0).first;
            synced[i] = device->second || ::fsync(fd) == 0;
        }
        if (!synced[i] && error == 0)
            error = errno;
        if (reopened)
            ::close(fd);
    }
    return synced;
}

void AX_ReplaceBatch::Fail(const wxString& path, int error)
{
    if (m_failed.empty())
        m_failedError = error;
    m_failed.push_back(path);
}

void AX_ReplaceBatch::SetRecordFolder(const std::string& folder)
{
    m_recordFolder.clear();
    if (folder.empty())
        return;
    std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(folder.c_str(), nullptr), &std::free);
    if (canonical)
        m_recordFolder = canonical.get();
}

std::pair<std::string, std::string> AX_ReplaceBatch::RecordPlaceOf(const std::string& target)
{
    const std::string folder = FolderOf(target);
    auto found = m_canonical.find(folder);
    if (found == m_canonical.end())
    {
        std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(folder.c_str(), nullptr), &std::free);
        found = m_canonical.emplace(folder, canonical ? std::string(canonical.get()) : std::string()).first;
    }
    // A canonical path has no link on the way, as the record needs.
    const std::string& real = found->second;
    const std::string& root = m_recordFolder;
    if (!root.empty() && real == root)
        return {root, std::string()};
    const std::string prefix = root == "/" ? root : root + "/";
    if (!root.empty() && real.compare(0, prefix.size(), prefix) == 0)
        return {root, real.substr(prefix.size())};
    return {real, std::string()};
}

bool AX_ReplaceBatch::Hash(Pending& pending)
{
    bool reopened = false;
    const int fd = DescriptorOf(pending, &reopened);
    struct stat info
    {};
    pending.hashed = fd >= 0 && ::fstat(fd, &info) == 0 && AX_HashFile(fd, pending.hash);
    const int error = pending.hashed ? 0 : (fd < 0 ? ENOENT : errno);
    pending.size = info.st_size;
    if (reopened)
        ::close(fd);
    errno = error;
    return pending.hashed;
}

bool AX_ReplaceBatch::Describe(Pending& pending, AX_RecordedRename& rename)
{
    if (!pending.hashed && !Hash(pending))
        return false;
    rename.size = pending.size;
    rename.inode = pending.inode;
    rename.hash = pending.hash;
    rename.before = pending.before;
    return true;
}

bool AX_ReplaceBatch::WriteRecords(std::vector<AX_RenameRecord>& records, std::string& failed)
{
    std::map<std::string, std::vector<AX_RecordedRename>> renames; // record folder -> its renames
    for (Pending& pending : m_pending)
    {
        auto [folder, relative] = RecordPlaceOf(pending.target);
        if (folder.empty())
            continue; // its folder is gone: the rename fails, with nothing to finish
        AX_RecordedRename rename;
        rename.folder = relative;
        rename.temporary = NameOf(pending.temporary);
        rename.target = NameOf(pending.target);
        if (!Describe(pending, rename))
        {
            failed = pending.temporary;
            return false;
        }
        renames[folder].push_back(std::move(rename));
    }
    for (const auto& [folder, list] : renames)
    {
        records.emplace_back();
        if (!records.back().Write(folder, list))
        {
            const int error = errno;
            failed = folder + (folder == "/" ? "" : "/") + AX_RenameRecord::kName;
            for (AX_RenameRecord& record : records)
                record.Remove();
            errno = error;
            return false;
        }
    }
    return true;
}

bool AX_ReplaceBatch::Commit()
{
    int error = 0;
    const std::vector<bool> synced = SyncPending(error);
    std::vector<AX_RenameRecord> records;
    std::string failedRecord;
    const bool allSynced = std::find(synced.begin(), synced.end(), false) == synced.end();
    // One rename is atomic by itself; more need their record first.
    const bool recorded = !allSynced || m_pending.size() < 2 || WriteRecords(records, failedRecord);
    if (!recorded)
        Fail(wxString::FromUTF8(failedRecord), errno);
    if (!allSynced || !recorded)
    {
        for (size_t i = 0; i < m_pending.size(); ++i)
        {
            if (!synced[i])
                Fail(m_pending[i].path, error);
        }
        DiscardAll();
        return false;
    }
    std::set<std::string> folders;
    for (size_t i = 0; i < m_pending.size(); ++i)
    {
        if (m_watcher)
            m_watcher(i);
        Pending& pending = m_pending[i];
        if (std::rename(pending.temporary.c_str(), pending.target.c_str()) == 0)
        {
            if (pending.fd >= 0)
            {
                ::close(pending.fd);
                pending.fd = -1;
                --m_open;
            }
            folders.insert(FolderOf(pending.target));
        }
        else
        {
            Fail(pending.path, errno);
            Discard(pending);
        }
    }
    m_pending.clear();
    // A folder that cannot be synced is no failure: the renames are done.
    // The records go only once the renames are on disk.
    for (const std::string& folder : folders)
        AX_SyncFolder(folder);
    for (AX_RenameRecord& record : records)
        record.Remove();
    ReleaseFolders();
    return m_failed.empty();
}
