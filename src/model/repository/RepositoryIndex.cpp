// The index file of the element repository: loading, lookup, entry writes and slot allocation.
#include "model/repository/RepositoryIndex.h"

#include "model/support/FileHelpers.h"

#include <limits>
#include <sys/stat.h>

namespace L = AX_RepositoryLayout;

bool AX_RepositoryIndex::Load()
{
    m_entries.clear();
    struct stat info {};
    if (::fstat(m_handle, &info) != 0 || info.st_size < L::kHeaderSize)
        return false;
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    const long got = AX_ReadAt(m_handle, bytes.data(), bytes.size(), 0);
    if (got < L::kHeaderSize)
        return false;
    m_reserved = AX_LoadInt32LE(&bytes[0]);
    m_lastId = AX_LoadInt32LE(&bytes[4]);
    m_rootCapacity = AX_LoadInt32LE(&bytes[8]);
    const size_t count = (static_cast<size_t>(got) - L::kHeaderSize) / L::kEntrySize;
    m_entries.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const char* p = &bytes[L::kHeaderSize + i * L::kEntrySize];
        m_entries[i] = {AX_LoadInt32LE(p), AX_LoadInt32LE(p + 4), AX_LoadInt32LE(p + 8)};
    }
    return true;
}

std::optional<size_t> AX_RepositoryIndex::Find(int32_t elementId) const
{
    if (elementId == 0)
        return std::nullopt;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].elementId == elementId)
            return i;
    }
    return std::nullopt;
}

bool AX_RepositoryIndex::WriteEntry(size_t position, const AX_IndexEntry& entry)
{
    if (position > m_entries.size())
        return false;
    char bytes[L::kEntrySize];
    AX_StoreInt32LE(bytes, entry.elementId);
    AX_StoreInt32LE(bytes + 4, entry.offset);
    AX_StoreInt32LE(bytes + 8, entry.capacity);
    const int64_t at = L::kHeaderSize + static_cast<int64_t>(position) * L::kEntrySize;
    if (AX_WriteAt(m_handle, bytes, sizeof bytes, at) != L::kEntrySize)
        return false;
    if (position == m_entries.size())
        m_entries.push_back(entry);
    else
        m_entries[position] = entry;
    return true;
}

bool AX_RepositoryIndex::WriteHeader(int32_t lastId)
{
    char bytes[L::kHeaderSize];
    AX_StoreInt32LE(bytes, m_reserved);
    AX_StoreInt32LE(bytes + 4, lastId);
    AX_StoreInt32LE(bytes + 8, m_rootCapacity);
    if (AX_WriteAt(m_handle, bytes, sizeof bytes, 0) != L::kHeaderSize)
        return false;
    m_lastId = lastId;
    return true;
}

size_t AX_RepositoryIndex::FirstFit(int32_t capacity) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const AX_IndexEntry& e = m_entries[i];
        if (e.elementId == 0 && e.offset > 0 && e.capacity >= capacity)
            return i;
    }
    return m_entries.size();
}

std::optional<int32_t> AX_RepositoryIndex::AppendedOffset() const
{
    // The root record acts as an entry at offset 0 that only a strictly
    // larger offset replaces.
    AX_IndexEntry last{0, 0, m_rootCapacity};
    for (const AX_IndexEntry& e : m_entries) {
        if (e.offset > last.offset)
            last = e;
    }
    const int64_t next = int64_t{last.offset} + last.capacity + L::kSlotOverhead;
    if (next <= 0 || next > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(next);
}

std::optional<size_t> AX_RepositoryIndex::AllocateSlot(int dataHandle, int32_t capacity, AX_MetaElement& record)
{
    const bool isNew = record.elementId == 0;
    if (capacity < 0 || (isNew && (m_lastId < 0 || m_lastId == std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    if (isNew)
        record.elementId = m_lastId + 1;
    const size_t position = FirstFit(capacity);
    AX_IndexEntry entry{record.elementId, 0, capacity};
    if (position < m_entries.size()) {
        entry.offset = m_entries[position].offset;
        entry.capacity = m_entries[position].capacity;
    } else if (const auto offset = AppendedOffset()) {
        entry.offset = *offset;
    } else {
        return std::nullopt;
    }
    if (!WriteEntry(position, entry))
        return std::nullopt;
    const std::string blank(static_cast<size_t>(L::kRecordSize) + static_cast<size_t>(capacity), '\0');
    const bool blanked = AX_WriteAt(dataHandle, blank.data(), blank.size(), entry.offset)
                         == static_cast<long>(blank.size());
    // The header is the only place the last id is kept: if it cannot be
    // written, the entry must not keep an id the next element will get again.
    if (blanked && (!isNew || WriteHeader(record.elementId)))
        return position;
    WriteEntry(position, AX_IndexEntry{});
    return std::nullopt;
}
