// AX_GeneModuleBase: output paths, banners, history and class comments, relationship members, added structors.
#include "codegen/base/GeneModuleBase.h"

#include "codegen/userblocks/SourceData.h"
#include "model/kinds/ElementKinds.h"
#include "model/settings/ConfigHandler.h"

#include "model/members/MemberText.h"
#include "model/support/FileHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

// GetFailureMessage puts the reason from the last SetError after this text, separated by a blank
// line.
const char AX_GenerationFailedMessage[] = "Code generation failed!\nCheck that the destination source file can be "
                                          "written\nand the userblock structure is valid if the file exists.";

namespace
{

// True for a name that cannot stand alone as a file name: empty, "." or "..", or holding any of
// the listed characters, a control character or white space; "Box<T>" fails on its '<'.
bool IsUnsafeName(const wxString& name)
{
    if (name.empty() || name == "." || name == "..")
        return true;
    for (const wxUniChar c : name)
    {
        // Besides separators and blanks, what no file system of a shared
        // project takes (a placeholder "Map<K, V>" of an imported base).
        if (wxString("/\\:<>\"|?*").Find(c) != wxNOT_FOUND || c.GetValue() < 0x20 || wxIsspace(c))
            return true;
    }
    return false;
}

bool HasParentComponent(const wxString& location)
{
    wxString rest = location;
    // Backslashes become slashes first so "a\..\b" is caught too; only a whole ".." component
    // counts, so "a..b" or "..x" pass.
    rest.Replace("\\", "/");
    for (const wxString& part : wxSplit(rest, '/', '\0'))
    {
        if (part == "..")
            return true;
    }
    return false;
}

// The count of a multiplicity text: "*" anywhere is many; "a..b" gives b (0
// when no number follows, 1 when it is negative); anything else is one.
long ParseMultiplicity(const std::string& text)
{
    if (text.find('*') != std::string::npos)
        return AX_GeneMany;
    const size_t range = text.find("..");
    if (range == std::string::npos)
        return 1;
    // Worked cases: "0..5" gives 5, "1.." gives 0, "0..-3" gives 1, "1..*" is many through the
    // star test, and "3" has no range so gives 1.
    const long count = std::strtol(text.c_str() + range + 2, nullptr, 10);
    return count < 0 ? 1 : count;
}

} // namespace

std::string AX_Utf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

AX_GeneModuleBase::AX_GeneModuleBase(const AX_ConfigHandler& config) : m_config(config)
{
    // Goes through SetIndent so that m_indent and m_indentWidth agree from the start.
    SetIndent(3);
}

AX_GeneModuleBase::~AX_GeneModuleBase() = default;

void AX_GeneModuleBase::SetIndent(int width)
{
    m_indentWidth = width;
    // A negative width gives an empty indent but is still stored as the width.
    m_indent.assign(width > 0 ? static_cast<size_t>(width) : 0, ' ');
}

// A prefix follows a final line feed too: "a\nb\n" with two blanks becomes "a\n  b\n  ".
void AX_GeneModuleBase::PrefixLines(std::string& text, const std::string& prefix) const
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
    {
        result += c;
        if (c == '\n')
            result += prefix;
    }
    text.swap(result);
}

std::string AX_GeneModuleBase::GetAttributeType(const wxString& type) const
{
    return type.empty() ? std::string("int") : AX_Utf8(type);
}

std::string AX_GeneModuleBase::GetReturnType(const wxString& type) const
{
    return type.empty() ? std::string("void") : AX_Utf8(type);
}

std::string AX_GeneModuleBase::GetArgumentList(const AX_Operation& operation, bool withDefaults,
                                               bool numberUnnamed) const
{
    std::string text;
    for (size_t i = 0; i < operation.arguments.size(); ++i)
    {
        const AX_OperationArg& argument = operation.arguments[i];
        const std::string type = GetAttributeType(argument.type);
        // Positions count from 1 over all arguments, named or not: (int x, int) with numberUnnamed
        // gives "int x, int _n2".
        const std::string name =
            argument.name.empty() && numberUnnamed ? "_n" + std::to_string(i + 1) : AX_Utf8(argument.name);
        text += (i == 0 ? "" : ", ") + DeclareArgument(type, name);
        if (withDefaults && !argument.defaultValue.empty())
            text += " = " + AX_Utf8(argument.defaultValue);
    }
    return text;
}

