// AX_RenameRecord: the record of a batch's final renames, by which a later run finishes them after a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// What a file was, enough to tell a later change: an edit in place changes
// its times or size, a write-and-rename its inode, a creation its presence.
struct AX_FileIdentity
{
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0; // nanoseconds since the epoch
    int64_t changed = 0;  // the same for the status change time
    bool operator==(const AX_FileIdentity& other) const;
    bool operator!=(const AX_FileIdentity& other) const { return !(*this == other); }
};

// The identity of the entry name in the folder open as folderFd (a link is
// itself, not followed); AT_FDCWD with a path works too.
AX_FileIdentity AX_IdentityOf(int folderFd, const std::string& name);
// The hash of bytes (FNV-1a, 64 bits), going on from hash.
uint64_t AX_HashBytes(const void* data, size_t size, uint64_t hash = 14695981039346656037ull);
// The hash of the bytes of an open file from its start; false when it
// cannot be read whole.
bool AX_HashFile(int fd, uint64_t& hash);

// One rename of a batch, as its record names it: a whole and synced
// temporary file and the file it replaces, beside each other in a folder at
// or below the record's folder.
struct AX_RecordedRename
{
    std::string folder;    // relative to the record's folder ("" for that folder), no link on the way
    std::string temporary; // names within folder
    std::string target;
    off_t size = 0;         // the temporary file as the run wrote it: a file
    ino_t inode = 0;        // that differs in any of these, a look-alike with
    uint64_t hash = 0;      // a reused inode too, is not the run's
    AX_FileIdentity before; // the target before the run wrote anything
};

// A record, or an entry of a record's name, that Finish left where it is.
// A record that stays is found again by every later finish: what it could
// not do (damaged, targets left as they were) is told with it, once.
struct AX_LeftRecord
{
    std::string name;                 // within the folder
    std::string identity;             // tells this very entry from a later one of its name
    int error = 0;                    // why: EISDIR or ELOOP (a folder or a link, not a record), EBADMSG (a file
                                      // that is no record of this program: the user's), EPERM with others, the
                                      // reason why another user's file could not be read (with unreadable), or
                                      // why a record of this user's could not be removed (EPERM: immutable)
    bool others = false;              // another user's record, which that user's run may still finish
    bool unreadable = false;          // another user's file, which could not be read: no telling what it is
    bool damaged = false;             // a record that could not be trusted
    std::vector<std::string> lost;    // targets it names that were left as they were (kListed at most)
    size_t lostUnlisted = 0;          // the others
    std::vector<std::string> changed; // targets changed since their run began, left as they are (kListed at most)
    size_t changedUnlisted = 0;       // the others
};

// What AX_RenameRecord::Finish found and did. Each target is named once,
// however often a record names it.
struct AX_RecordOutcome
{
    // Targets named in lost, and in changed, at most; the others are counted
    // in lostUnlisted and changedUnlisted.
    static constexpr size_t kListed = 100;

    bool found = false;   // a record of a run that ended before its renames did
    bool damaged = false; // a record could not be trusted: nothing it names was renamed
    size_t renamed = 0;   // renames finished now
    // Targets that keep what they were before their run (unchanged since
    // it began): their new content was gone or not whole.
    std::vector<std::string> lost;
    size_t lostUnlisted = 0; // more of those, not named
    // Targets that changed since their run began and were left as they are,
    // their new content gone or not whole (most often saved by the user
    // after their rename: they may hold the new content with the user's
    // edit, or anything else).
    std::vector<std::string> changed;
    size_t changedUnlisted = 0; // more of those, not named
    // Targets changed since their run began (edited, replaced, created):
    // each stays as it is, and its new content went beside it (paths
    // relative to the folder: target, then the new content's name).
    std::vector<std::pair<std::string, std::string>> keptBeside;
    std::vector<AX_LeftRecord> left; // could not be removed, or not a record
    // Why a finish stopped part way (ENOMEM: out of memory), 0 when none
    // did; the records it did not finish stay for a later one.
    int unfinished = 0;
};

