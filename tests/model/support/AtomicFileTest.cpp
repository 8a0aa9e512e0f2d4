// Atomic file replacement: through symbolic links, keeping mode and owner, clean failures, and the temporary files of
// killed saves.
#include "model/support/AtomicFile.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/settings/ConfigHandler.h"
#include "support/KilledBatch.h"
#include "support/MemoryLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// A database of one clause with a long text: its file is a few kilobytes.
wxExprDatabase& Sample()
{
    static wxExprDatabase database;
    if (database.GetCount() == 0)
    {
        auto clause = std::make_unique<wxExpr>(wxString("diagram"));
        clause->AddAttributeValueString("text", wxString('x', 20000));
        database.Append(std::move(clause));
    }
    return database;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info
    {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

bool IsLink(const std::string& path)
{
    struct stat info
    {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The names in a folder.
std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(AtomicFile, SavingThroughLinksReplacesTheTargetAndKeepsItsMode)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.File("links").c_str(), 0777), 0);
    const std::string real = dir.File("real/d.tsc");
    ASSERT_TRUE(WriteFileBytes(real, "old"));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // A chain: an absolute link to a relative link in another folder.
    const std::string relative = dir.File("links/rel.tsc"), absolute = dir.File("abs.tsc");
    ASSERT_EQ(::symlink("../real/d.tsc", relative.c_str()), 0);
    ASSERT_EQ(::symlink(relative.c_str(), absolute.c_str()), 0);

    ASSERT_TRUE(Sample().WriteAtomically(absolute));
    EXPECT_TRUE(IsLink(absolute));
    EXPECT_TRUE(IsLink(relative));
    EXPECT_EQ(ReadFileBytes(real), Sample().WriteToString());
    EXPECT_EQ(ModeOf(real), 0640u);
    // The temporary file was made beside the target and is gone.
    EXPECT_EQ(Entries(dir.File("real")), std::set<std::string>{"d.tsc"});
    EXPECT_EQ(Entries(dir.File("links")), std::set<std::string>{"rel.tsc"});

    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_TRUE(Sample().WriteAtomically(real));
    EXPECT_EQ(ModeOf(real), 0600u);

    // A new file gets 0666 less the umask; a dangling link gets its target made.
    const mode_t mask = ::umask(027);
    const std::string fresh = dir.File("fresh.tsc"), dangling = dir.File("dangling.tsc");
    ASSERT_EQ(::symlink("real/made.tsc", dangling.c_str()), 0);
    EXPECT_TRUE(Sample().WriteAtomically(fresh));
    EXPECT_TRUE(Sample().WriteAtomically(dangling));
    ::umask(mask);
    EXPECT_EQ(ModeOf(fresh), 0640u);
    EXPECT_TRUE(IsLink(dangling));
    EXPECT_EQ(ReadFileBytes(dir.File("real/made.tsc")), Sample().WriteToString());
}

TEST(AtomicFile, OwnerAndGroupAreKeptWhereTheProcessMay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file away";
    TempDir dir;
    const std::string path = dir.File("d.tsc");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    ASSERT_TRUE(Sample().WriteAtomically(path));
    struct stat info
    {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 5678u);
}

TEST(AtomicFile, FailedSavesKeepTheOldBytesAndLeaveNothing)
{
    TempDir dir;
    const std::string path = dir.File("d.tsc");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    EXPECT_FALSE(AX_ReplaceFile(path, [](FILE* file) {
        std::fputs("half", file);
        return false;
    }));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"d.tsc"});
    // A link into a folder where no temporary file can be made.
    const std::string link = dir.File("link.tsc");
    ASSERT_EQ(::symlink("no/such/folder/d.tsc", link.c_str()), 0);
    EXPECT_FALSE(Sample().WriteAtomically(link));
    EXPECT_TRUE(IsLink(link));
}

// A save killed part way leaves a temporary file that says what it is; the
// next save of the same file removes it, but not another file's, nor one a
// running save still holds.
TEST(AtomicFile, LeftoversOfKilledSavesAreRemovedByTheNextSave)
{
    TempDir dir;
    const std::string path = dir.File("d.tsc");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Killed by SIGXFSZ in the middle of writing, as by kill -9.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        Sample().WriteAtomically(path);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFileBytes(path), "old");
    std::set<std::string> names = Entries(dir.Path());
    ASSERT_EQ(names.size(), 2u);
    const std::string leftover = *names.begin();
    EXPECT_EQ(leftover.rfind(".d.tsc.tessaron-save-", 0), 0u) << leftover;

    // Another file's leftover, one still locked by a running save and files
    // the user named like temporary files stay: only what the program can
    // tell is its own goes.
    const std::set<std::string> users = {".e.tsc.tessaron-save-Ab12Cd", ".d.tsc.tessaron-save-myfile",
                                         ".d.tsc.tessaron-save-Zz99Yy", ".d.tsc.tessaron-save-Zz99Yy00aa11"};
    for (const std::string& name : users)
        ASSERT_TRUE(WriteFileBytes(dir.File(name), "mine"));
    auto running = std::make_unique<AX_ReplaceBatch>();
    ASSERT_TRUE(running->Add(path, [](FILE* file) { return std::fputs("r", file) >= 0; }));
    const std::string held = running->PendingFile(path).substr(dir.Path().size() + 1);
    ASSERT_TRUE(Sample().WriteAtomically(path));
    std::set<std::string> expected = users;
    expected.insert({"d.tsc", held});
    EXPECT_EQ(Entries(dir.Path()), expected);
    running.reset();
    ASSERT_TRUE(Sample().WriteAtomically(path));
    expected.erase(held);
    EXPECT_EQ(Entries(dir.Path()), expected);
    for (const std::string& name : users)
        EXPECT_EQ(ReadFileBytes(dir.File(name)), "mine") << name;
    EXPECT_EQ(ReadFileBytes(path), Sample().WriteToString());
}

TEST(AtomicFile, LongNamesGetAShortenedTemporaryName)
{
    TempDir dir;
    const std::string path = dir.File(std::string(250, 'n'));
    ASSERT_TRUE(Sample().WriteAtomically(path));
    EXPECT_EQ(ReadFileBytes(path), Sample().WriteToString());
    EXPECT_EQ(AX_ReplaceFilePrefix("/f/" + std::string(250, 'n')), "/f/." + std::string(200, 'n') + ".tessaron-save-");
}

namespace
{

AX_FileWriter Bytes(const std::string& bytes)
{
    return [bytes](FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); };
}

// The names of a folder that are not temporary files of saves.
size_t TemporaryCount(const std::string& folder)
{
    size_t count = 0;
    for (const std::string& name : Entries(folder))
        count += name.find(".tessaron-save-") != std::string::npos;
    return count;
}

} // namespace

// Nothing is replaced before Commit, also not by a second content of one
// target, which takes the first one's place and can be read back; then every
// file, through links and with its mode, in two folders.
TEST(AtomicFileBatch, CommitReplacesEveryFileAndNothingBefore)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0777), 0);
    const std::string a = dir.File("a.h"), b = dir.File("sub/b.h"), link = dir.File("link.h");
    ASSERT_TRUE(WriteFileBytes(a, "old a"));
    ASSERT_TRUE(WriteFileBytes(b, "old b"));
    ASSERT_EQ(::chmod(b.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("sub/b.h", link.c_str()), 0);

    AX_ReplaceBatch batch;
    ASSERT_TRUE(batch.Add(a, Bytes("first a")));
    ASSERT_TRUE(batch.Add(link, Bytes("new b")));
    ASSERT_TRUE(batch.Add(dir.File("c.h"), Bytes("new c")));
    EXPECT_TRUE(batch.IsPending(b)); // the link's target
    EXPECT_EQ(ReadFileBytes(batch.PendingFile(b)), "new b");
    EXPECT_TRUE(batch.PendingFile(dir.File("d.h")).empty());
    ASSERT_TRUE(batch.Add(a, Bytes("second a")));
    EXPECT_EQ(ReadFileBytes(batch.PendingFile(a)), "second a");
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_EQ(ReadFileBytes(b), "old b");
    EXPECT_FALSE(std::filesystem::exists(dir.File("c.h")));
    EXPECT_EQ(TemporaryCount(dir.Path()), 2u); // the first a's is gone

    EXPECT_TRUE(batch.Commit());
    EXPECT_TRUE(batch.GetFailedPaths().empty());
    EXPECT_EQ(ReadFileBytes(a), "second a");
    EXPECT_EQ(ReadFileBytes(b), "new b");
    EXPECT_EQ(ReadFileBytes(dir.File("c.h")), "new c");
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(ModeOf(b), 0600u);
    EXPECT_EQ(TemporaryCount(dir.Path()) + TemporaryCount(dir.File("sub")), 0u);
}

