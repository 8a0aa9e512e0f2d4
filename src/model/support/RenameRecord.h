// AX_RenameRecord: the record of a batch's final renames, by which a later run finishes them after a crash.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// One rename of a batch, as its record names it: a whole and synced
// temporary file and the file it replaces, beside each other in a folder at
// or below the record's folder.
struct AX_RecordedRename
{
    std::string folder;    // relative to the record's folder ("" for that folder), no link on the way
    std::string temporary; // names within folder
    std::string target;
    off_t size = 0;  // the temporary file's size and inode once synced: a
    ino_t inode = 0; // file that differs is not the one the run wrote
};

// What AX_RenameRecord::Finish found and did.
struct AX_RecordOutcome
{
    bool found = false;            // a record of a run that ended before its renames did
    bool damaged = false;          // the record could not be trusted: nothing it names was renamed
    size_t renamed = 0;            // renames finished now
    std::vector<std::string> lost; // targets left as they were: their new content was gone or not whole
};

// A batch writes its record (a hidden file, written atomically and synced)
// before its first rename and removes it after the last, once the renames
// are on disk. While the batch runs it holds the record locked, so no other
// process takes it for the record of a crashed run.
class AX_RenameRecord
{
public:
    // The record's name in its folder.
    static const char* const kName;

    AX_RenameRecord() = default;
    // Drops the lock; a record not removed stays for a later run to finish.
    ~AX_RenameRecord();
    AX_RenameRecord(AX_RenameRecord&& other) noexcept;
    AX_RenameRecord& operator=(AX_RenameRecord&& other) noexcept;
    AX_RenameRecord(const AX_RenameRecord&) = delete;
    AX_RenameRecord& operator=(const AX_RenameRecord&) = delete;

    // Writes the record of renames into folder (a canonical path) and syncs
    // it and the folder. False, with errno telling why and no record left,
    // when it cannot be put on disk.
    bool Write(const std::string& folder, const std::vector<AX_RecordedRename>& renames);
    // Removes the record and syncs its folder: call once the renames it
    // names are on disk.
    void Remove();
    // The record's path; empty before Write.
    const std::string& GetPath() const { return m_path; }

    // Finishes the renames of a record that a run left in folder when it
    // ended between them. A record is outside input: it is read whole or
    // not at all, acted on only when it names this very folder, and each of
    // its paths must stay within the folder without passing a link. A
    // temporary file is renamed only when it is still the whole one the run
    // wrote (a regular file of the recorded size and inode that nobody holds
    // locked); one that is not stays for the clean-up of leftovers, and its
    // target as it was. The record goes afterwards, a damaged one too; one
    // still held by a running batch is left alone.
    static AX_RecordOutcome Finish(const std::string& folder);

private:
    int m_fd = -1; // locked while the batch renames
    std::string m_path;
};
