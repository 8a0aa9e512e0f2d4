// AX_GeneModuleJava: writes a class as one Java file, keeping its user blocks.
#pragma once

#include "codegen/base/GeneModuleManaged.h"
#include "model/settings/SourceLanguage.h"

class AX_GeneModuleJava : public AX_GeneModuleManaged
{
public:
    using AX_GeneModuleManaged::AX_GeneModuleManaged;
    ~AX_GeneModuleJava() override;

protected:
    wxString GetExtension() const override { return AX_SourceFileExtension(2); }
    // With the type parameters of a generic class after its name.
    std::string GetClassHead(const AX_GeneClass& cls) const override;
    std::string GetInheritance(const AX_GeneClass& cls) const override;
    std::vector<AX_Operation> GetStructorList(const AX_GeneClass& cls) const override;
    std::string GetDeclaration(const AX_GeneClass& cls, const AX_Operation& operation) const override;
    std::string GetAttributeDecl(const AX_Attribute& attribute) const override;
    std::string GetRelationMemberDecl(const AX_GeneRelationMember& member) const override;
    bool HasNoBody(const AX_GeneClass& cls, const AX_Operation& operation) const override;
    std::string GetReturnPlaceholder() const override { return "throw new UnsupportedOperationException();"; }
};