// A batch given up, a write that fails and a rename that fails each leave
// their targets as they were and no temporary file; the other files go on.
TEST(AtomicFileBatch, FailuresAndDiscardedBatchesKeepTheOldFiles)
{
    TempDir dir;
    const std::string a = dir.File("a.h"), b = dir.File("b.h"), folder = dir.File("d.h");
    ASSERT_TRUE(WriteFileBytes(a, "old a"));
    ASSERT_TRUE(WriteFileBytes(b, "old b"));
    {
        AX_ReplaceBatch discarded;
        ASSERT_TRUE(discarded.Add(a, Bytes("new a")));
        EXPECT_EQ(TemporaryCount(dir.Path()), 1u);
    }
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_EQ(TemporaryCount(dir.Path()), 0u);

    // A folder (not empty) where a file should go: its rename fails.
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_TRUE(WriteFileBytes(folder + "/inside", "x"));
    AX_ReplaceBatch batch;
    EXPECT_FALSE(batch.Add(b, [](FILE* file) {
        std::fputs("half", file);
        return false;
    }));
    ASSERT_TRUE(batch.Add(folder, Bytes("new d")));
    ASSERT_TRUE(batch.Add(a, Bytes("new a")));
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(batch.GetFailedPaths(), std::vector<wxString>{wxString::FromUTF8(folder)});
    EXPECT_EQ(ReadFileBytes(a), "new a");
    EXPECT_EQ(ReadFileBytes(b), "old b");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(TemporaryCount(dir.Path()), 0u);
}

namespace
{
// Lowers the limit of open descriptors while it lives.
class DescriptorLimit
{
public:
    explicit DescriptorLimit(rlim_t most)
    {
        getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = std::min(most, m_old.rlim_cur);
        setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &m_old); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit m_old{};
};
} // namespace

// Thousands of files under a limit of a few hundred open descriptors:
// nothing is replaced before Commit, and each file is then; a big batch given
// up leaves no temporary file, closed ones included.
TEST(AtomicFileBatch, ABigBatchReplacesNothingBeforeCommit)
{
    TempDir dir;
    const size_t count = 2000;
    {
        const DescriptorLimit limit(AX_ReplaceBatch::kMaxOpen + 200);
        AX_ReplaceBatch discarded;
        for (size_t i = 0; i < count; ++i)
            ASSERT_TRUE(discarded.Add(dir.File("f" + std::to_string(i)), Bytes("x"))) << i;
    }
    EXPECT_TRUE(Entries(dir.Path()).empty());

    const DescriptorLimit limit(AX_ReplaceBatch::kMaxOpen + 200);
    AX_ReplaceBatch batch;
    for (size_t i = 0; i < count; ++i)
        ASSERT_TRUE(batch.Add(dir.File("f" + std::to_string(i)), Bytes(std::to_string(i)))) << i;
    EXPECT_EQ(TemporaryCount(dir.Path()), count);
    EXPECT_EQ(ReadFileBytes(batch.PendingFile(dir.File("f1999"))), "1999");
    EXPECT_TRUE(batch.Commit());
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(ReadFileBytes(dir.File("f" + std::to_string(i))), std::to_string(i));
    EXPECT_EQ(Entries(dir.Path()).size(), count);
}

