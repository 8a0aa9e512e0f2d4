// Atomic file replacement: through symbolic links, keeping mode and owner, clean failures, and the temporary files of
// killed saves.
#include "model/support/AtomicFile.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/settings/ConfigHandler.h"
#include "support/KilledBatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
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

    // Another file's leftover and one still locked by a running save stay.
    const std::string others = dir.File(".e.tsc.tessaron-save-Ab12Cd");
    const std::string running = dir.File(".d.tsc.tessaron-save-Zz99Yy");
    ASSERT_TRUE(WriteFileBytes(others, "e"));
    ASSERT_TRUE(WriteFileBytes(running, "r"));
    const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(Sample().WriteAtomically(path));
    EXPECT_EQ(Entries(dir.Path()),
              (std::set<std::string>{"d.tsc", ".e.tsc.tessaron-save-Ab12Cd", ".d.tsc.tessaron-save-Zz99Yy"}));
    ::close(held);
    ASSERT_TRUE(Sample().WriteAtomically(path));
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"d.tsc", ".e.tsc.tessaron-save-Ab12Cd"}));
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
    if (g_refuseLocks)
    {
        errno = ENOLCK;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

// A temporary file whose lock is refused is given up and removed at once.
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
}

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
        EXPECT_TRUE(Entries(folder).count(AX_RenameRecord::kName));
        EXPECT_TRUE(Entries(other).count(AX_RenameRecord::kName));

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

// The bytes of a rename record: its header, the folder it names, and for
// each rename its folder, temporary, target, size and inode.
std::string RecordBytes(const std::string& folder, const std::vector<std::vector<std::string>>& renames,
                        bool whole = true)
{
    std::string bytes = "tessaron renames 1\n";
    const auto field = [&bytes](const std::string& value) { bytes.append(value).push_back('\0'); };
    field(folder);
    field(std::to_string(renames.size()));
    for (const std::vector<std::string>& rename : renames)
        for (const std::string& value : rename)
            field(value);
    if (whole)
        field("end");
    return bytes;
}

std::string InodeText(const std::string& path)
{
    struct stat info
    {};
    return ::lstat(path.c_str(), &info) == 0 ? std::to_string(info.st_ino) : std::string("0");
}

} // namespace

// A record is outside input: one that climbs out of its folder, passes a
// link, names another folder, is cut short or names a temporary file that is
// not the one the run wrote renames nothing, whatever it names; its own
// folder's target keeps its old content and the record goes. One that a
// running batch holds is left alone.
TEST(AtomicFileBatch, ARecordIsReadDefensively)
{
    TempDir dir, outside;
    const std::string target = dir.File("t.h"), temporary = ".t.h.tessaron-save-Aa11Bb";
    const std::string far = outside.File("x.h"), farTemporary = ".x.h.tessaron-save-Cc22Dd";
    ASSERT_TRUE(WriteFileBytes(far, "old x"));
    ASSERT_TRUE(WriteFileBytes(outside.File(farTemporary), "evil"));
    ASSERT_EQ(::symlink(outside.Path().c_str(), dir.File("link").c_str()), 0);
    const std::string farInode = InodeText(outside.File(farTemporary));
    const std::string outsideName = outside.Path().substr(outside.Path().rfind('/') + 1);
    const std::string real = std::filesystem::canonical(dir.Path()).string();
    const struct
    {
        const char* what;
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"climbs", RecordBytes(real, {{"../" + outsideName, farTemporary, "x.h", "4", farInode}}), true},
        {"absolute", RecordBytes(real, {{outside.Path(), farTemporary, "x.h", "4", farInode}}), true},
        {"through a link", RecordBytes(real, {{"link", farTemporary, "x.h", "4", farInode}}), false},
        {"target climbs", RecordBytes(real, {{"", temporary, "../" + outsideName + "/x.h", "3", "1"}}), true},
        {"not a temporary", RecordBytes(real, {{"", "t.c", "t.h", "3", "1"}}), true},
        {"another folder", RecordBytes(outside.Path(), {{"", farTemporary, "x.h", "4", farInode}}), true},
        {"cut short", RecordBytes(real, {{"", temporary, "t.h", "3", "@"}}, false), true},
        {"changed temporary", RecordBytes(real, {{"", temporary, "t.h", "99", "@"}}), false},
        {"garbage", std::string("tessaron renames 1\n\0\0\0", 22), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(target, "old"));
        ASSERT_TRUE(WriteFileBytes(dir.File(temporary), "new"));
        std::string bytes = c.bytes;
        const size_t at = bytes.find('@');
        if (at != std::string::npos)
            bytes.replace(at, 1, InodeText(dir.File(temporary)));
        ASSERT_TRUE(WriteFileBytes(dir.File(AX_RenameRecord::kName), bytes));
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

    // A record held by a running batch: its renames are that batch's to do.
    ASSERT_TRUE(WriteFileBytes(dir.File(AX_RenameRecord::kName),
                               RecordBytes(real, {{"", temporary, "t.h", "3", InodeText(dir.File(temporary))}})));
    const int held = ::open(dir.File(AX_RenameRecord::kName).c_str(), O_RDONLY | O_CLOEXEC);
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
