// The one routine that replaces a file atomically: temporary file beside the real target, then rename.
#pragma once

#include "model/support/RenameRecord.h"

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// Writes the content of an open file; false when any write failed.
using AX_FileWriter = std::function<bool(FILE* file)>;

// The file that a save of path replaces: the end of a chain of symbolic
// links (which need not exist yet), else path itself.
std::string AX_ReplacedTarget(const std::string& path);

// Replaces the file at path with what write puts into a fresh temporary file,
// or creates it. A symbolic link (or a chain of them) is followed: the file it
// names is replaced and the link stays. The temporary file is made in the
// target's folder and named ".NAME.tessaron-save-" followed by eight random
// letters and four that check them and NAME; it gets the old file's mode (and
// its owner and group where the process may set them; a new file gets 0666
// less the umask), is flushed to disk and then renamed over the target.
// Leftovers of earlier saves of the same target that were killed part way are
// removed first, only those whose check letters tell they are ours (a file
// the user named like one stays); a temporary file of a save still running
// is kept (it holds a lock).
// Returns false, with the target untouched and no temporary file left, when
// the temporary file cannot be made or any write, flush or close fails.
// The same as a batch of one file.
bool AX_ReplaceFile(const wxString& path, const AX_FileWriter& write);

// Replaces many files with the same guarantee as AX_ReplaceFile (each target
// is afterwards its old or its new content whole, links followed, mode and
// owner kept) but pays the costly steps once: each folder is scanned for
// leftovers once, the new contents reach the disk in one pass before any
// rename, and each folder is synced once after its renames. Nothing is
// replaced before Commit, however many files wait: a batch given up (or
// destroyed uncommitted) leaves every target as it was. The contents wait in
// temporary files, not in memory; only the first kMaxOpen keep a descriptor
// (and their lock) open, so a batch of thousands of files stays within the
// process's descriptors. The waiting files stay the batch's own until it
// commits or gives up, whatever other saves and batches do meanwhile: each
// is locked, or waits closed in a folder where the batch holds its run file
// locked (".tessaron-run-" and five letters that the names of all its
// temporary files begin their random letters with, and four that check
// them), which the clean-up of leftovers respects. The run file is one file
// held open for each file system, linked into each such folder (a folder
// where no link can be made gets a run file of its own, and one where none
// can be made keeps its waiting files open); it goes when the batch ends.
// Once a batch is killed, the next save into a folder removes its run file;
// its waiting files are then leftovers like any other, each removed by the
// next save of its own target (not by a save of another file).
// A batch of more than one file holds against a crash too: before its first
// rename it writes a record of its own of its renames (AX_RenameRecord,
// locked, whole and on the disk before it bears a record's name) into the
// record folder (SetRecordFolder) for the targets at or below it, and into
// each other target's own folder for the rest; each names the target as it
// was when Add first met it, and the content hash of its new file. The
// records go after the last rename. A run that ends between the renames
// leaves its records, and AX_RenameRecord::Finish, or the first Add of a
// later batch into a folder that holds one, anything named like one or a
// record's temporary file (not a folder below it), finishes the renames
// before anything else is written there; a finish that fails part way (out
// of memory) throws nothing: it is kept for telling
// (AX_RenameRecord::TakeUntold), and that Add removes no leftover in the
// folder. A record holds AX_RenameRecord::kMaxBytes (64 MiB) at most, some
// 1.37 million files of the shortest names or 14,000 of the longest paths:
// a batch whose record would be larger fails at Commit before any rename,
// every old file kept (EFBIG).
class AX_ReplaceBatch
{
public:
    // Temporary files held open and locked at most; later ones are closed
    // once written and wait on disk under the lock of the run file.
    static constexpr size_t kMaxOpen = 64;

    AX_ReplaceBatch() = default;
    ~AX_ReplaceBatch();
    AX_ReplaceBatch(const AX_ReplaceBatch&) = delete;
    AX_ReplaceBatch& operator=(const AX_ReplaceBatch&) = delete;

    // Writes the new content of path into a temporary file beside its real
    // target, flushed but not yet synced. False, with the target untouched
    // and no new temporary file left, as for AX_ReplaceFile (errno tells
    // why). A target already pending has its waiting content replaced.
    bool Add(const wxString& path, const AX_FileWriter& write);
    // Whether a new content for path (after links) waits for Commit.
    bool IsPending(const wxString& path) const;
    // The file that holds the waiting content of path, for reading it back
    // before Commit; empty when none waits.
    std::string PendingFile(const wxString& path) const;
    // Puts every waiting file on disk; only when all are there, writes the
    // record of the renames, renames each file over its target, syncs their
    // folders and removes the record. When a content or the record cannot
    // be put on disk, nothing is replaced and every waiting file is removed.
    // A rename that fails after that (the target became a folder, the folder
    // lost its write permission) cannot be taken back: the others are still
    // done, so every target but the failed ones has its new content. True
    // when every file added so far has replaced its target; the paths that
    // caused a failure are in GetFailedPaths, the system's reason for the
    // first in GetFailedError.
    bool Commit();
    const std::vector<wxString>& GetFailedPaths() const { return m_failed; }
    int GetFailedError() const { return m_failedError; }

