// AX_ReplacedFileLock: the one lock rule for files that saves replace whole.
#pragma once

#include <wx/string.h>

// An exclusive lock that keeps every other opener (another Tessaron, or
// another document of this one) away from a file that saves replace. A save
// writes a new file and renames it over the old one, so a lock on the file
// itself would stay with the replaced copy and protect nothing after the
// first save. The lock is therefore held on a lock file beside the file that
// saves replace (links followed), ".NAME.lock", which no save replaces; it
// is removed when the lock is released. In a folder where no lock file can
// be made no save can be made either, and the file itself is locked.
// Refused locks go through AX_OpenLockedFile's retry question.
class AX_ReplacedFileLock
{
public:
    AX_ReplacedFileLock() = default;
    ~AX_ReplacedFileLock();
    AX_ReplacedFileLock(AX_ReplacedFileLock&& other) noexcept;
    // Releases the lock held before taking the other's.
    AX_ReplacedFileLock& operator=(AX_ReplacedFileLock&& other) noexcept;
    AX_ReplacedFileLock(const AX_ReplacedFileLock&) = delete;
    AX_ReplacedFileLock& operator=(const AX_ReplacedFileLock&) = delete;

    // Locks path (which need not exist yet), naming it by label in the retry
    // question. A lock held before is released only when the new one is
    // taken. False, with the old lock kept and errno telling why, when
    // refused or when the file's folder is missing or not writable.
    bool Acquire(const wxString& path, const wxString& label);
    void Release();
    bool IsHeld() const { return m_handle >= 0; }
    // The path given to Acquire; empty when no lock is held.
    const wxString& GetPath() const { return m_path; }

    // Whether the lock of path could be taken now (nobody holds it).
    static bool IsFree(const wxString& path);
    // The lock file that guards path; empty in a folder where none can be
    // made (the file itself is locked there).
    static wxString LockFileOf(const wxString& path);

private:
    int m_handle = -1;
    wxString m_path;
    wxString m_lockFile; // removed on release; empty when the file itself is locked
};