// A batch writes its record before its first rename and removes it after the
// last, once the renames are on disk. Each batch has a record of its own,
// ".tessaron-renames-" followed by eight random letters and four that check
// them, so that no name the user gives a file is taken for one. It is made
// new in its folder (never through a link or over another file) under a
// temporary file's name ("..tessaron-renames.tessaron-save-" and letters as
// above), locked before its first byte, written and synced, and only then
// given its record's name (never over another file); it stays locked until
// it is removed. So a record's name never shows a running batch's record
// unlocked or part written: no other process takes it for the record of a
// crashed run, and no other batch's record ever replaces or removes it.
class AX_RenameRecord
{
public:
    // The start of every record's name in its folder; alone, the one name of
    // the previous release's records.
    static const char* const kName;
    // A record's size at most: Write makes no larger one, Finish reads none.
    // It holds some 1.3 million renames of the shortest names, 14,000 of
    // the longest paths; a record's count is bounded by its size.
    static constexpr off_t kMaxBytes = off_t(64) << 20;
    // Whether name (no folder) is a record's name: kName with a dash and
    // letters that pass their check, or kName alone.
    static bool IsRecordName(const std::string& name);
    // Whether name (no folder) starts as a record's: a record's, or what the
    // user named like one, which Finish names in its outcome.
    static bool IsNamedLikeRecord(const std::string& name);
    // A new record's name (no folder), with fresh random letters.
    static std::string NewName();

    AX_RenameRecord() = default;
    // Drops the lock; a record not removed stays for a later run to finish.
    ~AX_RenameRecord();
    AX_RenameRecord(AX_RenameRecord&& other) noexcept;
    AX_RenameRecord& operator=(AX_RenameRecord&& other) noexcept;
    AX_RenameRecord(const AX_RenameRecord&) = delete;
    AX_RenameRecord& operator=(const AX_RenameRecord&) = delete;

    // Writes a new record of renames into folder (a canonical path), locked,
    // and syncs it and the folder; it has its record's name only once whole
    // and on the disk. False, with errno telling why and no record nor its
    // temporary file left, when it cannot be made, locked, put on disk or
    // named, or would be larger than kMaxBytes (EFBIG).
    bool Write(const std::string& folder, const std::vector<AX_RecordedRename>& renames);
    // Removes the record and syncs its folder: call once the renames it
    // names are on disk.
    void Remove();
    // The record's path; empty before Write.
    const std::string& GetPath() const { return m_path; }

    // Finishes the renames of every record that runs left in folder when
    // they ended between them. A record is outside input: its size is
    // bounded (kMaxBytes) and its head checked against it before any of its
    // renames is read; the renames are then read one at a time, twice:
    // once to check that the record is whole, names this very folder and
    // only paths within it that pass no link, and once to finish them, so
    // that a record costs memory for its count (8 bytes a rename) and its
    // longest field, and nothing it names is renamed unless all of it is
    // right. A target it names more than once is finished (and named in the
    // outcome) once, by its first rename. A temporary file
    // is renamed only when it is still the one the run wrote (a regular file
    // of the recorded size, inode and content hash that nobody holds
    // locked); one that is not stays, and its target as it is: named as
    // lost when it did not change since its run began, else as changed. A
    // target whose temporary file is gone is done when it is the run's file
    // or holds the new content (its size and hash). A target
    // that changed since its run began is left as it is, and the new
    // content goes beside it under a name the user sees ("NAME.generated",
    // then "NAME.generated-2" ...). A record goes afterwards, a damaged one
    // (a record's name and first line, but not whole or not of this folder)
    // too; one held by a running batch is left alone. A record of the
    // previous release (kName alone, format 1) is finished only when whole
    // and of this folder, with the checks it carries: each temporary file
    // (named with six letters) of the recorded size and inode and held by
    // nobody, and a target whose times are later than the record's writing
    // counts as changed. A record named with a dash and six letters (as
    // records were before their names were checked, of this format) is
    // finished like one of this release when its head is whole and names
    // this folder: the name alone may be the user's
    // (".tessaron-renames-backup"). Anything else named like a record (a
    // file of another name or first line, of six letters without such a
    // head, kName not a whole record of the previous release, a link, a
    // folder), another user's file (read, never locked nor changed, to
    // tell whether it is a record), and a record that cannot be removed, is
    // left where it is and named in the outcome. The unlocked temporary
    // files of records a killed run was making go.
    static AX_RecordOutcome Finish(const std::string& folder);
    // Finish, for a save that meets a record in its folder and goes on
    // without a word, and for the report of a folder: the outcome is kept,
    // for TakeUntold to hand to the report of that folder (so that a start
    // whose first save into the source folder finished a run still tells
    // it). A finish that fails part way (out of memory) throws nothing: the
    // outcome keeps why (unfinished), and the result is false.
    static bool FinishUntold(const std::string& folder);
    // The outcomes FinishUntold kept for folder since the last call, merged;
    // none is kept afterwards.
    static AX_RecordOutcome TakeUntold(const std::string& folder);
    // Every outcome FinishUntold kept, by canonical folder; none is kept
    // afterwards.
    static std::vector<std::pair<std::string, AX_RecordOutcome>> TakeAllUntold();

private:
    int m_fd = -1; // locked from its making until it is removed
    std::string m_path;
};
