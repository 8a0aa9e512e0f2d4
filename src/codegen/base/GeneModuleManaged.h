// AX_GeneModuleManaged: the one-file layout that the Java and C# generators share.
#pragma once

#include "codegen/base/GeneModuleBase.h"

class AX_JavaSourceData;

// A class in one file: methods with their bodies inside the class, then the
// fields. The language classes supply the words of each declaration.
class AX_GeneModuleManaged : public AX_GeneModuleBase
{
public:
    using AX_GeneModuleBase::AX_GeneModuleBase;
    ~AX_GeneModuleManaged() override;

    // Writes the class's file. False, with nothing written and the reason in
    // the error text, when the class cannot be placed, the old file's user
    // blocks cannot be read or the file cannot be written.
    bool WriteSource(const AX_GeneClass& cls);

protected:
    virtual wxString GetExtension() const = 0;
    // The class head up to the inheritance clause ("public class Shape").
    virtual std::string GetClassHead(const AX_GeneClass& cls) const = 0;
    virtual std::string GetInheritance(const AX_GeneClass& cls) const = 0;
    // Every constructor (and, where the language has them, destructor).
    virtual std::vector<AX_Operation> GetStructorList(const AX_GeneClass& cls) const = 0;
    // The declaration line of a method, without indent and line end.
    virtual std::string GetDeclaration(const AX_GeneClass& cls, const AX_Operation& operation) const = 0;
    // A field line without indent and ";".
    virtual std::string GetAttributeDecl(const AX_Attribute& attribute) const = 0;
    virtual std::string GetRelationMemberDecl(const AX_GeneRelationMember& member) const = 0;
    // True when a method of the class gets the ";" body of an abstract one.
    virtual bool HasNoBody(const AX_GeneClass& cls, const AX_Operation& operation) const = 0;
    // The statement a new body of a method that returns a value holds.
    virtual std::string GetReturnPlaceholder() const = 0;

    // The visibility word of a declaration ("public " ...; nothing for none).
    static std::string GetVisibilityWord(int visibility);
    // The type parameters of a parametrized class as its head writes them
    // ("<K, V>"), or nothing: what a parameter is bounded by stands in its
    // name as read from the source ("K extends Enum<K>"). Only parameters
    // that stand for a type are written, without their defaults.
    static std::string GetTypeParameters(const AX_GeneClass& cls);
    // One comment line for each parameter that GetTypeParameters leaves out
    // (a value, a template, a pack: C++ kinds these languages lack), so that
    // nothing is dropped unseen.
    static std::string GetLeftOutParameters(const AX_GeneClass& cls);
    // How the class head names the bases of the class's generalization or
    // realization lines (see GetBaseReference).
    static std::vector<std::string> GetBaseNames(const AX_GeneClass& cls, int kind);

private:
    std::string GetConstructors(const AX_GeneClass& cls, AX_JavaSourceData& store) const;
    std::string GetOperations(const AX_GeneClass& cls, AX_JavaSourceData& store) const;
    std::string GetOperation(const AX_GeneClass& cls, const AX_Operation& operation, AX_JavaSourceData& store) const;
    std::string GetDefaultBody(const AX_GeneClass& cls, const AX_Operation& operation) const;
    std::string GetMembers(const AX_GeneClass& cls) const;
};
