// AX_GeneModuleCpp: the header file.
#include "codegen/cpp/GeneModuleCpp.h"

#include "codegen/userblocks/CppSourceData.h"
#include "model/kinds/ElementKinds.h"
#include "model/members/MemberText.h"
#include "model/settings/SourceLanguage.h"

#include <algorithm>

AX_GeneModuleCpp::~AX_GeneModuleCpp() = default;

// The header is laid out in this order: guard, banner, HEADERH block, includes, class comment,
// template line, class head, then the public, protected and private sections, the closing brace,
// GLOBALH, and the guard end. All of it is written at once at the end.
bool AX_GeneModuleCpp::WriteHeader(const AX_GeneClass& cls)
{
    wxString path;
    if (!MakeOutputPath(cls, AX_SourceFileExtension(1), path))
        return false;
    AX_CppSourceData store;
    bool existed = false;
    if (!ReadOldFile(path, store, m_fullMarkers ? &AX_CppSourceData::ReadHeader : &AX_CppSourceData::ReadHeaderMinimal,
                     existed))
        return false;
    // For a class named Shape, the guard is _SHAPE_H_.
    const std::string upper = AX_Utf8(cls.name.Upper());
    std::string text = "#ifndef _" + upper + "_H_\n#define _" + upper + "_H_\n";
    text += GetBanner(path);
    text += GetPlainBlock("HEADERH", GetFirstBlock(store, "HEADERH", existed, std::string())) + "\n";
    text += GetIncludes(cls) + "\n";
    if (m_fullMarkers)
        text += GetClassComment(cls, store, true);
    // This is the class head, so the template line keeps the parameters' defaults.
    if (cls.isParametrized)
        text += GetTemplateLine(cls, true);
    text += "class " + AX_Utf8(cls.name) + GetBaseList(cls) + "\n{\n";
    // CLASSDEF text stands before the first access label, where a class's members are private.
    text += GetPlainBlock("CLASSDEF", store.GetBlock("CLASSDEF"));
    text += " public:\n\n";
    // Constructors and destructors open the public section ahead of the other public operations.
    const std::string structors = GetConstructorDecls(cls, store);
    if (!structors.empty())
        text += structors + "\n";
    // All three access labels are always written, even for an empty section.
    text += GetSection(cls, AX_VisibilityPublic, store);
    text += " protected:\n\n" + GetSection(cls, AX_VisibilityProtected, store);
    text += " private:\n\n" + GetSection(cls, AX_VisibilityPrivate, store);
    text += GetPlainBlock("CLASSMEMB", store.GetBlock("CLASSMEMB"));
    text += "};\n\n";
    text += GetPlainBlock("GLOBALH", store.GetBlock("GLOBALH")) + "\n";
    text += "#endif // _" + upper + "_H_\n\n";
    return WriteFile(path, text);
}

// The operations and members of one section; the public one also takes those
// without a visibility, after the public ones.
std::string AX_GeneModuleCpp::GetSection(const AX_GeneClass& cls, int visibility, AX_CppSourceData& store) const
{
    // The public section holds public operations, then operations without a visibility, then
    // public members, then members without a visibility. Items without a visibility thus become
    // public in C++.
    std::vector<std::string> parts;
    parts.push_back(GetOperationDecls(cls, visibility, store));
    if (visibility == AX_VisibilityPublic)
        parts.push_back(GetOperationDecls(cls, AX_VisibilityNone, store));
    parts.push_back(GetMembers(cls, visibility));
    if (visibility == AX_VisibilityPublic)
        parts.push_back(GetMembers(cls, AX_VisibilityNone));
    std::string text;
    for (const std::string& part : parts)
    {
        if (!part.empty())
            text += part + "\n";
    }
    return text;
}

