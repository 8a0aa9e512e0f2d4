// One operation of a class with its arguments, parsed from its one-line text.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

// One argument of an operation, as "name : type = default" or "type name".
struct AX_OperationArg
{
    wxString type;
    wxString name;
    wxString defaultValue;
};

// The parsed form of a text such as "# find(key : String) : Item {virtual}".
class AX_Operation
{
public:
    // Fills every field from text (arguments are appended, so parse into a
    // fresh operation); className decides the constructor and destructor
    // flags. The flags found (and AX_ModStatic when isStatic) are added to
    // those already set. False, nothing changed, only for a blank text.
    bool Parse(const wxString& text, const wxString& className, bool isStatic);
    // Appends the arguments of the text between the parentheses.
    void ParseArguments(const wxString& text);
    // Appends the argument of one argument's text; a blank text adds none.
    void ParseArgument(const wxString& text);
    // Takes ownership; a null argument is ignored.
    void AddArgument(std::unique_ptr<AX_OperationArg> argument);
    // "<count>-<crc>": the argument count and the signature CRC of the
    // argument types joined without separator (UTF-8 bytes); "0-0" without
    // arguments. Tells overloads apart in generated files.
    void GetSignature(wxString& text) const;
    // Whether {default} asks C++ for the compiler's definition ("= default"):
    // set on a member C++ can default, a constructor, the destructor, an
    // assignment or a comparison operator. On any other operation {default}
    // marks a default method, one with a body (a Java interface's "default").
    bool IsDefaulted() const;

    wxString returnType; // may be empty
    wxString name;
    // The name as C++ spells it: name, but with one blank between the words
    // of an operator name ("operator const char*", where name holds
    // "operatorconstchar*" and keys the user blocks as before).
    wxString spelledName;
    int visibility = 0;    // AX_Visibility
    int modifierFlags = 0; // AX_ModifierFlag bits
    bool isConstructor = false;
    bool isDestructor = false;
    std::vector<AX_OperationArg> arguments; // in text order
    wxString signature;                     // as GetSignature, set by Parse
};
