// The index file of the element repository for the length of one operation, kept between operations only while the file
// is provably unchanged.
#pragma once

#include "model/repository/MetaElement.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The index file as seen under the caller's lock. Other processes change the
// file between operations, so a copy kept from an earlier operation is used
// only while the file still has the same device, inode, size and modification
// and change times to the nanosecond (taken under the lock, also after this
// process's own writes) and the same header; otherwise the file is read again
// (and what is known of the record heads forgotten). File times come from a
// coarse clock, so every changing operation first counts itself in the
// header's first field (CountChange), which files of earlier versions hold as
// 0. Every change is written through to the file at once and mirrored in the
// copy only when the write succeeded; a failed write drops the kept copy.
// Does not own the handle.
class AX_RepositoryIndex
{
public:
    explicit AX_RepositoryIndex(int handle) : m_handle(handle) {}
    ~AX_RepositoryIndex();

    // The header and entries: the kept copy while the file is unchanged, else
    // one read of the file. A trailing part of an entry is ignored, as if the
    // file ended before it. False when the header is short.
    bool Load();

    int32_t LastId() const;
    const std::vector<AX_IndexEntry>& Entries() const;
    // The position of the first entry with the id; none for id 0 or not found.
    std::optional<size_t> Find(int32_t elementId) const;

    // Bumps the change count in the header: a changing operation does so
    // under its lock before its first write. False (nothing changed) when
    // the header cannot be written.
    bool CountChange();

    // Writes entry number position; the position one past the last appends.
    bool WriteEntry(size_t position, const AX_IndexEntry& entry);

    // Gives the record a slot of at least capacity bytes: a new element (id 0)
    // gets the next id (kept in the record even on failure); the first free
    // entry that is large enough is taken, otherwise an entry is appended
    // behind the slot with the largest offset. The slot is blanked in the data
    // file. On failure the taken entry is cleared to {0, 0, 0} and the header
    // is left as it was. A free slot or a last slot that reaches beyond the
    // data file is damage: nothing is written. Returns the entry's position,
    // or none.
    std::optional<size_t> AllocateSlot(int dataHandle, int32_t capacity, AX_MetaElement& record);

    // Whether the entry's whole slot (record and capacity) lies inside a data
    // file of dataSize bytes, as every slot blanked at its allocation does;
    // one that does not is damage, never written to.
    static bool IsSlotInFile(const AX_IndexEntry& entry, int64_t dataSize);

    // Forgets every kept copy (tests use it to compare with a fresh read).
    static void ForgetAll();

    struct Contents;

private:
    bool WriteHeader(int32_t lastId);
    // After a write of this process: the kept copy stays valid for the file
    // as it is now, or is dropped when that cannot be told.
    void Restamp();
    void Drop();

    int m_handle;
    std::shared_ptr<Contents> m_contents;
};