// A process that dies before its batch commits leaves every target as it was;
// the next batch removes what it left, but not another target's leftover.
TEST(AtomicFileBatch, ADeadBatchLeavesOldFilesAndItsLeftoversGo)
{
    TempDir dir;
    const std::string a = dir.File("a.h"), b = dir.File("b.h");
    ASSERT_TRUE(WriteFileBytes(a, "old a"));
    ASSERT_TRUE(WriteFileBytes(b, "old b"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        auto* batch = new AX_ReplaceBatch; // never committed nor destroyed: the process dies
        const bool added = batch->Add(a, Bytes("new a")) && batch->Add(b, Bytes("new b"));
        ::_exit(added ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_EQ(ReadFileBytes(b), "old b");
    EXPECT_EQ(TemporaryCount(dir.Path()), 2u);

    AX_ReplaceBatch batch;
    ASSERT_TRUE(batch.Add(a, Bytes("new a")));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(ReadFileBytes(a), "new a");
    EXPECT_EQ(TemporaryCount(dir.Path()), 1u); // b's, until b is saved
}

namespace
{

ino_t InodeOf(const std::string& path)
{
    struct stat info
    {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// The settings file is replaced whole through the routine, through its link
// and with its mode, and only when something changed.
TEST(AtomicFile, TheSettingsStoreReplacesItsFileOnlyAfterChanges)
{
    TempDir dir;
    const std::string real = dir.File("real.conf"), link = dir.File("link.conf");
    ASSERT_TRUE(WriteFileBytes(real, "userName=old\n"));
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("real.conf", link.c_str()), 0);
    const ino_t before = InodeOf(real);
    {
        auto store = AX_OpenSettingsStore(wxString::FromUTF8(link));
        EXPECT_EQ(store->Read("userName", wxString()), "old");
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_EQ(InodeOf(real), before); // read only: not written
    {
        auto store = AX_OpenSettingsStore(wxString::FromUTF8(link));
        ASSERT_TRUE(store->Write("userName", wxString::FromUTF8("n\xC3\xA9w")));
    } // flushed when destroyed
    EXPECT_NE(InodeOf(real), before);
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(ModeOf(real), 0600u);
    EXPECT_EQ(ReadFileBytes(real), "userName=n\xC3\xA9w\n");
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"real.conf", "link.conf"}));
}

namespace
{

bool g_refuseLocks = false;
bool g_refuseRecordLocks = false; // only those of rename records
// Called once, just before the next exclusive lock of a rename record's file is taken.
std::function<void()> g_beforeRecordLock;

// Whether fd is open on a rename record.
bool IsRecordDescriptor(int fd)
{
    char path[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    return length > 0 &&
           std::string(path, static_cast<size_t>(length)).find(AX_RenameRecord::kName) != std::string::npos;
}

// Locks refused as on a file system without them.
class RefusedLocks
{
public:
    RefusedLocks() { g_refuseLocks = true; }
    ~RefusedLocks() { g_refuseLocks = false; }
    RefusedLocks(const RefusedLocks&) = delete;
    RefusedLocks& operator=(const RefusedLocks&) = delete;
};

} // namespace

// Every lock this test program takes comes through here.
extern "C" int flock(int fd, int operation)
{
    if (g_beforeRecordLock && (operation & LOCK_EX) != 0 && IsRecordDescriptor(fd))
    {
        const std::function<void()> hook = std::move(g_beforeRecordLock);
        g_beforeRecordLock = nullptr;
        hook();
    }
    if (g_refuseLocks || (g_refuseRecordLocks && IsRecordDescriptor(fd)))
    {
        errno = ENOLCK;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

// A temporary file whose lock is refused is given up and removed at once; a
// rename record whose lock is refused fails its batch before any rename.
TEST(AtomicFileBatch, ARefusedLockLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.File("a.h");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    {
        const RefusedLocks refused;
        AX_ReplaceBatch batch;
        EXPECT_FALSE(batch.Add(path, Bytes("new")));
        EXPECT_EQ(errno, ENOLCK);
        EXPECT_FALSE(AX_ReplaceFile(path, Bytes("new")));
    }
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a.h"});
    EXPECT_EQ(ReadFileBytes(path), "old");

    // A record whose lock is refused could be taken for a crashed run's
    // while the batch renames: the batch fails before any rename instead.
    AX_ReplaceBatch batch;
    batch.SetRecordFolder(dir.Path());
    ASSERT_TRUE(batch.Add(path, Bytes("new")));
    ASSERT_TRUE(batch.Add(dir.File("b.h"), Bytes("new b")));
    g_refuseRecordLocks = true;
    EXPECT_FALSE(batch.Commit());
    g_refuseRecordLocks = false;
    EXPECT_EQ(batch.GetFailedError(), ENOLCK);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a.h"});
    EXPECT_EQ(ReadFileBytes(path), "old");
}

namespace
{

// The rename records in a folder, by name.
std::vector<std::string> RecordsIn(const std::string& folder)
{
    std::vector<std::string> records;
    for (const std::string& name : Entries(folder))
        if (AX_RenameRecord::IsRecordName(name))
            records.push_back(name);
    return records;
}

} // namespace

// A run killed between its renames (before the first, after some) leaves its
// records; finishing the record folder's gives every file below it its new
// content, and the first batch into the other folder finishes that one's.
TEST(AtomicFileBatch, ARunKilledBetweenItsRenamesIsFinishedLater)
{
    for (const size_t killAt : {0u, 1u, 3u})
    {
        SCOPED_TRACE(killAt);
        TempDir root; // the renames go in the order of these paths
        const std::string folder = root.File("src"), other = root.File("zz");
        for (const std::string& made : {folder, folder + "/sub", other})
            ASSERT_EQ(::mkdir(made.c_str(), 0777), 0);
        const std::vector<std::string> paths = {folder + "/a.h", folder + "/b.h", folder + "/sub/c.h", other + "/o.h"};
        std::map<std::string, std::string> texts;
        for (const std::string& path : paths)
        {
            ASSERT_TRUE(WriteFileBytes(path, "old"));
            texts[path] = "new " + path;
        }
        RunBatchKilledBeforeRename(folder, texts, killAt);
        size_t replaced = 0;
        for (const std::string& path : paths)
            replaced += ReadFileBytes(path) != "old";
        EXPECT_EQ(replaced, killAt);
        EXPECT_EQ(RecordsIn(folder).size(), 1u);
        EXPECT_EQ(RecordsIn(other).size(), 1u);

        const AX_RecordOutcome outcome = AX_RenameRecord::Finish(folder);
        EXPECT_TRUE(outcome.found);
        EXPECT_FALSE(outcome.damaged);
        EXPECT_TRUE(outcome.lost.empty());
        EXPECT_EQ(outcome.renamed, 3 - killAt);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(ReadFileBytes(paths[i]), texts[paths[i]]);
        EXPECT_EQ(Entries(folder), (std::set<std::string>{"a.h", "b.h", "sub"}));
        EXPECT_EQ(Entries(folder + "/sub"), std::set<std::string>{"c.h"});
        EXPECT_FALSE(AX_RenameRecord::Finish(folder).found);

        AX_ReplaceBatch later;
        ASSERT_TRUE(later.Add(other + "/p.h", Bytes("p")));
        EXPECT_EQ(ReadFileBytes(paths[3]), texts[paths[3]]);
        EXPECT_TRUE(later.Commit());
        EXPECT_EQ(Entries(other), (std::set<std::string>{"o.h", "p.h"}));
    }
}

namespace
{

// A name the program takes for a temporary file of its own of target: the
// one a save gives it (the save is given up, its file gone).
std::string OwnTemporaryName(const std::string& target)
{
    AX_ReplaceBatch batch;
    if (!batch.Add(wxString::FromUTF8(target), Bytes("")))
        return std::string();
    const std::string pending = batch.PendingFile(wxString::FromUTF8(target));
    return pending.substr(pending.rfind('/') + 1);
}

std::string InodeText(const std::string& path)
{
    struct stat info
    {};
    return ::lstat(path.c_str(), &info) == 0 ? std::to_string(info.st_ino) : std::string("0");
}

std::string HashText(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return std::to_string(hash);
}

// The fields of a rename record of one rename, whose target exists: the
// header, the folder it names, the count 1, then the rename's folder,
// temporary, target, size, inode and content hash of the temporary file and
// the target's identity before the run (the target's now, at targetPath).
std::string RecordBytes(const std::string& folder, std::vector<std::string> rename, const std::string& targetPath,
                        bool whole = true)
{
    struct stat info
    {};
    ::lstat(targetPath.c_str(), &info);
    const auto ns = [](const timespec& time) {
        return std::to_string(static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec);
    };
    for (const std::string& value : {std::string("1"), std::to_string(info.st_ino), std::to_string(info.st_size),
                                     ns(info.st_mtim), ns(info.st_ctim)})
        rename.push_back(value);
    std::string bytes = "tessaron renames 2\n";
    const auto field = [&bytes](const std::string& value) { bytes.append(value).push_back('\0'); };
    field(folder);
    field("1");
    for (const std::string& value : rename)
        field(value);
    if (whole)
        field("end");
    return bytes;
}

} // namespace

// A record is outside input: one that climbs out of its folder, passes a
// link, names another folder, is cut short, gives a count beyond its fields
// (one whose product with the fields of a rename wraps around) or names a
// temporary file that is not the one the run wrote (another size, or the
// same size and inode with other bytes) renames nothing, whatever it names;
// its own folder's target keeps its old content and the record goes. One
// that a running batch holds is left alone.
TEST(AtomicFileBatch, ARecordIsReadDefensively)
{
    TempDir dir, outside;
    const std::string target = dir.File("t.h"), temporary = OwnTemporaryName(target);
    const std::string far = outside.File("x.h"), farTemporary = OwnTemporaryName(far);
    ASSERT_FALSE(temporary.empty());
    ASSERT_TRUE(WriteFileBytes(far, "old x"));
    ASSERT_TRUE(WriteFileBytes(outside.File(farTemporary), "evil"));
    ASSERT_EQ(::symlink(outside.Path().c_str(), dir.File("link").c_str()), 0);
    const std::string farInode = InodeText(outside.File(farTemporary));
    const std::string outsideName = outside.Path().substr(outside.Path().rfind('/') + 1);
    const std::string real = std::filesystem::canonical(dir.Path()).string();
    const std::string record = dir.File(AX_RenameRecord::NewName());
    const std::string evil = HashText("evil"), fresh = HashText("new");
    const struct
    {
        const char* what;
        std::string folder;
        std::vector<std::string> rename;
        bool damaged;
        bool whole = true;
    } cases[] = {
        {"climbs", real, {"../" + outsideName, farTemporary, "x.h", "4", farInode, evil}, true},
        {"absolute", real, {outside.Path(), farTemporary, "x.h", "4", farInode, evil}, true},
        {"through a link", real, {"link", farTemporary, "x.h", "4", farInode, evil}, false},
        {"target climbs", real, {"", temporary, "../" + outsideName + "/x.h", "3", "@", fresh}, true},
        {"not a temporary", real, {"", "t.c", "t.h", "3", "@", fresh}, true},
        {"named like a temporary", real, {"", ".t.h.tessaron-save-Aa11Bb", "t.h", "3", "@", fresh}, true},
        {"another folder", outside.Path(), {"", farTemporary, "x.h", "4", farInode, evil}, true},
        {"cut short", real, {"", temporary, "t.h", "3", "@", fresh}, true, false},
        {"changed temporary", real, {"", temporary, "t.h", "99", "@", fresh}, false},
        {"same size and inode, other bytes", real, {"", temporary, "t.h", "3", "@", HashText("NEW")}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(target, "old"));
        ASSERT_TRUE(WriteFileBytes(dir.File(temporary), "new"));
        std::vector<std::string> rename = c.rename;
        std::replace(rename.begin(), rename.end(), std::string("@"), InodeText(dir.File(temporary)));
        ASSERT_TRUE(WriteFileBytes(record, RecordBytes(c.folder, rename, target, c.whole)));
        const AX_RecordOutcome outcome = AX_RenameRecord::Finish(dir.Path());
        EXPECT_TRUE(outcome.found);
        EXPECT_EQ(outcome.damaged, c.damaged);
        EXPECT_EQ(outcome.renamed, 0u);
        EXPECT_EQ(outcome.lost.size(), c.damaged ? 0u : 1u);
        EXPECT_EQ(ReadFileBytes(target), "old");
        EXPECT_EQ(ReadFileBytes(far), "old x");
        EXPECT_EQ(ReadFileBytes(outside.File(farTemporary)), "evil");
        EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"t.h", temporary, "link"}));
    }

    // Garbage, and counts that no record of its size can hold: the count
    // times the fields of a rename wraps around to the fields given.
    const std::string whole =
        RecordBytes(real, {"", temporary, "t.h", "3", InodeText(dir.File(temporary)), fresh}, target);
    const std::string countField = std::string(1, '\0') + "1" + '\0';
    for (const char* count : {"11068046444225730971", "1676976733973595602", "18446744073709551615"})
    {
        SCOPED_TRACE(count);
        std::string bytes = whole;
        bytes.replace(bytes.find(countField), countField.size(), std::string(1, '\0') + count + '\0');
        ASSERT_TRUE(WriteFileBytes(record, bytes));
        EXPECT_TRUE(AX_RenameRecord::Finish(dir.Path()).damaged);
    }
    ASSERT_TRUE(WriteFileBytes(record, std::string("tessaron renames 2\n\0\0\0", 22)));
    EXPECT_TRUE(AX_RenameRecord::Finish(dir.Path()).damaged);
    EXPECT_EQ(ReadFileBytes(target), "old");

    // A record held by a running batch: its renames are that batch's to do.
    ASSERT_TRUE(WriteFileBytes(record, whole));
    const int held = ::open(record.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_FALSE(AX_RenameRecord::Finish(dir.Path()).found);
    EXPECT_EQ(ReadFileBytes(target), "old");
    ::close(held);
    const AX_RecordOutcome finished = AX_RenameRecord::Finish(dir.Path());
    EXPECT_EQ(finished.renamed, 1u);
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"t.h", "link"}));
}

namespace
{

// The path of the one record a killed run left in folder.
std::string LeftRecord(const std::string& folder)
{
    const std::vector<std::string> records = RecordsIn(folder);
    return records.size() == 1 ? folder + "/" + records.front() : std::string();
}

// Two classes' files in a fresh folder, and the texts of a run that replaces them.
struct TwoFiles
{
    TempDir dir;
    std::string a = dir.File("a.h"), b = dir.File("b.h");
    std::map<std::string, std::string> texts = {{a, "new a"}, {b, "new b"}};
    TwoFiles()
    {
        WriteFileBytes(a, "old a");
        WriteFileBytes(b, "old b");
    }
};

} // namespace

// A record of a killed run's first line and 63 MiB of NUL bytes is refused
// from its head: finishing it costs a few kilobytes, not the megabytes of
// its fields split one by one. The temporary file of a killed run that was
// replaced by a look-alike of the same size, whose inode the record is made
// to name (as the file system hands a freed inode to the next new file), is
// not renamed over its target.
TEST(AtomicFileBatch, ARecordIsBoundedAndChecksTheTemporaryBytes)
{
    {
        TwoFiles files;
        RunBatchKilledBeforeRename(files.dir.Path(), files.texts, 0);
        const std::string record = LeftRecord(files.dir.Path());
        ASSERT_FALSE(record.empty());
        std::string bytes = ReadFileBytes(record);
        bytes.resize(bytes.find('\n') + 1);
        bytes.resize(bytes.size() + (size_t(63) << 20), '\0');
        ASSERT_TRUE(WriteFileBytes(record, bytes));
        EXPECT_TRUE(RunsWithinMemory(size_t(24) << 20, [&files] {
            if (!AX_RenameRecord::Finish(files.dir.Path()).damaged)
                ::_exit(4);
        }));
        EXPECT_EQ(ReadFileBytes(files.a), "old a");
    }

    TwoFiles files;
    RunBatchKilledBeforeRename(files.dir.Path(), files.texts, 0);
    const std::string record = LeftRecord(files.dir.Path());
    ASSERT_FALSE(record.empty());
    std::string lookAlike;
    for (const std::string& name : Entries(files.dir.Path()))
        if (AX_IsReplaceTemporaryOf(name, "a.h"))
            lookAlike = files.dir.File(name);
    ASSERT_FALSE(lookAlike.empty());
    const std::string inode = InodeText(lookAlike);
    ASSERT_EQ(::unlink(lookAlike.c_str()), 0);
    ASSERT_TRUE(WriteFileBytes(lookAlike, "NEW A"));
    std::string bytes = ReadFileBytes(record);
    const size_t at = bytes.find(std::string(1, '\0') + inode + '\0');
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + 1, inode.size(), InodeText(lookAlike));
    ASSERT_TRUE(WriteFileBytes(record, bytes));
    const AX_RecordOutcome outcome = AX_RenameRecord::Finish(files.dir.Path());
    EXPECT_TRUE(outcome.found);
    EXPECT_FALSE(outcome.damaged);
    EXPECT_EQ(outcome.renamed, 1u);
    EXPECT_EQ(outcome.lost, std::vector<std::string>{"a.h"});
    EXPECT_EQ(ReadFileBytes(files.a), "old a");
    EXPECT_EQ(ReadFileBytes(files.b), "new b");
}

