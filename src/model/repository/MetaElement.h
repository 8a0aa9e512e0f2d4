// The element record of the repository's data file, its index entry and list item.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Byte layout of the repository files. Every integer is an int32 stored
// little-endian; every text field is NUL-terminated and zero-padded, so a field
// of width w holds at most w - 1 bytes of UTF-8.
namespace AX_RepositoryLayout
{
constexpr int32_t kHeaderSize = 12;    // index header: reserved, last id, root capacity
constexpr int32_t kEntrySize = 12;     // index entry: id, slot offset, capacity
constexpr int32_t kRecordSize = 356;   // the record in front of each payload area
constexpr int32_t kHeadSize = 252;     // the part of a record that listing reads
constexpr int32_t kSlotOverhead = 360; // record plus the 4 unused bytes after the payload
constexpr int32_t kRootCapacity = 250;

constexpr size_t kIdOffset = 0;
constexpr size_t kKindOffset = 4;
constexpr size_t kNameOffset = 8;
constexpr size_t kNameWidth = 61;
constexpr size_t kLocationOffset = 69;
constexpr size_t kLocationWidth = 181;
constexpr size_t kStereotypeOffset = 250;
constexpr size_t kStereotypeWidth = 61;
constexpr size_t kCardinalityOffset = 311;
constexpr size_t kCardinalityWidth = 11;
constexpr size_t kFlagsOffset = 322; // abstract, active, parametrized, then 3 zero bytes
constexpr size_t kLengthsOffset = 328;
constexpr size_t kTotalOffset = 352;
} // namespace AX_RepositoryLayout

inline void AX_StoreInt32LE(char* bytes, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline int32_t AX_LoadInt32LE(const char* bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// The first maxBytes bytes of a UTF-8 text, shortened so that no character is
// cut in two. Bytes that are not UTF-8 are cut like single characters.
std::string AX_CutUtf8(const std::string& text, size_t maxBytes);
// The text of a fixed field: the bytes up to the first NUL, at most width - 1.
std::string AX_ReadField(const char* field, size_t width);
// Fills a fixed field with the text cut to width - 1 bytes, then zeros.
void AX_WriteField(char* field, size_t width, const std::string& text);

// One 12-byte entry of the index file. Id 0 marks a free entry.
struct AX_IndexEntry
{
    int32_t elementId = 0;
    int32_t offset = 0;   // of the slot in the data file
    int32_t capacity = 0; // bytes of the slot's payload area
};

// One element of a list read from the repository; the texts as stored.
struct AX_ElementListItem
{
    int32_t elementId = 0;
    int32_t offset = 0;
    std::string name;
    std::string location;
};

// An element as stored: the fixed record and the six payload texts (tagged
// values, attributes, operations, extra data, documentation, parameters).
// Texts are UTF-8 bytes; the fixed ones are cut to their field widths when
// encoded, so set them through AX_CutUtf8 to keep what is stored.
class AX_MetaElement
{
public:
    static constexpr size_t kTextCount = 6;

    // Packs the six texts, each followed by a NUL, and sets lengths and total.
    void SetTexts(const std::array<std::string, kTextCount>& texts);
    // Payload text number index without its NUL; empty when there is no
    // consistent payload.
    std::string Text(size_t index) const;
    // True when every length is at least 1, they add up to the total, the
    // payload holds exactly the total and every text ends in NUL.
    bool HasConsistentPayload() const;

    // The 356-byte record (the payload is not part of it).
    std::string EncodeRecord() const;
    // Takes the fixed fields, lengths and total from a 356-byte record and
    // drops the payload. Fixed texts stop at their width - 1.
    void DecodeRecord(const char* record);

    int32_t elementId = 0;
    int32_t kindCode = 0;
    std::string name;
    std::string location;
    std::string stereotype;
    std::string cardinality;
    bool isAbstract = false;
    bool isActive = false;
    bool isParametrized = false;
    std::array<int32_t, kTextCount> lengths{}; // each text's bytes with its NUL
    int32_t total = 0;                         // sum of the lengths
    std::optional<std::string> payload;        // none until set or read
};
