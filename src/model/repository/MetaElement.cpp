// The element record: fixed text fields, payload packing and the 356-byte encoding.
#include "model/repository/MetaElement.h"

#include <cstring>

namespace L = AX_RepositoryLayout;

namespace
{

bool IsContinuation(unsigned char c)
{
    // A UTF-8 continuation byte has the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence that a lead byte starts; 1 for anything else.
size_t SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Continuation bytes, ASCII and the invalid leads from 0xF8 up all count as one byte.
    return 1;
}

} // namespace

std::string AX_CutUtf8(const std::string& text, size_t maxBytes)
{
    // A text that already fits is returned unchanged, so nothing below reads past its end.
    if (text.size() <= maxBytes)
        return text;
    // Starting at the first byte beyond the cut, which exists because the text is longer than
    // maxBytes, this walks back over at most three continuation bytes to the lead of the character
    // holding that byte. For example, "ab€" (E2 82 AC) cut to 3: text[3] is 0x82, so start moves
    // to 2, where 0xE2 is found.
    size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 && IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    // Only a real lead byte whose sequence reaches past the cut moves the cut
    // back; stray continuation bytes (Latin-1 text) are cut where they stand.
    const auto lead = static_cast<unsigned char>(text[start]);
    // For the example, 2 + 3 > 3, so the cut moves to 2 and gives "ab". In "ab€c" cut to 5, start
    // stays at 5 and the three-byte sign is kept whole.
    const bool straddles = start < maxBytes && !IsContinuation(lead) && start + SequenceLength(lead) > maxBytes;
    return text.substr(0, straddles ? start : maxBytes);
}

std::string AX_ReadField(const char* field, size_t width)
{
    // Only width - 1 bytes are searched, so the last byte is never taken as text even when it is
    // not zero.
    const void* nul = std::memchr(field, '\0', width - 1);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : width - 1;
    return std::string(field, length);
}

void AX_WriteField(char* field, size_t width, const std::string& text)
{
    // The cut leaves at least one zero byte at the end, and memset pads everything after the text.
    const std::string cut = AX_CutUtf8(text, width - 1);
    std::memset(field, 0, width);
    std::memcpy(field, cut.data(), cut.size());
}

void AX_MetaElement::SetTexts(const std::array<std::string, kTextCount>& texts)
{
    std::string packed;
    total = 0;
    for (size_t i = 0; i < kTextCount; ++i)
    {
        // Each length counts the text's NUL. For example, "ab" and five empty texts give lengths
        // 3, 1, 1, 1, 1, 1 and a total of 8.
        lengths[i] = static_cast<int32_t>(texts[i].size() + 1);
        total += lengths[i];
        packed += texts[i];
        packed += '\0';
    }
    payload = std::move(packed);
}

std::string AX_MetaElement::Text(size_t index) const
{
    if (index >= kTextCount || !HasConsistentPayload())
        return std::string();
    size_t start = 0;
    for (size_t i = 0; i < index; ++i)
        start += static_cast<size_t>(lengths[i]);
    // The text starts at the sum of the earlier lengths, and its NUL is dropped; consistency was
    // checked first, so the range lies inside the payload.
    return payload->substr(start, static_cast<size_t>(lengths[index]) - 1);
}

bool AX_MetaElement::HasConsistentPayload() const
{
    if (!payload || total < 0 || payload->size() != static_cast<size_t>(total))
        return false;
    // The sum is kept in 64 bits, so six large stored lengths cannot overflow before they are
    // compared with total.
    int64_t end = 0;
    for (int32_t length : lengths)
    {
        if (length < 1)
            return false;
        end += length;
        // Checking end > total first keeps the index inside the payload. Each text's last byte
        // must be its NUL.
        if (end > total || (*payload)[static_cast<size_t>(end - 1)] != '\0')
            return false;
    }
    // The lengths must cover the whole payload, with no bytes left over.
    return end == total;
}

std::string AX_MetaElement::EncodeRecord() const
{
    // The record starts zero-filled, so the three padding bytes after the flags stay zero.
    std::string record(L::kRecordSize, '\0');
    char* bytes = record.data();
    AX_StoreInt32LE(bytes + L::kIdOffset, elementId);
    AX_StoreInt32LE(bytes + L::kKindOffset, kindCode);
    AX_WriteField(bytes + L::kNameOffset, L::kNameWidth, name);
    AX_WriteField(bytes + L::kLocationOffset, L::kLocationWidth, location);
    AX_WriteField(bytes + L::kStereotypeOffset, L::kStereotypeWidth, stereotype);
    AX_WriteField(bytes + L::kCardinalityOffset, L::kCardinalityWidth, cardinality);
    bytes[L::kFlagsOffset] = isAbstract ? 1 : 0;
    bytes[L::kFlagsOffset + 1] = isActive ? 1 : 0;
    bytes[L::kFlagsOffset + 2] = isParametrized ? 1 : 0;
    for (size_t i = 0; i < kTextCount; ++i)
        AX_StoreInt32LE(bytes + L::kLengthsOffset + 4 * i, lengths[i]);
    AX_StoreInt32LE(bytes + L::kTotalOffset, total);
    return record;
}

void AX_MetaElement::DecodeRecord(const char* record)
{
    elementId = AX_LoadInt32LE(record + L::kIdOffset);
    kindCode = AX_LoadInt32LE(record + L::kKindOffset);
    name = AX_ReadField(record + L::kNameOffset, L::kNameWidth);
    location = AX_ReadField(record + L::kLocationOffset, L::kLocationWidth);
    stereotype = AX_ReadField(record + L::kStereotypeOffset, L::kStereotypeWidth);
    cardinality = AX_ReadField(record + L::kCardinalityOffset, L::kCardinalityWidth);
    isAbstract = record[L::kFlagsOffset] != 0;
    isActive = record[L::kFlagsOffset + 1] != 0;
    isParametrized = record[L::kFlagsOffset + 2] != 0;
    for (size_t i = 0; i < kTextCount; ++i)
        lengths[i] = AX_LoadInt32LE(record + L::kLengthsOffset + 4 * i);
    total = AX_LoadInt32LE(record + L::kTotalOffset);
    // The 356-byte record does not contain the payload, so it is dropped; the record then has no
    // payload until one is read separately.
    payload.reset();
}