namespace
{

// The record a run of TwoFiles killed before its first rename left, with
// count and more renames after its own two (more holds their fields).
struct GrownRecord
{
    std::string path, head, own;
    explicit GrownRecord(const std::string& record) : path(record)
    {
        const std::string bytes = ReadFileBytes(record);
        const size_t folderEnd = bytes.find('\0');
        const size_t countEnd = bytes.find('\0', folderEnd + 1);
        head = bytes.substr(0, folderEnd + 1);
        own = bytes.substr(countEnd + 1, bytes.size() - (countEnd + 1) - 4); // without "end"
    }
    bool Write(uint64_t count, const std::string& more) const
    {
        return WriteFileBytes(path, head + std::to_string(count) + '\0' + own + more + "end" + '\0');
    }
};

// The fields of a rename of target whose temporary file (named temporary)
// is gone, in folder, with numbers of one digit.
std::string GoneRename(const std::string& folder, const std::string& temporary, const std::string& target)
{
    std::string fields = folder + '\0' + temporary + '\0' + target + '\0';
    for (const char* number : {"3", "1", "1", "0", "0", "0", "0", "0"})
        fields.append(number).push_back('\0');
    return fields;
}

} // namespace

// A record whose head is right (its folder, a count its size can hold) is
// still outside input: it is read one rename at a time and costs memory for
// its count, never for its size nor for what it names. Under a limit of 24
// MiB of address space: a count beyond what its 63 MiB can hold is refused
// by its head, also one whose 8 bytes a target the limit could not hold
// (4,000,000); 1,246,415 renames of one target whose file is gone finish
// the run's own two and name that target once; 100,000 in as many folders
// name a hundred and count the rest.
TEST(AtomicFileBatch, ARecordCostsItsCountNotItsSize)
{
    TempDir names;
    const std::string gone = OwnTemporaryName(names.File("c.h"));
    ASSERT_FALSE(gone.empty());
    std::string oneTarget, manyFolders;
    for (size_t i = 0; i < 1246415; ++i)
        oneTarget += GoneRename("", gone, "c.h");
    for (size_t i = 0; i < 100000; ++i)
        manyFolders += GoneRename("d" + std::to_string(1000000 + i), gone, "c.h");
    const struct
    {
        const char* what;
        uint64_t count;
        const std::string& more;
        bool damaged;
        size_t lost, unlisted;
    } cases[] = {
        {"a count beyond its size", 3000000, oneTarget, true, 0, 0},
        {"a count beyond its size and the memory", 4000000, oneTarget, true, 0, 0},
        {"one target, over and over", 2 + 1246415, oneTarget, false, 1, 0},
        {"100,000 folders", 2 + 100000, manyFolders, false, AX_RecordOutcome::kListed, 100000 - 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TwoFiles files;
        RunBatchKilledBeforeRename(files.dir.Path(), files.texts, 0);
        const GrownRecord record(LeftRecord(files.dir.Path()));
        ASSERT_TRUE(record.Write(c.count, c.more));
        ASSERT_LT(std::filesystem::file_size(record.path), uintmax_t(64) << 20);
        EXPECT_TRUE(RunsWithinMemory(size_t(24) << 20, [&] {
            const AX_RecordOutcome outcome = AX_RenameRecord::Finish(files.dir.Path());
            const size_t renamed = c.damaged ? 0 : 2;
            if (outcome.damaged != c.damaged || outcome.renamed != renamed || outcome.lost.size() != c.lost ||
                outcome.lostUnlisted != c.unlisted || (c.lost == 1 && outcome.lost[0] != "c.h"))
                ::_exit(4);
        }));
        EXPECT_TRUE(RecordsIn(files.dir.Path()).empty());
    }
}

namespace
{

// Takes up the blocks the heap holds free, so that what is allocated next
// needs new address space.
void TakeFreeHeap()
{
    ::malloc_trim(0);
    for (size_t size = ::mallinfo2().fordblks / 2; size >= 4096;)
    {
        const size_t before = ::mallinfo2().fordblks;
        if (!::malloc(size) || ::mallinfo2().fordblks + size / 2 > before)
            size /= 2; // no free block so large
    }
}

// The save of d.h into the folder of a record of 1,246,417 renames, run
// with 4 MiB of address space to spare; ends the process: 0 when the save
// went on, the finish's failure was kept and the record and its files
// stayed, to be finished with memory enough.
[[noreturn]] void SaveBesideARecordOutOfMemory()
{
    TempDir names;
    const std::string gone = OwnTemporaryName(names.File("c.h"));
    const std::string one = GoneRename("", gone, "c.h");
    std::string more;
    more.reserve(one.size() * 1246415);
    for (size_t i = 0; i < 1246415; ++i)
        more += one;
    TwoFiles files;
    RunBatchKilledBeforeRename(files.dir.Path(), files.texts, 0);
    if (!GrownRecord(LeftRecord(files.dir.Path())).Write(2 + 1246415, more))
        ::_exit(2);
    std::string().swap(more);
    TakeFreeHeap();
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t kilobytes = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            kilobytes = std::stoul(line.substr(7));
    rlimit memory{};
    ::getrlimit(RLIMIT_AS, &memory);
    const rlim_t unlimited = memory.rlim_cur;
    memory.rlim_cur = kilobytes * 1024 + (size_t(4) << 20);
    ::setrlimit(RLIMIT_AS, &memory);
    {
        AX_ReplaceBatch batch;
        if (!batch.Add(files.dir.File("d.h"), Bytes("d")) || !batch.Commit())
            ::_exit(3);
    }
    if (AX_RenameRecord::TakeUntold(files.dir.Path()).unfinished != ENOMEM)
        ::_exit(4);
    memory.rlim_cur = unlimited;
    ::setrlimit(RLIMIT_AS, &memory);
    // a.h, b.h, d.h, the record and its two waiting files
    if (ReadFileBytes(files.dir.File("d.h")) != "d" || Entries(files.dir.Path()).size() != 6)
        ::_exit(5);
    const AX_RecordOutcome finished = AX_RenameRecord::Finish(files.dir.Path());
    ::_exit(finished.renamed == 2 && ReadFileBytes(files.a) == "new a" ? 0 : 6);
}

} // namespace

// A finish that runs out of memory throws nothing out of the save that met
// its record: the save goes on, the record and its files stay, and the
// outcome kept for telling says why. In a process of its own: the threads
// of earlier tests leave heaps that would serve what the limit refuses.
TEST(AtomicFileBatchDeathTest, AFinishOutOfMemoryLeavesTheRecordAndTheSaveGoesOn)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(SaveBesideARecordOutOfMemory(), ::testing::ExitedWithCode(0), "");
}

