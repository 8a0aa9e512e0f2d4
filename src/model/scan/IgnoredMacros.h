// The macro names a source scan passes over, built once and shared by the scanners of every file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_set>

// Names compared exactly and case-sensitively with whole tokens. An entry
// ending in "()" matches without those two characters; "()" or ")" alone
// stay plain names. Every token a scanner reads is tested, so most tokens are
// rejected by their first byte or their length before any hashing.
class AX_IgnoredMacros
{
public:
    void Add(const std::string& name);
    bool Matches(const std::string& token) const
    {
        return !token.empty() && m_firstBytes[static_cast<unsigned char>(token[0])] && token.size() <= m_longest &&
               m_keys.count(token) > 0;
    }
    bool Empty() const { return m_keys.empty(); }

private:
    std::unordered_set<std::string> m_keys;
    std::array<bool, 256> m_firstBytes{};
    size_t m_longest = 0;
};
