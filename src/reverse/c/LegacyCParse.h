// The plain C parser: global functions and variables in the pseudo-class
// "LGlobal", and one class per struct definition with its fields.
#pragma once

#include "reverse/SourceParser.h"

#include <string>

// The name of the class that holds a C file's globals.
extern const std::string AX_GlobalClassName;

class AX_LegacyCParse : public AX_SourceParser
{
public:
    // The scanner is not owned.
    explicit AX_LegacyCParse(AX_LexScan* scanner);
    ~AX_LegacyCParse() override;

    // Parses the whole loaded text. False on a syntax error, with the
    // scanner's error position set. The class list always starts with
    // "LGlobal", and keeps every class made, also after a failure.
    bool Parse();

    static bool IsStorageClass(const std::string& token);
    // Tokens that take no blank beside them in a type text.
    static bool IsSpecialToken(const std::string& token);

protected:
    bool IsModifier(const std::string& token) const override;
    bool DeclaratorsOwnPointers() const override { return true; }
    bool MovesToType(char c) const override;
    bool IsTypeWord(const std::string& token) const override;
    bool BlankInType(const std::string& current, const std::string& next) const override;
    // A struct field.
    bool ParseMember(AN_Class& owner) override;
    // Leaves a ";" right after the struct's "}" unread: the struct rule
    // takes what follows the "}" for an alias unless it is that ";".
    void SkipAfterMember() override;
    bool ParseArgument(AN_Method& method, int index) override;
    bool LoneWordNames(AX_DeclMode mode, std::string& type) const override;
    void AdjustDeclared(AX_DeclMode mode, int index, std::string& type, std::string& name) const override;

private:
    using Mode = AX_DeclMode;

    bool ParseTopItem(AN_Class& owner);
    void SkipEnumsAndTypedefs();
    void SkipToSemicolon();
    // "struct tag;": a declaration of the tag only, passed over.
    bool IsTagDeclaration();
    bool IsLinkageBlock();
    // "\"C\"" or "\"C++\"" after "extern".
    static bool IsLinkageName(const std::string& token);
    // The storage-class keywords at the current token, each a modifier of
    // member, and the linkage specifications among them passed over.
    template <class Member>
    void ReadStorageClasses(Member& member);
    bool ParseLinkageBlock(AN_Class& owner);
    bool ParseStruct();
    // The first name of a declarator list, without its pointer stars.
    static std::string FirstDeclaredName(const std::string& declarators);
    bool ParseFunction(AN_Class& owner);
    bool ParseDeclaration(AN_Class& owner);
    // index 0 stands for none (a lone type word is then named "_unknown").
    void ReadCDeclaration(Mode mode, int index, const std::string& owner, std::string& type, std::string& name)
    {
        ReadDeclaration(mode, index, owner, mode != Mode::FunctionHead, type, name);
    }
    void ParseOldStyleParams(AN_Method& method);
    void TypeOldStyleParam(AN_Method& method, const std::string& type, const std::string& name);

    // Whether the function head being read began right after an ignored
    // macro, which then may have hidden its return type.
    bool m_returnTypeHidden = false;
};
