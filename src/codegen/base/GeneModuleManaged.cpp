// AX_GeneModuleManaged: the Java and C# file layout with its user blocks.
#include "codegen/base/GeneModuleManaged.h"

#include "codegen/userblocks/JavaSourceData.h"
#include "model/members/MemberText.h"

AX_GeneModuleManaged::~AX_GeneModuleManaged() = default;

// The whole file is built in memory and written by the single WriteFile call at the end, so any
// earlier return false leaves the old file untouched. The old file's user blocks are read into
// store first, and each block is placed back at its marker in the regenerated text.
bool AX_GeneModuleManaged::WriteSource(const AX_GeneClass& cls)
{
    wxString path;
    if (!MakeOutputPath(cls, GetExtension(), path))
        return false;
    AX_JavaSourceData store;
    bool existed = false;
    // A member-function pointer picks the full or the minimal reader to match m_fullMarkers.
    // existed reports whether an old file was found.
    if (!ReadOldFile(path, store,
                     m_fullMarkers ? &AX_JavaSourceData::ReadBlocks : &AX_JavaSourceData::ReadBlocksMinimal, existed))
        return false;
    std::string text = GetBanner(path);
    // Only HEADER goes through GetFirstBlock, which is also given existed and an empty default.
    // The other blocks come straight from store.GetBlock.
    text += GetPlainBlock("HEADER", GetFirstBlock(store, "HEADER", existed, std::string())) + "\n\n";
    if (m_fullMarkers)
        text += GetClassComment(cls, store, false);
    // The comment lines for left-out template parameters come just before the class head, so they
    // sit right above the declaration they concern.
    text += GetLeftOutParameters(cls) + GetClassHead(cls) + GetInheritance(cls) + "\n{\n";
    text += GetPlainBlock("CLASSDEF", store.GetBlock("CLASSDEF")) + "\n";
    // Constructors come first, then the other operations, then the fields. An empty part is
    // skipped, so a class without constructors gets no stray blank line.
    for (const std::string& part : {GetConstructors(cls, store), GetOperations(cls, store), GetMembers(cls)})
    {
        if (!part.empty())
            text += part + "\n";
    }
    text += GetPlainBlock("CLASSMEMB", store.GetBlock("CLASSMEMB"));
    text += "}\n\n";
    text += GetPlainBlock("GLOBAL", store.GetBlock("GLOBAL")) + "\n";
    return WriteFile(path, text);
}

// Any value other than the three visibilities, such as AX_VisibilityNone, gives no word. The
// trailing blank lets callers put the next word straight after it.
std::string AX_GeneModuleManaged::GetVisibilityWord(int visibility)
{
    switch (visibility)
    {
    case AX_VisibilityPublic: return "public ";
    case AX_VisibilityProtected: return "protected ";
    case AX_VisibilityPrivate: return "private ";
    default: return std::string();
    }
}

// For parameters T (a type), N (a value) and U (a type), this gives "<T, U>". If no parameter
// stands for a type, the result is empty rather than "<>".
std::string AX_GeneModuleManaged::GetTypeParameters(const AX_GeneClass& cls)
{
    if (!cls.isParametrized)
        return std::string();
    std::string parameters;
    for (const AX_TemplateParam& parameter : cls.parameters)
    {
        if (parameter.IsTypeParameter())
            parameters += (parameters.empty() ? "" : ", ") + AX_Utf8(parameter.name);
    }
    return parameters.empty() ? parameters : "<" + parameters + ">";
}

// This uses the inverse of GetTypeParameters' filter, so every parameter lands in exactly one of
// the two. For example, N of type int yields one warning line naming "N : int".
std::string AX_GeneModuleManaged::GetLeftOutParameters(const AX_GeneClass& cls)
{
    if (!cls.isParametrized)
        return std::string();
    std::string text;
    for (const AX_TemplateParam& parameter : cls.parameters)
    {
        if (!parameter.IsTypeParameter())
            text += "// WARNING: The template parameter \"" + AX_Utf8(parameter.name) + " : " +
                    AX_Utf8(parameter.type) + "\" has no form in this language and is left out.\n";
    }
    return text;
}

