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
// missing. The default starts at the first "=" outside brackets and type
// arguments ("Tag = void", "N : int = 4"); of the rest, a single ":" ("::"
// belongs to a type) ends the name and ";" ends the text. False, parameter
// unchanged, for a blank text.
bool AX_ParseTemplateParam(AX_TemplateParam& parameter, const wxString& text);

// The texts of the parameters in a class's parameters field: one per line,
// and within a line split at the commas outside quotes, brackets and type
// arguments ("Map = std::map<int, int>" is one). A "<" opens type arguments
// only right after a name and before neither "<" nor "=" ("N : int = 1 << 3"
// opens none); a ">" closes only what is open.
std::vector<wxString> AX_SplitTemplateParams(const wxString& text);
