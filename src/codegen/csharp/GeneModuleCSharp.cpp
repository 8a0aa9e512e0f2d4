// AX_GeneModuleCSharp: the C# words of class heads, methods and fields.
#include "codegen/csharp/GeneModuleCSharp.h"

#include "model/kinds/ElementKinds.h"
#include "model/members/MemberText.h"

AX_GeneModuleCSharp::~AX_GeneModuleCSharp() = default;

// "public" comes first so that public classes may derive from the class; an
// interface cannot be sealed.
std::string AX_GeneModuleCSharp::GetClassHead(const AX_GeneClass& cls) const
{
    // An interface head carries neither "abstract" nor "sealed", whatever the class flags say;
    // only its name and type parameters follow "public interface ".
    if (cls.IsInterface())
        return "public interface " + AX_Utf8(cls.name) + GetTypeParameters(cls);
    std::string text = "public ";
    // Abstract is tested first, so a class flagged both abstract and leaf is written "abstract",
    // never "sealed".
    if (cls.isAbstract)
        text += "abstract ";
    else if (cls.isLeaf)
        text += "sealed ";
    return text + "class " + AX_Utf8(cls.name) + GetTypeParameters(cls);
}

std::string AX_GeneModuleCSharp::GetInheritance(const AX_GeneClass& cls) const
{
    // Every name after the first goes on its own line, indented by m_indent, after a comma.
    const std::string separator = ",\n" + m_indent;
    std::string bases, interfaces;
    for (const std::string& name : GetBaseNames(cls, AX_RelationGeneralization))
        bases += (bases.empty() ? "" : separator) + name;
    for (const std::string& name : GetBaseNames(cls, AX_RelationRealization))
        interfaces += (interfaces.empty() ? "" : separator) + name;
    std::string text;
    if (!bases.empty())
        text += " : " + bases;
    // The colon is written once: with base "Base" and interfaces "IA", "IB" the result is " :
    // Base,\n" + indent + "IA,\n" + indent + "IB"; with no base it starts " : IA".
    if (!interfaces.empty())
        text += (bases.empty() ? " : " : separator) + interfaces;
    return text;
}

std::vector<AX_Operation> AX_GeneModuleCSharp::GetStructorList(const AX_GeneClass& cls) const
{
    // Constructors fill the list first and destructors are appended after them, so constructors
    // are always declared before destructors.
    std::vector<AX_Operation> list = GetStructors(cls, false, "+" + GetStructorName(cls));
    for (const AX_Operation& destructor : GetStructors(cls, true, "~" + GetStructorName(cls)))
        list.push_back(destructor);
    return list;
}

// Destructors and the members of an interface take no visibility word, and
// interface members are not marked abstract; methods are never readonly.
std::string AX_GeneModuleCSharp::GetDeclaration(const AX_GeneClass& cls, const AX_Operation& operation) const
{
    const int flags = operation.modifierFlags;
    const bool inInterface = cls.IsInterface();
    // "new" is the first word, ahead of the visibility word.
    std::string text = flags & AX_ModNew ? "new " : "";
    if (!operation.isDestructor && !inInterface)
        text += GetVisibilityWord(operation.visibility);
    if (flags & AX_ModInternal)
        text += "internal ";
    if (flags & AX_ModStatic)
        text += "static ";
    // Only one of abstract, virtual and override is written; override is tested last and without
    // the interface check.
    if ((flags & AX_ModAbstract) && !inInterface)
        text += "abstract ";
    else if ((flags & AX_ModVirtual) && !inInterface)
        text += "virtual ";
    else if (flags & AX_ModOverride)
        text += "override ";
    const std::string arguments = "(" + GetArgumentList(operation, true, true) + ")";
    // A conversion operator is written as modifiers, then the kind and " operator " and its type,
    // with no separate return type: name "implicitoperatordecimal" and type "decimal" give "...
    // implicit operator decimal(...)".
    if (const char* conversion = ConversionKind(operation))
        return text + conversion + " operator " + GetReturnType(operation.returnType) + arguments;
    // Constructors and destructors are written without a return type.
    if (!operation.isConstructor && !operation.isDestructor)
        text += GetReturnType(operation.returnType) + " ";
    return text + AX_Utf8(operation.name) + arguments;
}

// Member texts join the words of a name, so "implicit operator decimal"
// arrives as "implicitoperatordecimal"; the type is written without blanks.
const char* AX_GeneModuleCSharp::ConversionKind(const AX_Operation& operation)
{
    wxString type = operation.returnType;
    // A type such as "Foo Bar" is compared as "FooBar", matching the joined name.
    type.Replace(" ", "");
    for (const char* kind : {"implicit", "explicit"})
    {
        // An empty return type never matches, so a method named just "implicitoperator" stays an
        // ordinary method.
        if (!type.empty() && operation.name == kind + wxString("operator") + type)
            return kind;
    }
    // Null means the operation is not a conversion operator.
    return nullptr;
}

bool AX_GeneModuleCSharp::HasNoBody(const AX_GeneClass& cls, const AX_Operation& operation) const
{
    // Every interface member and every abstract method is declared without a body.
    return cls.IsInterface() || (operation.modifierFlags & AX_ModAbstract) != 0;
}

std::string AX_GeneModuleCSharp::GetAttributeDecl(const AX_Attribute& attribute) const
{
    const int flags = attribute.modifierFlags;
    // Words follow this order: visibility, internal, static, readonly, event, then type, name and
    // the initializer.
    std::string text = GetVisibilityWord(attribute.visibility);
    if (flags & AX_ModInternal)
        text += "internal ";
    if (flags & AX_ModStatic)
        text += "static ";
    if (flags & AX_ModFrozen)
        text += "readonly ";
    if (flags & AX_ModEvent)
        text += "event ";
    text += GetAttributeType(attribute.type) + " " + AX_Utf8(attribute.name);
    // An empty initial value writes no " = " part.
    if (!attribute.initialValue.empty())
        text += " = " + AX_Utf8(attribute.initialValue);
    return text;
}

// A bound such as "1..5" that is not owned is an array reference: "Part[5] x" is not C#.
std::string AX_GeneModuleCSharp::GetRelationMemberDecl(const AX_GeneRelationMember& member) const
{
    std::string text = GetVisibilityWord(member.visibility);
    // Count 1 gives one field, e.g. "Part p = new Part()" when held by value and "Part p"
    // otherwise.
    if (member.count == 1)
        return text + member.type + " " + member.name + (member.byValue ? " = new " + member.type + "()" : "");
    // An unbounded count uses a collection type named after the member: member "parts" gives
    // "Vector_parts parts = new Vector_parts()".
    if (member.count == AX_GeneMany)
        return text + "Vector_" + member.name + " " + member.name +
               (member.byValue ? " = new Vector_" + member.name + "()" : "");
    // A fixed count becomes an array: count 5 by value gives "Part[] p = new Part[5]", and by
    // reference just "Part[] p".
    return text + member.type + "[] " + member.name +
           (member.byValue ? " = new " + member.type + "[" + std::to_string(member.count) + "]" : "");
}
