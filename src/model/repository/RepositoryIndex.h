// The index file of the element repository, read whole for the length of one operation.
#pragma once

#include "model/repository/MetaElement.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A copy of the index file taken under the caller's lock. Nothing may be kept
// between operations (other processes change the file), so each operation
// loads a fresh one; every change is written through to the file at once and
// mirrored in the copy only when the write succeeded. Does not own the handle.
class AX_RepositoryIndex
{
public:
    explicit AX_RepositoryIndex(int handle) : m_handle(handle) {}

    // Reads header and entries with one read. A trailing part of an entry is
    // ignored, as if the file ended before it. False when the header is short.
    bool Load();

    int32_t LastId() const { return m_lastId; }
    const std::vector<AX_IndexEntry>& Entries() const { return m_entries; }
    // The position of the first entry with the id; none for id 0 or not found.
    std::optional<size_t> Find(int32_t elementId) const;

    // Writes entry number position; the position one past the last appends.
    bool WriteEntry(size_t position, const AX_IndexEntry& entry);

    // Gives the record a slot of at least capacity bytes: a new element (id 0)
    // gets the next id (kept in the record even on failure); the first free
    // entry that is large enough is taken, otherwise an entry is appended
    // behind the slot with the largest offset. The slot is blanked in the data
    // file. On failure the taken entry is cleared to {0, 0, 0} and the header
    // is left as it was. Returns the entry's position, or none.
    std::optional<size_t> AllocateSlot(int dataHandle, int32_t capacity, AX_MetaElement& record);

private:
    size_t FirstFit(int32_t capacity) const;
    std::optional<int32_t> AppendedOffset() const;
    bool WriteHeader(int32_t lastId);

    int m_handle;
    int32_t m_reserved = 0;
    int32_t m_lastId = 0;
    int32_t m_rootCapacity = 0;
    std::vector<AX_IndexEntry> m_entries;
};