// A record holds 64 MiB at most: a batch writes no larger one, and a finish
// reads none, though it be whole and right (here the run's own two renames
// and 16,600 of paths of 4,000 bytes).
TEST(AtomicFileBatch, ARecordIsBoundedInSize)
{
    const std::string deep = [] {
        std::string folder = "x";
        while (folder.size() < 4000)
            folder += "/x";
        return folder;
    }();
    TempDir names;
    const std::string gone = OwnTemporaryName(names.File("c.h"));
    std::string more;
    for (size_t i = 0; i < 16600; ++i)
        more += GoneRename(deep, gone, "c.h");
    ASSERT_GT(more.size(), size_t(64) << 20);

    TwoFiles files;
    RunBatchKilledBeforeRename(files.dir.Path(), files.texts, 0);
    const GrownRecord record(LeftRecord(files.dir.Path()));
    ASSERT_TRUE(record.Write(2 + 16600, more));
    EXPECT_TRUE(RunsWithinMemory(size_t(24) << 20, [&files] {
        if (!AX_RenameRecord::Finish(files.dir.Path()).damaged)
            ::_exit(4);
    }));
    EXPECT_EQ(ReadFileBytes(files.a), "old a");
    EXPECT_TRUE(RecordsIn(files.dir.Path()).empty());

    AX_RecordedRename rename;
    rename.folder = deep;
    rename.temporary = gone;
    rename.target = "c.h";
    AX_RenameRecord big;
    errno = 0;
    EXPECT_FALSE(big.Write(files.dir.Path(), std::vector<AX_RecordedRename>(16600, rename)));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_TRUE(RecordsIn(files.dir.Path()).empty());
}

// A symbolic link or a folder where a record of the old single name was
// (".tessaron-renames"), or of a record's name, is never written through,
// followed or removed: the batch writes a record of its own beside it and
// commits, and finishing the folder names the entry as left where it is.
// A dangling link creates nothing where it points.
TEST(AtomicFileBatch, ARecordIsMadeNewNeverThroughALink)
{
    TempDir outside;
    const std::string user = outside.File("notes.txt"), dangling = outside.File("nothing");
    for (const std::string& name : {std::string(AX_RenameRecord::kName), AX_RenameRecord::NewName()})
    {
        const struct
        {
            const char* what;
            std::string points;
        } entries[] = {{"link", user}, {"dangling link", dangling}, {"folder", ""}};
        for (const auto& entry : entries)
        {
            SCOPED_TRACE(name + " " + entry.what);
            ASSERT_TRUE(WriteFileBytes(user, "the user's notes"));
            TwoFiles files;
            const std::string path = files.dir.File(name);
            if (entry.points.empty())
                ASSERT_EQ(::mkdir(path.c_str(), 0777), 0);
            else
                ASSERT_EQ(::symlink(entry.points.c_str(), path.c_str()), 0);
            {
                AX_ReplaceBatch batch;
                batch.SetRecordFolder(files.dir.Path());
                for (const auto& [file, text] : files.texts)
                    ASSERT_TRUE(batch.Add(file, Bytes(text)));
                batch.SetRenameWatcher([&](size_t renamed) {
                    if (renamed == 0)
                    {
                        EXPECT_EQ(RecordsIn(files.dir.Path()).size(), 2u);
                    }
                });
                EXPECT_TRUE(batch.Commit());
            }
            EXPECT_EQ(ReadFileBytes(files.a), "new a");
            EXPECT_EQ(ReadFileBytes(user), "the user's notes");
            EXPECT_FALSE(std::filesystem::exists(dangling));
            EXPECT_EQ(Entries(files.dir.Path()), (std::set<std::string>{"a.h", "b.h", name}));
            const AX_RecordOutcome outcome = AX_RenameRecord::Finish(files.dir.Path());
            EXPECT_FALSE(outcome.found);
            ASSERT_EQ(outcome.left.size(), 1u);
            EXPECT_EQ(outcome.left[0].name, name);
            EXPECT_EQ(outcome.left[0].error, entry.points.empty() ? EISDIR : ELOOP);
            EXPECT_TRUE(entry.points.empty() ? std::filesystem::is_directory(path) : IsLink(path));
        }
    }
}

// One run's record is its own: a second run into the same folder while the
// first waits between its renames neither replaces nor removes it, so the
// first, killed then, is finished later. Two runs of the same files at once
// end with every file wholly one run's, and nothing of theirs left.
TEST(AtomicFileBatch, TwoRunsAtOnceKeepTheirOwnRecords)
{
    TwoFiles files;
    const std::string c = files.dir.File("c.h"), d = files.dir.File("d.h");
    {
        StoppedBatch first(files.dir.Path(), files.texts, 1);
        ASSERT_TRUE(first.Stopped());
        AX_ReplaceBatch second;
        second.SetRecordFolder(files.dir.Path());
        ASSERT_TRUE(second.Add(c, Bytes("c")));
        ASSERT_TRUE(second.Add(d, Bytes("d")));
        EXPECT_TRUE(second.Commit());
    }
    EXPECT_EQ(ReadFileBytes(files.b), "old b");
    const AX_RecordOutcome outcome = AX_RenameRecord::Finish(files.dir.Path());
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(outcome.renamed, 1u);
    EXPECT_EQ(ReadFileBytes(files.a), "new a");
    EXPECT_EQ(ReadFileBytes(files.b), "new b");
    EXPECT_EQ(Entries(files.dir.Path()), (std::set<std::string>{"a.h", "b.h", "c.h", "d.h"}));

    std::map<std::string, std::string> one, other;
    for (int i = 0; i < 40; ++i)
    {
        const std::string path = files.dir.File("f" + std::to_string(i) + ".h");
        one[path] = std::string(2000 + i, 'o');
        other[path] = std::string(3000 + i, 't');
    }
    pid_t runs[2];
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    for (int run = 0; run < 2; ++run)
    {
        runs[run] = ::fork();
        ASSERT_GE(runs[run], 0);
        if (runs[run] == 0)
        {
            char started = 0;
            if (::read(go[0], &started, 1) != 1)
                ::_exit(5);
            RunBatchInChild(files.dir.Path(), run == 0 ? one : other, [](size_t) { ::sched_yield(); });
        }
    }
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t run : runs)
    {
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    for (const auto& [path, text] : one)
    {
        const std::string bytes = ReadFileBytes(path);
        EXPECT_TRUE(bytes == text || bytes == other[path]) << path;
    }
    EXPECT_EQ(Entries(files.dir.Path()).size(), 44u);
}

