// Readable names of the cases of parameterised tests, for their test names and ctest's list.
#pragma once

#include <wx/defs.h>

#include <cctype>
#include <initializer_list>
#include <string>

// The words joined by underscores: letters and digits kept, a minus before a
// digit read as "minus", every other run of characters one underscore; empty
// words left out. The caller keeps the names of one suite apart.
inline std::string CaseName(std::initializer_list<std::string> words)
{
    std::string name;
    for (const std::string& word : words)
    {
        std::string part;
        for (size_t i = 0; i < word.size(); ++i)
        {
            const unsigned char c = static_cast<unsigned char>(word[i]);
            if (std::isalnum(c))
                part += static_cast<char>(c);
            else if (c == '-' && i + 1 < word.size() && std::isdigit(static_cast<unsigned char>(word[i + 1])))
                part += part.empty() || part.back() == '_' ? "minus" : "_minus";
            else if (!part.empty() && part.back() != '_')
                part += '_';
        }
        while (!part.empty() && part.back() == '_')
            part.pop_back();
        if (!part.empty())
            name += (name.empty() ? "" : "_") + part;
    }
    return name.empty() ? "empty" : name;
}

// The word of a dialog button in a case name.
inline std::string ButtonWord(int id)
{
    switch (id)
    {
    case wxID_OK: return "OK";
    case wxID_CANCEL: return "Cancel";
    default: return "button" + std::to_string(id);
    }
}