wxString AX_GeneModuleBase::GetFailureMessage() const
{
    wxString message = AX_GenerationFailedMessage;
    if (!m_errorText.empty())
        message << "\n\n" << m_errorText;
    return message;
}

bool AX_GeneModuleBase::SetError(const wxString& text)
{
    m_errorText = text;
    return false;
}

bool AX_GeneModuleBase::MakeOutputPath(const AX_GeneClass& cls, const wxString& extension, wxString& path)
{
    // Cleared first, so a call that succeeds leaves no reason from an earlier failure.
    m_errorText.clear();
    // The class name is checked only where it names the file: a class
    // "Box<T>" of its own source file "Box.java" is fine.
    if (cls.sourceFile.empty() && IsUnsafeName(cls.name))
        return SetError("The class name \"" + cls.name + "\" cannot be used as a file name.");
    if (HasParentComponent(cls.location))
        return SetError("The package location \"" + cls.location + "\" leads out of the source folder.");
    wxString folder = m_config.GetSourceFolder(cls.location);
    wxString base = cls.name;
    // With a source file, its last component less its last extension names the file and its folder
    // part, if any, replaces the configured folder: "src/Box.impl.cpp" with ".h" gives
    // "src/Box.impl.h", while a bare "Box.java" stays in the source folder.
    if (!cls.sourceFile.empty())
    {
        wxString file = cls.sourceFile;
        file.Replace("\\", "/");
        const size_t slash = file.rfind('/');
        base = slash == wxString::npos ? file : file.Mid(slash + 1);
        const size_t dot = base.rfind('.');
        if (dot != wxString::npos)
            base.Truncate(dot);
        // A name that is all extension (".java") or a path ending in a slash leaves an empty base.
        if (base.empty())
            return SetError("The source file \"" + cls.sourceFile + "\" names no file.");
        if (file.length() >= 2 && file[1] == ':')
            return SetError("The source file \"" + cls.sourceFile + "\" names a drive, which this system has not.");
        if (slash != wxString::npos)
            folder = slash == 0 ? wxString("/") : file.Left(slash);
    }
    AX_StripTrailingBackslash(folder);
    path = folder + "/" + base + extension;
    return true;
}

std::vector<AX_GeneRelationMember> AX_GeneModuleBase::GetRelationMembers(const AX_GeneClass& cls, int visibility) const
{
    std::vector<AX_GeneRelationMember> members;
    for (const AX_GeneRelation& line : cls.relations)
    {
        if (line.kind < AX_RelationAssociation || line.kind > AX_RelationComposition)
            continue;
        const bool fromSelf = line.from.shapeId == cls.shapeId;
        const bool toSelf = line.to.shapeId == cls.shapeId;
        // A navigable line reaching the class from another gives it nothing; a line from the class
        // to itself takes its to end and so a member of its own type.
        if (toSelf && line.navigable && !fromSelf)
            continue;
        // The class at the 'to' end of a line that is not navigable gets a
        // member of the 'from' class, not one of its own type.
        const AX_GeneLineEnd& other = toSelf && !fromSelf ? line.from : line.to;
        AX_GeneRelationMember member;
        // An end of visibility 0 becomes 3 before the filter, so asking for 3 also returns members
        // of unset ends.
        member.visibility = other.visibility == 0 ? 3 : other.visibility;
        if (visibility != 0 && member.visibility != visibility)
            continue;
        member.type = AX_Utf8(other.name.empty() ? wxString(AX_NoName) : other.name);
        member.count = ParseMultiplicity(AX_Utf8(other.multiplicity));
        // Role "owner" gives "m_owner"; with no role an end named "Item" gives "m_theItem", or
        // "m_theItemList" for a "*" multiplicity.
        member.name = "m_" + (other.role.empty() ? "the" + member.type + (member.count == AX_GeneMany ? "List" : "")
                                                 : AX_Utf8(other.role));
        // The address test tells which end was chosen: only a composition whose from end is this
        // class, its member being the to end, is held by value; one reaching the class at its to
        // end is not.
        member.byValue = line.kind == AX_RelationComposition && fromSelf && &other == &line.to;
        members.push_back(member);
    }
    return members;
}