// The waiting files of a run of more files than it keeps open stay its own
// until it commits: a second run of the same files meanwhile takes none of
// them for a leftover, and the first then commits whole. The run keeps within
// a few descriptors more than it keeps open, however many folders its files
// wait in; once a run is killed, the next run of its files removes
// everything it left.
TEST(AtomicFileBatch, ARunKeepsItsWaitingFilesTillItCommits)
{
    TempDir dir;
    std::map<std::string, std::string> first, second, killed;
    std::set<std::string> kept;
    for (size_t i = 0; i < 3 * AX_ReplaceBatch::kMaxOpen + 8; ++i)
    {
        const std::string folder = dir.File("d" + std::to_string(i / 2));
        if (i % 2 == 0)
        {
            ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
            kept.insert(folder);
        }
        const std::string path = folder + "/f" + std::to_string(i) + ".h";
        ASSERT_TRUE(WriteFileBytes(path, "old"));
        kept.insert(path);
        first[path] = "first " + path;
        second[path] = "second " + path;
        killed[path] = "killed " + path;
    }
    const auto leftBehind = [&] {
        std::set<std::string> others;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            if (!kept.count(entry.path().string()))
                others.insert(entry.path().string());
        return others;
    };
    const auto notHolding = [](const std::map<std::string, std::string>& texts) {
        std::vector<std::string> others;
        for (const auto& [path, text] : texts)
            if (ReadFileBytes(path) != text)
                others.push_back(path);
        return others;
    };
    {
        WaitingBatch waiting(dir.Path(), first, AX_ReplaceBatch::kMaxOpen + 40);
        ASSERT_TRUE(waiting.Added());
        AX_ReplaceBatch overtaking;
        overtaking.SetRecordFolder(dir.Path());
        for (const auto& [path, text] : second)
            ASSERT_TRUE(overtaking.Add(path, Bytes(text)));
        ASSERT_TRUE(overtaking.Commit());
        EXPECT_EQ(waiting.Commit(), 0);
    }
    EXPECT_EQ(notHolding(first), std::vector<std::string>());
    EXPECT_EQ(leftBehind(), std::set<std::string>());

    {
        WaitingBatch dead(dir.Path(), killed);
        ASSERT_TRUE(dead.Added());
        dead.Kill();
    }
    ASSERT_GT(leftBehind().size(), killed.size()); // its waiting files, and what held them
    AX_ReplaceBatch next;
    next.SetRecordFolder(dir.Path());
    for (const auto& [path, text] : second)
        ASSERT_TRUE(next.Add(path, Bytes(text)));
    ASSERT_TRUE(next.Commit());
    EXPECT_EQ(notHolding(second), std::vector<std::string>());
    EXPECT_EQ(leftBehind(), std::set<std::string>());
}

// A file not yet replaced when its run was killed, then changed by the user
// (edited in place, also to the same length, where only its times tell;
// replaced by an editor's write-and-rename; or created where there was
// none), keeps what the user made; the new content goes beside it under a
// name the user sees, never over another file.
TEST(AtomicFileBatch, AFileChangedAfterACrashKeepsTheUsersContent)
{
    TempDir dir;
    std::map<std::string, std::string> texts;
    for (const char* name : {"a.h", "edited.h", "inplace.h", "replaced.h", "created.h", "same.h"})
    {
        texts[dir.File(name)] = std::string("new ") + name;
        if (std::string(name) != "created.h")
        {
            ASSERT_TRUE(WriteFileBytes(dir.File(name), std::string("old ") + name));
        }
    }
    RunBatchKilledBeforeRename(dir.Path(), texts, 1); // a.h is replaced
    {
        std::ofstream edited(dir.File("edited.h"), std::ios::app);
        edited << " and the user's line";
    }
    struct stat inPlace
    {};
    ASSERT_EQ(::stat(dir.File("inplace.h").c_str(), &inPlace), 0);
    {
        // The times are set a second on, as the clock may not have moved since the run.
        const int fd = ::open(dir.File("inplace.h").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "OLD", 3, 0), 3);
        const timespec later[2] = {inPlace.st_atim, {inPlace.st_mtim.tv_sec + 1, inPlace.st_mtim.tv_nsec}};
        ASSERT_EQ(::futimens(fd, later), 0);
        ::close(fd);
        struct stat edited
        {};
        ASSERT_EQ(::stat(dir.File("inplace.h").c_str(), &edited), 0);
        ASSERT_EQ(edited.st_ino, inPlace.st_ino);
        ASSERT_EQ(edited.st_size, inPlace.st_size);
    }
    ASSERT_TRUE(WriteFileBytes(dir.File(".replaced.h.swp"), "the user's replaced.h"));
    ASSERT_EQ(::rename(dir.File(".replaced.h.swp").c_str(), dir.File("replaced.h").c_str()), 0);
    ASSERT_TRUE(WriteFileBytes(dir.File("created.h"), "the user's created.h"));
    ASSERT_TRUE(WriteFileBytes(dir.File("created.h.generated"), "the user's own .generated"));

    const AX_RecordOutcome outcome = AX_RenameRecord::Finish(dir.Path());
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(outcome.renamed, 1u); // same.h
    EXPECT_TRUE(outcome.lost.empty());
    const std::vector<std::pair<std::string, std::string>> kept = {{"created.h", "created.h.generated-2"},
                                                                   {"edited.h", "edited.h.generated"},
                                                                   {"inplace.h", "inplace.h.generated"},
                                                                   {"replaced.h", "replaced.h.generated"}};
    EXPECT_EQ(outcome.keptBeside, kept);
    EXPECT_EQ(ReadFileBytes(dir.File("a.h")), "new a.h");
    EXPECT_EQ(ReadFileBytes(dir.File("same.h")), "new same.h");
    EXPECT_EQ(ReadFileBytes(dir.File("edited.h")), "old edited.h and the user's line");
    EXPECT_EQ(ReadFileBytes(dir.File("inplace.h")), "OLD inplace.h");
    EXPECT_EQ(ReadFileBytes(dir.File("replaced.h")), "the user's replaced.h");
    EXPECT_EQ(ReadFileBytes(dir.File("created.h")), "the user's created.h");
    EXPECT_EQ(ReadFileBytes(dir.File("created.h.generated")), "the user's own .generated");
    for (const auto& [target, beside] : kept)
        EXPECT_EQ(ReadFileBytes(dir.File(beside)), "new " + target);
    EXPECT_EQ(Entries(dir.Path()).size(), 11u);
}

// Another process's finish that comes while a run makes its record, between
// the record file's making and its lock, finds no record to take for a
// crashed run's: a record is named only once it is locked, whole and on the
// disk. So the run has its whole record through its renames.
TEST(AtomicFileBatch, ARecordIsNamedOnlyOnceLockedAndWhole)
{
    TwoFiles files;
    const std::string folder = files.dir.Path();
    int elsewhere = -1; // how the other process's finish ended: 0 when it found nothing
    g_beforeRecordLock = [&folder, &elsewhere] {
        const pid_t child = ::fork();
        if (child == 0)
        {
            const AX_RecordOutcome outcome = AX_RenameRecord::Finish(folder);
            ::_exit(outcome.found || outcome.damaged || !outcome.left.empty() ? 1 : 0);
        }
        int status = 0;
        const bool ended = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status);
        elsewhere = ended ? WEXITSTATUS(status) : 2;
    };
    AX_ReplaceBatch batch;
    batch.SetRecordFolder(folder);
    for (const auto& [file, text] : files.texts)
        ASSERT_TRUE(batch.Add(file, Bytes(text)));
    std::string record;
    size_t entries = 0;
    batch.SetRenameWatcher([&](size_t renamed) {
        if (renamed != 0)
            return;
        const std::string path = LeftRecord(folder);
        record = path.empty() ? std::string() : ReadFileBytes(path);
        entries = Entries(folder).size();
    });
    EXPECT_TRUE(batch.Commit());
    g_beforeRecordLock = nullptr;
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(record.compare(0, 19, "tessaron renames 2\n"), 0) << record.size() << " bytes";
    EXPECT_EQ(record.substr(record.size() < 4 ? 0 : record.size() - 4), std::string("end", 4));
    EXPECT_EQ(entries, 5u); // the two files, their two new contents and the record
    EXPECT_EQ(ReadFileBytes(files.a), "new a");
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"a.h", "b.h"}));
}

// A record that a live run holds locked is that run's: a finish meanwhile
// neither finishes nor removes it, also where no waiting file of the run is
// held (its last one is taken away here, so that only the record's lock
// keeps the finish off). Once the run is dead, its record is finished.
TEST(AtomicFileBatch, ARecordHeldByALiveRunIsLeftToIt)
{
    TwoFiles files;
    StoppedBatch run(files.dir.Path(), files.texts, 1);
    ASSERT_TRUE(run.Stopped());
    const std::string record = LeftRecord(files.dir.Path());
    ASSERT_FALSE(record.empty());
    for (const std::string& name : Entries(files.dir.Path()))
    {
        if (AX_IsReplaceTemporaryOf(name, "b.h"))
        {
            ASSERT_EQ(::unlink(files.dir.File(name).c_str()), 0);
        }
    }

    const AX_RecordOutcome meanwhile = AX_RenameRecord::Finish(files.dir.Path());
    EXPECT_FALSE(meanwhile.found);
    EXPECT_TRUE(meanwhile.lost.empty());
    EXPECT_EQ(LeftRecord(files.dir.Path()), record);
    EXPECT_EQ(ReadFileBytes(files.a), "new a");
    EXPECT_EQ(ReadFileBytes(files.b), "old b");

    run.Kill();
    const AX_RecordOutcome after = AX_RenameRecord::Finish(files.dir.Path());
    EXPECT_TRUE(after.found);
    EXPECT_EQ(after.lost, std::vector<std::string>{"b.h"});
    EXPECT_EQ(Entries(files.dir.Path()), (std::set<std::string>{"a.h", "b.h"}));
}

