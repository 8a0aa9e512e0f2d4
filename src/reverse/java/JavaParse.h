// The Java parser: the file's top-level class or interface with its members.
#pragma once

#include "reverse/JavaFamilyParse.h"

class AX_JavaParse : public AX_JavaFamilyParse
{
public:
    // The scanner is not owned.
    explicit AX_JavaParse(AX_LexScan* scanner);
    ~AX_JavaParse() override;

    // Parses the whole loaded text; only the first type declaration is read.
    // False on a syntax error, with the scanner's error position set; true
    // also when no class was found.
    bool Parse();

protected:
    bool IsModifier(const std::string& token) const override;
    // "final" is "frozen" on an attribute and "leaf" elsewhere.
    std::string MapModifier(const std::string& token, bool attribute) const override;
    void ParseHeritage(AN_Class& cls) override;
    bool ParseSpecialMember(AN_Class& cls, bool& ok) override;
    void SkipThrows() override;

private:
    void SkipClause();
    bool IsConstructor(const AN_Class& cls);
    bool ParseConstructor(AN_Class& cls);
};
