// Runs a source parser on a text or file and describes its classes as text.
#include "ParseHelpers.h"

namespace
{
// Adds the separator only once text is non-empty, so {"a","b"} with ", " gives "a, b", an empty
// list gives "", and leading empty words leave no separator: {"", "a"} gives "a".
std::string Join(const std::vector<std::string>& words, const char* separator)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

// Starts with "kind name" and appends each section only when its list has entries, in a fixed
// order: [modifiers], : bases, | interfaces, <params>; e.g. "class P [public] : public B".
std::string DescribeHead(const AN_Class& cls)
{
    std::string text = cls.GetKind() + " " + cls.GetName();
    if (!cls.GetModifiers().empty())
        text += " [" + Join(cls.GetModifiers(), " ") + "]";
    std::vector<std::string> bases;
    for (const AN_BaseClass& base : cls.GetBaseClasses())
        bases.push_back(base.access.empty() ? base.name : base.access + " " + base.name);
    if (!bases.empty())
        text += " : " + Join(bases, ", ");
    if (!cls.GetInterfaces().empty())
        text += " | " + Join(cls.GetInterfaces(), ", ");
    if (!cls.GetTemplateParams().empty())
        text += " <" + Join(cls.GetTemplateParams(), ", ") + ">";
    return text;
}
} // namespace

// Classes and members keep their list order, with all attributes listed before any operation of
// the same class.
std::string DescribeClasses(const AN_ClassList& classes)
{
    std::string text;
    for (const auto& cls : classes)
    {
        text += DescribeHead(*cls) + "\n";
        for (const auto& attribute : cls->GetAttributes())
            text += "  a " + attribute->GetUmlText() + "\n";
        for (const auto& operation : cls->GetOperations())
        {
            // Constructor is tested before destructor, so an operation flagged as both is tagged
            // "c".
            const char* tag = operation->IsConstructor() ? "c" : operation->IsDestructor() ? "d" : "o";
            text += std::string("  ") + tag + " " + operation->GetUmlText() + "\n";
        }
    }
    return text;
}

// The caller owns state, so successive calls continue one sequence and a given seed always yields
// the same mutants.
std::string MutateSource(const std::string& source, unsigned& state)
{
    auto next = [&state](size_t bound) {
        state = state * 1103515245u + 12345u;
        // Uses the bits above the lowest eight; a bound of 0 yields 0 instead of dividing by zero.
        return bound == 0 ? size_t(0) : size_t(state >> 8) % bound;
    };
    static const char* const pieces[] = {"{",  "}",   "(",  ")",      "<",        ">",  ";", ",", "\"", "'", "/*",
                                         "//", "\n#", "\\", "class ", "template", "::", "[", "]", "=",  "~", "\xff"};
    std::string text = source;
    // Between 1 and 6 edits per mutant.
    const int edits = 1 + static_cast<int>(next(6));
    for (int i = 0; i < edits; ++i)
    {
        // at may equal the size, which inserts at the end; erase and substr clamp a length running
        // past the end.
        const size_t at = next(text.size() + 1);
        const size_t length = next(40);
        switch (next(4))
        {
        case 0: text.erase(at, length); break;
        case 1: text.insert(at, text.substr(next(text.size() + 1), length)); break;
        case 2: text.insert(at, pieces[next(sizeof pieces / sizeof *pieces)]); break;
        // Repeats one character of the text 1 to 3 times, or 'x' when the text is empty.
        default: text.insert(at, std::string(next(3) + 1, text.empty() ? 'x' : text[next(text.size())])); break;
        }
    }
    return text;
}
