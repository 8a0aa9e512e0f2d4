// One parameter of a parametrized class, parsed from "name : type = default".
#pragma once

#include <wx/string.h>

#include <vector>

struct AX_TemplateParam
{
    // What the parameter is: empty, "class" or "typename" for a type; the
    // type of a value ("int", "std::size_t"); "template <class> class" for a
    // template. A pack's ends in "..." ("class...", "int...").
    wxString type;
    wxString name;         // "T" when the text names none
    wxString defaultValue; // may be empty

    // Whether it stands for one type (an empty type, "class" or "typename"):
    // the only kind Java and C# can write.
    bool IsTypeParameter() const;
    bool IsPack() const { return type.EndsWith("..."); }
};

// Parses "name : type = default", where both ": type" and "= default" may be
// missing. A ";" outside quotes, comments and brackets ends the text: what
// follows is a note, cut from the default too ("N : int = 4; note" defaults to
// "4"). A comment that runs to the end, a "//" one or a "/*" one never closed,
// is cut as such a note; a closed one stays ("N : int = 4 /* max; see doc */"
// defaults to "4 /* max; see doc */"). The default starts at the first "="
// outside comments, brackets and type arguments ("Tag = void", "N : int =
// 4"); ":=" counts as "=" ("N : int:=4"). Before it, a single ":" ("::"
// belongs to a type) ends the name, and a single ":" at the type's end is
// dropped. A "'" within a number separates digits and opens no literal
// ("N : long = 1'000; note" defaults to "1'000"; "u8'x'" stays a literal).
// Name and type are spaced out as member texts are (AX_SpaceOutTokens); a
// missing name is "T". False, parameter unchanged, for a blank text.
bool AX_ParseTemplateParam(AX_TemplateParam& parameter, const wxString& text);

// The text that AX_ParseTemplateParam reads back as the same parameter:
// "name : type = default", an empty type or default left out ("T", "Tag =
// void"). Import code writes the parameters field in this form, from the
// bytes of a source file; hence one form for both kinds of text.
template <class Text>
Text AX_TemplateParamText(const Text& name, const Text& type, const Text& defaultValue)
{
    Text text = name;
    if (!type.empty())
        text += " : " + type;
    if (!defaultValue.empty())
        text += " = " + defaultValue;
    return text;
}
wxString AX_TemplateParamText(const AX_TemplateParam& parameter);

// The texts of the parameters in a class's parameters field: one per line,
// and within a line split at the commas outside quotes, comments, brackets and
// type arguments ("Map = std::map<int, int>" is one; a "//" comment runs to the
// line's end; "N : long = 1'000, M" is two). A "<" opens type arguments only
// right after a name and before neither "<" nor "=" ("N : int = 1 << 3" opens
// none); a ">" closes only what is open. A note after ";" ends at such a comma
// too ("N : int; a note, M" is two parameters).
std::vector<wxString> AX_SplitTemplateParams(const wxString& text);