std::vector<std::string> AX_GeneModuleBase::GetLineTargets(const AX_GeneClass& cls, int firstKind, int lastKind,
                                                           bool unique)
{
    std::vector<std::string> names;
    std::vector<long> seen;
    for (const AX_GeneRelation& line : cls.relations)
    {
        if (line.kind < firstKind || line.kind > lastKind || line.to.shapeId == cls.shapeId)
            continue;
        // Uniqueness goes by shape id, not name, so two distinct shapes of one name are both
        // listed.
        if (unique && std::find(seen.begin(), seen.end(), line.to.shapeId) != seen.end())
            continue;
        seen.push_back(line.to.shapeId);
        names.push_back(EndName(line.to));
    }
    return names;
}

std::string AX_GeneModuleBase::DeclareArgument(const std::string& type, const std::string& name)
{
    // A variadic parameter takes no name, whatever the member text gave it.
    if (type == "...")
        return type;
    const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    int angles = 0;
    for (size_t open = 0; open < type.size(); ++open)
    {
        // A parameter list inside type arguments is part of a type
        // ("std::function<void(const std::string&)>"), never a declarator.
        angles += type[open] == '<' ? 1 : type[open] == '>' ? -1 : 0;
        if (type[open] != '(' || angles > 0)
            continue;
        // Each '(' outside type arguments is tried in turn: after optional words, "::" and blanks
        // it must meet '*' or '&' to open a declarator, as in "void(Cls::*)()".
        size_t i = open + 1;
        while (i < type.size() && (isWord(type[i]) || type[i] == ':' || type[i] == ' '))
            ++i;
        if (i >= type.size() || (type[i] != '*' && type[i] != '&'))
            continue;
        while (++i < type.size() && type[i] == ' ')
        {}
        // A word after the sign means the declarator is named already, so the type is returned as
        // it is: "int(*fn)(int)".
        if (i < type.size() && isWord(type[i]))
            return type;
        // An unnamed declarator takes the name before its ')': "int(*)(int)" with "fn" gives
        // "int(*fn)(int)".
        if (i < type.size() && type[i] == ')')
            return type.substr(0, i) + name + type.substr(i);
    }
    // No declarator found ("int(int)", "std::function<void(int)>"): type, blank, name.
    return type + " " + name;
}

std::string AX_GeneModuleBase::GetBaseReference(const AX_GeneRelation& line)
{
    return line.baseText.empty() ? EndName(line.to) : AX_Utf8(line.baseText);
}

std::string AX_GeneModuleBase::EndName(const AX_GeneLineEnd& end)
{
    return AX_Utf8(end.name.empty() ? wxString(AX_NoName) : end.name);
}

std::vector<AX_Operation> AX_GeneModuleBase::GetStructors(const AX_GeneClass& cls, bool destructors,
                                                          const wxString& addedText)
{
    std::vector<AX_Operation> result;
    for (const AX_Operation& operation : cls.operations)
    {
        if (destructors ? operation.isDestructor : operation.isConstructor)
            result.push_back(operation);
    }
    // The added text is used only when the class declares none of the asked kind; it is parsed
    // with the structor name and as non-utility, and a text that fails to parse adds nothing.
    if (result.empty() && !cls.IsInterface() && !addedText.empty())
    {
        AX_Operation added;
        if (added.Parse(addedText, GetStructorName(cls), false))
            result.push_back(added);
    }
    return result;
}

wxString AX_GeneModuleBase::GetStructorName(const AX_GeneClass& cls)
{
    // "Box<T>" and "Box <T>" both give "Box": the text before the first '<' loses its trailing
    // blanks; a name without '<' is kept whole apart from trailing blanks.
    return cls.name.BeforeFirst('<').Trim();
}
