// Pieces shared by the one-line UML texts of parsed members.
#include "reverse/analysis/UmlText.h"

namespace
{
// Null for any non-visibility word. Both helpers below test words with it, so each word lands in
// exactly one of their two outputs.
const char* SignOf(const std::string& word)
{
    if (word == "public")
        return "+";
    if (word == "protected")
        return "#";
    if (word == "private")
        return "-";
    return nullptr;
}
} // namespace

// Each visibility word adds its sign, so "public" and "private" give "+-", and no such word gives
// an empty string.
std::string AN_VisibilitySigns(const std::vector<std::string>& modifiers)
{
    std::string signs;
    for (const std::string& word : modifiers)
        if (const char* sign = SignOf(word))
            signs += sign;
    return signs;
}

std::string AN_OtherModifiers(const std::vector<std::string>& modifiers)
{
    std::string text;
    for (const std::string& word : modifiers)
    {
        if (SignOf(word))
            continue;
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}
