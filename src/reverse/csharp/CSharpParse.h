// The C# parser: every top-level class and interface of a file with its members.
#pragma once

#include "reverse/JavaFamilyParse.h"

class AX_CSharpParse : public AX_JavaFamilyParse
{
public:
    // The scanner is not owned.
    explicit AX_CSharpParse(AX_LexScan* scanner);
    ~AX_CSharpParse() override;

    // Parses the whole loaded text. False on a syntax error, with the
    // scanner's error position set; true also when no class was found.
    bool Parse();

protected:
    bool IsModifier(const std::string& token) const override;
    // "const" and "readonly" are "frozen", "sealed" is "leaf".
    std::string MapModifier(const std::string& token, bool attribute) const override;
    bool BlankInType(const std::string& current, const std::string& next) const override;
    void ParseHeritage(AN_Class& cls) override;
    bool SkipMemberPrelude() override;
    bool ParseSpecialMember(AN_Class& cls, bool& ok) override;
    // "=>" (two tokens here).
    bool IsExpressionBody() override;

private:
    bool SkipPreludeItem();
    // 1 for a constructor, 2 for the destructor, 0 otherwise.
    int ConstructorKind(const AN_Class& cls);
    bool ParseConstructor(AN_Class& cls, bool destructor);
    // "operator" before the first "(", ";", "{" or "=>" of the head.
    bool IsOperator();
    // An operator: its name is "operator" and its symbol ("operator+") or,
    // for a conversion ("implicit operator int"), the type it gives, which
    // is then also its return type.
    bool ParseOperator(AN_Class& cls);
    bool IsIndexer();
    bool IsProperty();
    // An indexer or property: its head and its accessor block or expression
    // body, not recorded.
    bool SkipAccessorMember();
};