// One include per element named by the class's lines, each once; then a
// declaration of every class that a relationship member names, since two
// classes that refer to each other include each other's headers and one of
// them then comes first.
std::string AX_GeneModuleCpp::GetIncludes(const AX_GeneClass& cls) const
{
    const std::vector<std::string> names = GetLineTargets(cls, AX_RelationDependency, AX_RelationRealization, true);
    std::string text;
    for (const std::string& name : names)
        text += "#include \"" + name + ".h\"\n";
    std::vector<std::string> declared;
    for (const AX_GeneRelationMember& member : GetRelationMembers(cls, 0))
    {
        // The class's own type and repeated types are skipped by a linear search. Two members of
        // type Node therefore give a single "class Node;".
        if (member.type != AX_Utf8(cls.name) &&
            std::find(declared.begin(), declared.end(), member.type) == declared.end())
        {
            declared.push_back(member.type);
            text += "class " + member.type + ";\n";
        }
    }
    // A blank line follows only when something was written.
    return text.empty() ? text : text + "\n";
}

std::string AX_GeneModuleCpp::GetBaseList(const AX_GeneClass& cls) const
{
    std::vector<std::string> items;
    for (const AX_GeneRelation& line : cls.relations)
    {
        // Both generalization and realization lines become bases, and self-lines are dropped.
        if ((line.kind != AX_RelationGeneralization && line.kind != AX_RelationRealization) ||
            line.to.shapeId == cls.shapeId)
            continue;
        // "virtual" yields "virtual public ". Any other stereotype, including none, yields "public
        // ".
        const char* access = line.stereotype == "private"     ? "private "
                             : line.stereotype == "protected" ? "protected "
                             : line.stereotype == "virtual"   ? "virtual public "
                                                              : "public ";
        items.push_back(access + GetBaseReference(line));
    }
    if (items.empty())
        return std::string();
    // One base stays on the head line (" : public Base"). Several bases each take their own
    // indented line: " : ", then "    public A," and "    private B".
    if (items.size() == 1)
        return " : " + items.front();
    std::string text = " : \n";
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ",\n") + m_indent + items[i];
    return text;
}

std::string AX_GeneModuleCpp::GetConstructorDecls(const AX_GeneClass& cls, AX_CppSourceData& store) const
{
    std::string text;
    for (const AX_Operation& operation : GetStructors(cls, false, cls.name))
        text += GetOperationDecl(cls, operation, store);
    // Destructors come after all constructors.
    for (const AX_Operation& operation : GetStructors(cls, true, "~" + cls.name + " {virtual}"))
        text += GetOperationDecl(cls, operation, store);
    return text;
}

std::string AX_GeneModuleCpp::GetOperationDecls(const AX_GeneClass& cls, int visibility, AX_CppSourceData& store) const
{
    std::string text;
    for (const AX_Operation& operation : cls.operations)
    {
        // Visibility must match exactly, and constructors and destructors are left out because
        // GetConstructorDecls has already written them.
        if (operation.visibility == visibility && !operation.isConstructor && !operation.isDestructor)
            text += GetOperationDecl(cls, operation, store);
    }
    return text;
}

std::string AX_GeneModuleCpp::GetOperationDecl(const AX_GeneClass& cls, const AX_Operation& operation,
                                               AX_CppSourceData& store) const
{
    const int flags = operation.modifierFlags;
    const std::string part1 = AX_Utf8(cls.name) + "::" + AX_Utf8(operation.name);
    const std::string signature = AX_Utf8(operation.signature);
    std::string text;
    if (m_fullMarkers)
    {
        // With full markers, each declaration gets a rule, an OPERATION marker and an OPERDESC
        // user block. Its key is built the same way as the body's.
        text += GetShortRule() + "\n// <<OPERATION>>: " + part1 + "\n";
        text += "//#UBLK-BEG-OPERDESC " + signature + "\n";
        text += store.GetOperationBlock(AX_SourceData::MakeOperationKey(part1, signature));
        text += "//#UBLK-END-OPERDESC\n" + GetShortRule() + "\n";
    }
    text += m_indent;
    if (flags & AX_ModExplicit)
        text += "explicit ";
    // A default method (a Java interface's) is one that derived classes
    // override, so it is virtual.
    if (flags & AX_ModStatic)
        text += "static ";
    else if ((flags & (AX_ModVirtual | AX_ModAbstract)) || IsDefaultMethod(operation))
        text += "virtual ";
    text += GetReturnPart(operation);
    // The spelled name is written here, while the name goes into the key. The first flag passed is
    // true, whereas the body file passes false.
    text += AX_Utf8(operation.spelledName) + "(" + GetArgumentList(operation, true, false) + ")";
    if (flags & AX_ModFrozen)
        text += " const";
    // Only one suffix is written: abstract ("= 0") wins over delete, and delete wins over
    // defaulted.
    if (flags & AX_ModAbstract)
        text += " = 0";
    else if (flags & AX_ModDelete)
        text += " = delete";
    else if (operation.IsDefaulted())
        text += " = default";
    text += ";";
    // Inline methods are marked with a comment. GetMethodBodies writes no body for them.
    if (flags & AX_ModInline)
        text += " //@ inline";
    text += m_fullMarkers ? "\n\n" : "\n";
    return text;
}

