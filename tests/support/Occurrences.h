// How often a word occurs in a text, for tests that read generated files and printouts.
#pragma once

#include <string>

// Occurrences that overlap count each.
inline size_t Occurrences(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