std::vector<std::string> AX_GeneModuleManaged::GetBaseNames(const AX_GeneClass& cls, int kind)
{
    std::vector<std::string> names;
    for (const AX_GeneRelation& line : cls.relations)
    {
        // A line whose target is the class itself is skipped, so a class never lists itself as its
        // own base. kind selects which kind of line is read.
        if (line.kind == kind && line.to.shapeId != cls.shapeId)
            names.push_back(GetBaseReference(line));
    }
    return names;
}

std::string AX_GeneModuleManaged::GetConstructors(const AX_GeneClass& cls, AX_JavaSourceData& store) const
{
    std::string text;
    // The language's structor list is used here, and GetOperations excludes constructors and
    // destructors, so none is written twice.
    for (const AX_Operation& operation : GetStructorList(cls))
        text += GetOperation(cls, operation, store);
    return text;
}

std::string AX_GeneModuleManaged::GetOperations(const AX_GeneClass& cls, AX_JavaSourceData& store) const
{
    std::string text;
    for (const AX_Operation& operation : cls.operations)
    {
        if (!operation.isConstructor && !operation.isDestructor)
            text += GetOperation(cls, operation, store);
    }
    return text;
}

std::string AX_GeneModuleManaged::GetOperation(const AX_GeneClass& cls, const AX_Operation& operation,
                                               AX_JavaSourceData& store) const
{
    const std::string part1 = AX_Utf8(cls.name) + "::" + AX_Utf8(operation.name);
    const std::string signature = AX_Utf8(operation.signature);
    // The key joins "Class::name" with the signature. The stored description and body are
    // therefore matched on both.
    const std::string key = AX_SourceData::MakeOperationKey(part1, signature);
    std::string text = m_indent + GetShortRule() + "\n" + m_indent + "// <<METHOD>>: " + part1 + "\n";
    if (m_fullMarkers)
    {
        const std::string description = store.GetOperationBlock(key);
        text += m_indent + "//#UBLK-BEG-OPERDESC " + signature + "\n";
        // When there is no stored description, only the indent is written, so the end marker still
        // lands on an indented line.
        text += (description.empty() ? m_indent : description) + "//#UBLK-END-OPERDESC\n";
    }
    text += m_indent + GetShortRule() + "\n";
    text += m_indent + GetDeclaration(cls, operation) + "\n";
    text += m_indent + "//#UBLK-BEG-METHOD " + signature + "\n";
    const std::string body = store.GetMethodBlock(key);
    // A stored body is copied as it stands. GetDefaultBody ends with the indent, so the END-METHOD
    // marker is indented in both cases.
    text += body.empty() ? GetDefaultBody(cls, operation) : body;
    text += "//#UBLK-END-METHOD\n\n";
    return text;
}

// A new body compiles as it stands: a method that returns a value throws
// until the user writes it.
std::string AX_GeneModuleManaged::GetDefaultBody(const AX_GeneClass& cls, const AX_Operation& operation) const
{
    if (HasNoBody(cls, operation))
        return m_indent + ";\n" + m_indent;
    std::string text = m_indent + "{\n";
    // Constructors and destructors never get the placeholder. Otherwise the test compares
    // GetReturnType's text with "void". With an indent of four blanks, an int method gets "    {",
    // the placeholder indented eight, then "    }".
    if (!operation.isConstructor && !operation.isDestructor && GetReturnType(operation.returnType) != "void")
        text += m_indent + m_indent + GetReturnPlaceholder() + "\n";
    return text + m_indent + "}\n" + m_indent;
}

std::string AX_GeneModuleManaged::GetMembers(const AX_GeneClass& cls) const
{
    std::string lines;
    for (const AX_Attribute& attribute : cls.attributes)
        lines += m_indent + GetAttributeDecl(attribute) + ";\n";
    for (const AX_GeneRelationMember& member : GetRelationMembers(cls, 0))
        lines += m_indent + GetRelationMemberDecl(member) + ";\n";
    // The "// Members" heading appears only when at least one attribute or relation line was
    // written.
    return lines.empty() ? lines : m_indent + "// Members\n" + lines;
}
