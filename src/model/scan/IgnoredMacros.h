// The macro names a source scan passes over, built once and shared by the scanners of every file.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

// Names compared exactly and case-sensitively with whole tokens. An entry
// ending in "()" matches without those two characters; "()" or ")" alone
// stay plain names. Every token a scanner reads is tested, so most tokens are
// rejected by their first byte with their length, or by their last byte,
// before any hashing (in wx code most words and many macros begin "wx").
class AX_IgnoredMacros
{
public:
    void Add(const std::string& name);
    bool Matches(const std::string& token) const
    {
        return !token.empty() && (m_lengthsByFirstByte[FirstByte(token)] & LengthBit(token.size())) != 0 &&
               m_lastBytes[static_cast<unsigned char>(token.back())] && m_keys.count(token) > 0;
    }
    bool Empty() const { return m_keys.empty(); }

private:
    static unsigned char FirstByte(const std::string& name) { return static_cast<unsigned char>(name[0]); }
    // Lengths of 63 and more share the last bit.
    static uint64_t LengthBit(size_t length) { return uint64_t{1} << std::min<size_t>(length, 63); }

    std::unordered_set<std::string> m_keys;
    // For each first byte, the lengths of the names that begin with it.
    std::array<uint64_t, 256> m_lengthsByFirstByte{};
    std::array<bool, 256> m_lastBytes{};
};