    // The folder whose record names the renames of targets at or below it
    // (none: each target's own folder holds the record of its renames).
    void SetRecordFolder(const std::string& folder);
    // Called before each rename of Commit with the count done: lets a test
    // stop a run there as a crash would.
    void SetRenameWatcher(std::function<void(size_t renamed)> watcher) { m_watcher = std::move(watcher); }

private:
    struct Pending
    {
        wxString path;          // as the caller named it
        std::string target;     // after links
        std::string temporary;  // locked through fd while that is open
        int fd = -1;            // -1 once closed to spare descriptors
        dev_t device = 0;       // the temporary file's identity, checked
        ino_t inode = 0;        // when it is opened again
        AX_FileIdentity before; // the target before the batch wrote anything
        bool hashed = false;    // size and hash of the content, for the record
        off_t size = 0;
        uint64_t hash = 0;
    };

    // The leftover-looking names of the target's folder, read on its first
    // use, once a record left there was finished.
    const std::vector<std::string>& FolderLeftovers(const std::string& folder);
    // Each pending file's content on disk; false for those that are not,
    // error the system's reason for the first.
    std::vector<bool> SyncPending(int& error) const;
    // The open descriptor of a pending file, opened again when it was
    // closed (owned then: *reopened is set); -1 when the file is gone.
    static int DescriptorOf(const Pending& pending, bool* reopened);
    const Pending* Find(const std::string& target) const;
    void Discard(Pending& pending);
    // Discards every pending file, then releases the folders.
    void DiscardAll();
    // Puts the run file into folder (locked) unless it is there; false when
    // it cannot be, so that files waiting there must stay open.
    bool HoldFolder(const std::string& folder);
    // Whether path is (a link of) this batch's run file.
    bool IsRunFile(const std::string& path) const;
    // Removes the run file from every folder and closes it: call once no
    // pending file waits.
    void ReleaseFolders();
    // Takes the size and content hash of a pending file; false (errno
    // tells why) when it cannot be read.
    static bool Hash(Pending& pending);
    // The size, inode, content hash and former target of a pending file for
    // its record; false (errno tells why) when it cannot be read.
    static bool Describe(Pending& pending, AX_RecordedRename& rename);
    // Writes the records of the renames; false (errno tells why, failed
    // names the file) when one cannot be put on disk, with none left.
    bool WriteRecords(std::vector<AX_RenameRecord>& records, std::string& failed);
    // The record folder (canonical) of a target and the target's folder
    // relative to it.
    std::pair<std::string, std::string> RecordPlaceOf(const std::string& target);
    void Fail(const wxString& path, int error);

    std::vector<Pending> m_pending;
    size_t m_open = 0; // pending files whose descriptor is open
    std::map<std::string, std::vector<std::string>> m_leftovers;
    std::vector<wxString> m_failed;
    int m_failedError = 0;
    std::string m_recordFolder;                     // canonical; empty when none
    std::map<std::string, std::string> m_canonical; // folder -> its canonical path
    std::function<void(size_t)> m_watcher;

    // The run file as held open on one file system.
    struct RunFile
    {
        dev_t device = 0;
        ino_t inode = 0;
        int fd = -1; // locked
    };
    std::string m_run;                  // the run's letters; chosen at the first Add
    std::vector<RunFile> m_runFiles;    // one for each file system, most often
    std::map<std::string, bool> m_held; // folder -> whether the run file is there
};

// The prefix of the temporary files of saves of target (a path without
// links): its folder, "/.", its name and ".tessaron-save-".
std::string AX_ReplaceFilePrefix(const std::string& target);
// Whether name is a temporary file of a save of a target named targetName
// (a name, no folder) beside it.
bool AX_IsReplaceTemporaryOf(const std::string& name, const std::string& targetName);
// A new name: prefixName, eight random letters and four letters that check
// them and prefixName. A name the user makes up passes AX_IsCheckedName by
// chance once in some 14 million.
std::string AX_CheckedName(const std::string& prefixName);
// Whether name is prefixName followed by random letters and their check.
bool AX_IsCheckedName(const std::string& name, const std::string& prefixName);
// Makes a new temporary file beside target, named and locked as a save's
// (never over another file, locked before its first byte); its path goes
// into path. -1, with errno telling why and nothing left, when none can be
// made or locked.
int AX_CreateLockedTemporary(const std::string& target, std::string& path);
// Removes the temporary file at path of a save that ended without cleaning
// up (killed); one a running save holds locked, one whose batch holds its
// run file locked, and anything but a regular file, stay.
void AX_RemoveIfAbandoned(const std::string& path);
// Makes the renames in folder durable; false when it cannot be synced.
bool AX_SyncFolder(const std::string& folder);