// What the user named like a record is the user's: a file of a name no
// record has, of a record's name but not a record's first line, of six
// letters (as records were once named) without a record's whole head of its
// folder, or of the previous release's record name that is no whole record
// of that release (a record of this one, or a copy of one kept under
// another name, included). A batch into its folder leaves it as it is and
// commits; the finish the batch made names it.
TEST(AtomicFileBatch, AUsersFileNamedLikeARecordIsLeft)
{
    const std::string earlier = AX_RenameRecord::kName;
    const struct
    {
        const char* what;
        std::string name;
        bool recordBytes;         // else a text of the user's
        bool otherFolder = false; // the record names another folder
    } cases[] = {
        {"backup", earlier + "-backup", false},
        {"backup of a record", earlier + "-backups", true},
        {"six letters, a record of another folder", earlier + "-backup", true, true},
        {"notes of the earlier name", earlier, false},
        {"this release's record under the earlier name", earlier, true},
        {"a record's name, not a record's first line", AX_RenameRecord::NewName(), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TwoFiles files;
        const std::string folder = files.dir.Path(), path = files.dir.File(c.name);
        std::string bytes = "the user's " + c.name;
        if (c.recordBytes)
        {
            RunBatchKilledBeforeRename(folder, files.texts, 0);
            const std::string record = LeftRecord(folder);
            ASSERT_FALSE(record.empty());
            bytes = ReadFileBytes(record);
            ASSERT_EQ(::unlink(record.c_str()), 0);
            const size_t named = bytes.find('\n') + 1;
            if (c.otherFolder)
                bytes.insert(bytes.find('\0', named), "/elsewhere");
        }
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        AX_ReplaceBatch batch;
        batch.SetRecordFolder(folder);
        ASSERT_TRUE(batch.Add(files.a, Bytes("newer a")));
        ASSERT_TRUE(batch.Add(files.b, Bytes("newer b")));
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(ReadFileBytes(path), bytes);
        EXPECT_EQ(ReadFileBytes(files.a), "newer a");
        const AX_RecordOutcome outcome = AX_RenameRecord::TakeUntold(folder);
        EXPECT_FALSE(outcome.found);
        EXPECT_EQ(outcome.left.size(), 1u);
        for (const AX_LeftRecord& left : outcome.left)
            EXPECT_EQ(left.name + " " + std::to_string(left.error), c.name + " " + std::to_string(EBADMSG));
        EXPECT_EQ(Entries(folder), (std::set<std::string>{"a.h", "b.h", c.name}));
    }
}

namespace
{

// The bytes of a record of the previous release (format 1): the folder it
// names, the count, and each rename's folder, temporary file, target, and
// the temporary file's size and inode.
std::string EarlierRecordBytes(const std::string& folder, const std::vector<std::vector<std::string>>& renames,
                               const std::string& count = "")
{
    std::string bytes = "tessaron renames 1\n";
    const auto field = [&bytes](const std::string& value) { bytes.append(value).push_back('\0'); };
    field(folder);
    field(count.empty() ? std::to_string(renames.size()) : count);
    for (const std::vector<std::string>& rename : renames)
        for (const std::string& value : rename)
            field(value);
    field("end");
    return bytes;
}

// A new content of the previous release's run waiting in the folder of
// target beside it, named as that release named them; its rename's fields.
std::vector<std::string> EarlierTemporary(const std::string& folder, const std::string& relative,
                                          const std::string& target, const std::string& text, const char* letters)
{
    const std::string where = relative.empty() ? folder : folder + "/" + relative;
    const std::string name = "." + target + ".tessaron-save-" + letters;
    WriteFileBytes(where + "/" + name, text);
    return {relative, name, target, std::to_string(text.size()), InodeText(where + "/" + name)};
}

} // namespace

// A generation of the previous release killed between its renames left its
// record (".tessaron-renames", format 1) and its new contents in temporary
// files of six random letters. The first batch into the folder finishes it
// with the checks that record carries: a file renamed before the kill stays,
// a waiting one is renamed (in a subfolder too), one changed after the record
// was written keeps the user's content and the new one goes beside it, and
// one whose temporary file is not of the recorded size keeps its old content
// (that file is not the run's and stays). A file of that name that is not
// whole, names another folder, climbs out of it, or names a temporary file
// of another form is no record of that release: left, named, nothing renamed.
TEST(AtomicFileBatch, ThePreviousReleasesRecordIsFinished)
{
    TempDir dir;
    const std::string folder = std::filesystem::canonical(dir.Path()).string();
    ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0777), 0);
    for (const char* name : {"a.h", "b.h", "c.h", "e.h", "sub/d.h"})
        ASSERT_TRUE(WriteFileBytes(dir.File(name), std::string("old ") + name));
    std::vector<std::vector<std::string>> renames = {EarlierTemporary(folder, "", "a.h", "new a.h", "Aa11Aa")};
    ASSERT_EQ(::rename(dir.File(".a.h.tessaron-save-Aa11Aa").c_str(), dir.File("a.h").c_str()), 0);
    renames.push_back(EarlierTemporary(folder, "", "b.h", "new b.h", "Bb22Bb"));
    renames.push_back(EarlierTemporary(folder, "", "c.h", "new c.h", "Cc33Cc"));
    renames.push_back(EarlierTemporary(folder, "", "e.h", "new e.h", "Ee55Ee"));
    renames.back()[3] = "99";
    renames.push_back(EarlierTemporary(folder, "sub", "d.h", "new sub/d.h", "Dd44Dd"));
    const std::string record = dir.File(AX_RenameRecord::kName);
    ASSERT_TRUE(WriteFileBytes(record, EarlierRecordBytes(folder, renames)));
    {
        // The edit's time is set a second on, as the clock may not have moved since the record.
        std::ofstream(dir.File("c.h"), std::ios::app) << " and the user's line";
        struct stat written
        {};
        ASSERT_EQ(::stat(record.c_str(), &written), 0);
        const timespec later[2] = {written.st_atim, {written.st_mtim.tv_sec + 1, written.st_mtim.tv_nsec}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.File("c.h").c_str(), later, 0), 0);
    }

    AX_ReplaceBatch batch;
    batch.SetRecordFolder(dir.Path());
    ASSERT_TRUE(batch.Add(dir.File("x.h"), Bytes("x")));
    ASSERT_TRUE(batch.Add(dir.File("y.h"), Bytes("y")));
    EXPECT_TRUE(batch.Commit());
    const AX_RecordOutcome outcome = AX_RenameRecord::TakeUntold(dir.Path());
    EXPECT_TRUE(outcome.found);
    EXPECT_FALSE(outcome.damaged);
    EXPECT_EQ(outcome.renamed, 2u);
    EXPECT_EQ(outcome.lost, std::vector<std::string>{"e.h"});
    EXPECT_EQ(outcome.keptBeside, (std::vector<std::pair<std::string, std::string>>{{"c.h", "c.h.generated"}}));
    EXPECT_TRUE(outcome.left.empty());
    const std::map<std::string, std::string> finished = {
        {"a.h", "new a.h"}, {"b.h", "new b.h"}, {"sub/d.h", "new sub/d.h"}, {"c.h.generated", "new c.h"}};
    for (const auto& [name, text] : finished)
        EXPECT_EQ(ReadFileBytes(dir.File(name)), text) << name;
    EXPECT_EQ(ReadFileBytes(dir.File("c.h")), "old c.h and the user's line");
    EXPECT_EQ(ReadFileBytes(dir.File("e.h")), "old e.h");
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"a.h", "b.h", "c.h", "c.h.generated", "e.h",
                                                          ".e.h.tessaron-save-Ee55Ee", "sub", "x.h", "y.h"}));
    EXPECT_EQ(Entries(dir.File("sub")), std::set<std::string>{"d.h"});

    TempDir outside;
    const std::vector<std::string> waiting = EarlierTemporary(folder, "", "b.h", "newer b.h", "Bb66Bb");
    std::vector<std::string> climbs = waiting, ofThisRelease = waiting;
    climbs[0] = "../" + outside.Path().substr(outside.Path().rfind('/') + 1);
    ofThisRelease[1] = OwnTemporaryName(dir.File("b.h"));
    ASSERT_TRUE(WriteFileBytes(dir.File(ofThisRelease[1]), "newer b.h"));
    ofThisRelease[4] = InodeText(dir.File(ofThisRelease[1]));
    const struct
    {
        const char* what;
        std::string bytes;
    } notRecords[] = {
        {"cut short",
         EarlierRecordBytes(folder, {waiting}).substr(0, EarlierRecordBytes(folder, {waiting}).size() - 4)},
        {"a count beyond its fields", EarlierRecordBytes(folder, {waiting}, "2")},
        {"another folder", EarlierRecordBytes(outside.Path(), {waiting})},
        {"climbs", EarlierRecordBytes(folder, {climbs})},
        {"a temporary file of this release's form", EarlierRecordBytes(folder, {ofThisRelease})},
    };
    for (const auto& c : notRecords)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(record, c.bytes));
        const AX_RecordOutcome left = AX_RenameRecord::Finish(dir.Path());
        EXPECT_FALSE(left.found);
        EXPECT_EQ(left.renamed, 0u);
        EXPECT_EQ(left.left.size(), 1u);
        for (const AX_LeftRecord& entry : left.left)
            EXPECT_EQ(entry.name + " " + std::to_string(entry.error),
                      AX_RenameRecord::kName + (" " + std::to_string(EBADMSG)));
        EXPECT_EQ(ReadFileBytes(record), c.bytes);
        EXPECT_EQ(ReadFileBytes(dir.File("b.h")), "new b.h");
    }
}

