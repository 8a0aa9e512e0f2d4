// AX_GeneModuleJava: the Java words of class heads, methods and fields.
#include "codegen/java/GeneModuleJava.h"

#include "model/kinds/ElementKinds.h"
#include "model/members/MemberText.h"

AX_GeneModuleJava::~AX_GeneModuleJava() = default;

std::string AX_GeneModuleJava::GetClassHead(const AX_GeneClass& cls) const
{
    std::string text = "public ";
    if (cls.isAbstract)
        text += "abstract ";
    else if (cls.isLeaf)
        text += "final ";
    return text + (cls.IsInterface() ? "interface " : "class ") + AX_Utf8(cls.name) + GetTypeParameters(cls);
}

// A second base class is not Java: it is written marked as an error for the
// user to see. An interface extends every interface it names, whether its
// lines are generalizations or realizations, and implements none.
std::string AX_GeneModuleJava::GetInheritance(const AX_GeneClass& cls) const
{
    std::string extends, implements;
    if (cls.IsInterface())
    {
        for (int kind : {AX_RelationGeneralization, AX_RelationRealization})
            for (const std::string& name : GetBaseNames(cls, kind))
                extends += (extends.empty() ? "" : ", ") + name;
        return extends.empty() ? extends : " extends " + extends;
    }
    for (const std::string& name : GetBaseNames(cls, AX_RelationGeneralization))
        extends += extends.empty() ? name : ",\n" + m_indent + "<ERROR> " + name;
    for (const std::string& name : GetBaseNames(cls, AX_RelationRealization))
        implements += (implements.empty() ? "" : ", ") + name;
    std::string text;
    if (!extends.empty())
        text += " extends " + extends;
    if (!implements.empty())
        text += "\n" + m_indent + "implements " + implements;
    return text;
}

std::vector<AX_Operation> AX_GeneModuleJava::GetStructorList(const AX_GeneClass& cls) const
{
    return GetStructors(cls, false, GetStructorName(cls));
}

// Default values stay in the model: Java has no default arguments.
std::string AX_GeneModuleJava::GetDeclaration(const AX_GeneClass& cls, const AX_Operation& operation) const
{
    const int flags = operation.modifierFlags;
    std::string text = GetVisibilityWord(operation.visibility);
    if ((flags & AX_ModDefault) && cls.IsInterface())
        text += "default ";
    if (flags & AX_ModStatic)
        text += "static ";
    if (flags & AX_ModLeaf)
        text += "final ";
    if (flags & AX_ModSynchronized)
        text += "synchronized ";
    if (flags & AX_ModExtern)
        text += "native ";
    if (flags & AX_ModAbstract)
        text += "abstract ";
    if (!operation.isConstructor && !operation.isDestructor)
        text += GetReturnType(operation.returnType) + " ";
    return text + AX_Utf8(operation.name) + "(" + GetArgumentList(operation, false, true) + ")";
}

// Native and abstract methods have no body in Java, nor have the methods of
// an interface other than its default, static and private ones.
bool AX_GeneModuleJava::HasNoBody(const AX_GeneClass& cls, const AX_Operation& operation) const
{
    const int flags = operation.modifierFlags;
    if ((flags & (AX_ModAbstract | AX_ModExtern)) != 0)
        return true;
    return cls.IsInterface() && (flags & (AX_ModDefault | AX_ModStatic)) == 0 &&
           operation.visibility != AX_VisibilityPrivate;
}

std::string AX_GeneModuleJava::GetAttributeDecl(const AX_Attribute& attribute) const
{
    std::string text = GetVisibilityWord(attribute.visibility);
    if (attribute.modifierFlags & AX_ModStatic)
        text += "static ";
    if (attribute.modifierFlags & AX_ModFrozen)
        text += "final ";
    text += GetAttributeType(attribute.type) + " " + AX_Utf8(attribute.name);
    if (!attribute.initialValue.empty())
        text += " = " + AX_Utf8(attribute.initialValue);
    return text;
}

std::string AX_GeneModuleJava::GetRelationMemberDecl(const AX_GeneRelationMember& member) const
{
    std::string text = GetVisibilityWord(member.visibility);
    if (member.count == 1)
        return text + member.type + " " + member.name + (member.byValue ? " = new " + member.type + "()" : "");
    if (member.count == AX_GeneMany)
        return text + "Vector " + member.name + (member.byValue ? " = new Vector()" : "");
    return text + member.type + "[]" + member.name +
           (member.byValue ? " = new " + member.type + "[" + std::to_string(member.count) + "]" : "");
}