std::string AX_GeneModuleCpp::GetMembers(const AX_GeneClass& cls, int visibility) const
{
    std::string lines;
    for (const AX_Attribute& attribute : cls.attributes)
    {
        if (attribute.visibility != visibility)
            continue;
        // For static const int count with an initial value of " 3 ", this gives "static const int
        // count; //= 3". The value becomes a comment, not an initializer.
        lines += m_indent + (attribute.modifierFlags & AX_ModStatic ? "static " : "") +
                 (attribute.modifierFlags & AX_ModFrozen ? "const " : "") + GetAttributeType(attribute.type) + " " +
                 AX_Utf8(attribute.name) + ";";
        const wxString value = wxString(attribute.initialValue).Trim(true).Trim(false);
        if (!value.empty())
            lines += " //= " + AX_Utf8(value);
        lines += "\n";
    }
    // Relation members are listed only for a real visibility. The AX_VisibilityNone call adds
    // attributes alone.
    if (visibility != AX_VisibilityNone)
    {
        for (const AX_GeneRelationMember& member : GetRelationMembers(cls, visibility))
        {
            const std::string pointer = member.byValue ? " " : " * ";
            // A single member is a plain or pointer field, and many members become a list
            // template. Any other count makes an array: three by pointer gives "Node * items[3];".
            if (member.count == 1)
                lines += m_indent + member.type + pointer + member.name + ";\n";
            else if (member.count == AX_GeneMany)
                lines += m_indent + (member.byValue ? "AX_ValListOf<" : "AX_RefListOf<") + member.type + "> " +
                         member.name + ";\n";
            else
                lines += m_indent + member.type + pointer + member.name + "[" + std::to_string(member.count) + "];\n";
        }
    }
    return lines.empty() ? lines : m_indent + "// Members\n" + lines;
}

std::string AX_GeneModuleCpp::GetReturnPart(const AX_Operation& operation) const
{
    if (operation.isConstructor || operation.isDestructor || IsConversion(operation))
        return std::string();
    return GetReturnType(operation.returnType) + " ";
}

bool AX_GeneModuleCpp::IsConversion(const AX_Operation& operation)
{
    const std::string name = AX_Utf8(operation.spelledName);
    const std::string prefix = "operator ";
    // The prefix needs a blank after "operator", so "operator+" is never a conversion.
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    size_t end = prefix.size();
    while (end < name.size() && AX_IsIdentifierByte(name[end]))
        ++end;
    // The word is the run of identifier bytes after the prefix. "operator bool" gives "bool" and
    // counts as a conversion. "operator ()" gives an empty word and does not.
    const std::string word = name.substr(prefix.size(), end - prefix.size());
    // Allocation operators return what they allocate, as any function does.
    return !word.empty() && word != "new" && word != "delete" && word != "co_await";
}

bool AX_GeneModuleCpp::IsDeclaredOnly(const AX_Operation& operation)
{
    // These operations get no body in the body file.
    return (operation.modifierFlags & AX_ModDelete) != 0 || operation.IsDefaulted();
}

bool AX_GeneModuleCpp::IsDefaultMethod(const AX_Operation& operation)
{
    // An operation that IsDefaulted reports becomes "= default" instead, and is not made virtual
    // by this test.
    return (operation.modifierFlags & AX_ModDefault) != 0 && !operation.IsDefaulted();
}