// A record named with six letters, as records were before their names were
// checked, and of this format: one whose head is whole and names its folder
// is a record, finished like one of this release when whole, removed and
// told as damaged when cut short in its renames.
TEST(AtomicFileBatch, ARecordOfSixLettersIsFinishedWhenItsHeadIsWhole)
{
    for (const bool cutShort : {false, true})
    {
        SCOPED_TRACE(cutShort ? "cut short" : "whole");
        TwoFiles files;
        RunBatchKilledBeforeRename(files.dir.Path(), files.texts, 1); // a.h is replaced
        const std::string record = LeftRecord(files.dir.Path());
        ASSERT_FALSE(record.empty());
        const std::string sixLetters = files.dir.File(std::string(AX_RenameRecord::kName) + "-Ab12Cd");
        ASSERT_EQ(::rename(record.c_str(), sixLetters.c_str()), 0);
        if (cutShort)
        {
            ASSERT_EQ(::truncate(sixLetters.c_str(), static_cast<off_t>(std::filesystem::file_size(sixLetters) - 4)),
                      0);
        }
        const AX_RecordOutcome outcome = AX_RenameRecord::Finish(files.dir.Path());
        EXPECT_TRUE(outcome.found);
        EXPECT_EQ(outcome.damaged, cutShort);
        EXPECT_EQ(outcome.renamed, cutShort ? 0u : 1u);
        EXPECT_TRUE(outcome.left.empty());
        EXPECT_EQ(ReadFileBytes(files.a), "new a");
        EXPECT_EQ(ReadFileBytes(files.b), cutShort ? "old b" : "new b");
        EXPECT_FALSE(std::filesystem::exists(sixLetters));
    }
}

// A run killed while it wrote its record (here by the file size limit, as a
// full disk stops a write) left the record's temporary file, unlocked, and
// its waiting files; nothing was renamed. The next batch into the folder
// removes that temporary file, and the waiting files go as leftovers of the
// targets it saves.
TEST(AtomicFileBatch, ARecordsTemporaryFileOfAKilledRunGoes)
{
    TwoFiles files;
    RunBatchKilledWritingItsRecord(files.dir.Path(), files.texts);
    bool recordTemporary = false;
    for (const std::string& name : Entries(files.dir.Path()))
        recordTemporary = recordTemporary || AX_IsReplaceTemporaryOf(name, AX_RenameRecord::kName);
    ASSERT_TRUE(recordTemporary);
    EXPECT_TRUE(RecordsIn(files.dir.Path()).empty());
    EXPECT_EQ(ReadFileBytes(files.a), "old a");

    AX_ReplaceBatch later;
    later.SetRecordFolder(files.dir.Path());
    ASSERT_TRUE(later.Add(files.a, Bytes("newer a")));
    ASSERT_TRUE(later.Add(files.b, Bytes("newer b")));
    EXPECT_TRUE(later.Commit());
    EXPECT_EQ(ReadFileBytes(files.a), "newer a");
    EXPECT_EQ(Entries(files.dir.Path()), (std::set<std::string>{"a.h", "b.h"}));
}

namespace
{

// Removals of rename records refused with this error (0: none), as for a
// record made immutable or in a folder the process may not write.
int g_refuseRecordRemoval = 0;

} // namespace

// Every removal this test program makes at a folder's descriptor comes through here.
extern "C" int unlinkat(int folder, const char* path, int flags)
{
    if (g_refuseRecordRemoval != 0 && AX_RenameRecord::IsRecordName(path))
    {
        errno = g_refuseRecordRemoval;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_unlinkat, folder, path, flags));
}

// A target whose new content is gone is told by what the record knows: the
// run's own file (renamed, then edited in place) and a file of the new
// content (saved unchanged by an editor) are done; one saved by an editor
// after its rename, and one changed since the run began whose new content
// went, are named as changed, never as keeping their old content; one
// untouched since the run began keeps its old content (lost).
TEST(AtomicFileBatch, ATargetWhoseNewContentIsGoneIsToldByWhatTheRecordKnows)
{
    TempDir dir;
    std::map<std::string, std::string> texts;
    for (const char* name : {"a.h", "b.h", "c.h", "d.h", "e.h"})
    {
        texts[dir.File(name)] = std::string("new ") + name;
        ASSERT_TRUE(WriteFileBytes(dir.File(name), std::string("old ") + name));
    }
    RunBatchKilledBeforeRename(dir.Path(), texts, 3); // a.h, b.h and c.h are replaced
    for (const std::string& name : Entries(dir.Path()))
    {
        if (AX_IsReplaceTemporaryOf(name, "d.h") || AX_IsReplaceTemporaryOf(name, "e.h"))
        {
            ASSERT_EQ(::unlink(dir.File(name).c_str()), 0);
        }
    }
    std::ofstream(dir.File("a.h"), std::ios::app) << " and the user's line";
    ASSERT_TRUE(SaveAsAnEditor(dir.File("b.h"), "new b.h and the user's line"));
    ASSERT_TRUE(SaveAsAnEditor(dir.File("c.h"), "new c.h"));
    ASSERT_TRUE(SaveAsAnEditor(dir.File("e.h"), "the user's e.h"));
    const std::map<std::string, std::string> before = {{"a.h", "new a.h and the user's line"},
                                                       {"b.h", "new b.h and the user's line"},
                                                       {"c.h", "new c.h"},
                                                       {"d.h", "old d.h"},
                                                       {"e.h", "the user's e.h"}};

    const AX_RecordOutcome outcome = AX_RenameRecord::Finish(dir.Path());
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(outcome.renamed, 0u);
    EXPECT_EQ(outcome.lost, std::vector<std::string>{"d.h"});
    EXPECT_EQ(outcome.changed, (std::vector<std::string>{"b.h", "e.h"}));
    EXPECT_TRUE(outcome.keptBeside.empty());
    for (const auto& [name, text] : before)
        EXPECT_EQ(ReadFileBytes(dir.File(name)), text) << name;
    EXPECT_TRUE(RecordsIn(dir.Path()).empty());
}

// A record that the finish cannot remove (immutable or append-only: EPERM;
// its folder not writable: EACCES; a file system mounted read-only) is this
// user's own: its renames are finished, and it is named as left with the
// system's reason, never as another user's. Every later finish finds it
// again: a file saved by an editor after its rename goes with it as
// changed, not as keeping its old content.
TEST(AtomicFileBatch, ARecordThatCannotBeRemovedIsLeftWithTheReason)
{
    for (const int error : {EPERM, EACCES, EROFS})
    {
        SCOPED_TRACE(std::strerror(error));
        TwoFiles files;
        RunBatchKilledBeforeRename(files.dir.Path(), files.texts, 1); // a.h is replaced
        g_refuseRecordRemoval = error;
        const AX_RecordOutcome first = AX_RenameRecord::Finish(files.dir.Path());
        ASSERT_TRUE(SaveAsAnEditor(files.a, "new a and the user's line"));
        const AX_RecordOutcome again = AX_RenameRecord::Finish(files.dir.Path());
        g_refuseRecordRemoval = 0;
        EXPECT_TRUE(first.found);
        EXPECT_EQ(first.renamed, 1u);
        for (const AX_RecordOutcome* outcome : {&first, &again})
        {
            ASSERT_EQ(outcome->left.size(), 1u);
            EXPECT_EQ(outcome->left[0].error, error);
            EXPECT_FALSE(outcome->left[0].others);
            EXPECT_TRUE(outcome->lost.empty());
            EXPECT_TRUE(outcome->left[0].lost.empty());
        }
        EXPECT_EQ(again.left[0].changed, std::vector<std::string>{"a.h"});
        EXPECT_EQ(ReadFileBytes(files.a), "new a and the user's line");
        EXPECT_EQ(ReadFileBytes(files.b), "new b");
    }
}
