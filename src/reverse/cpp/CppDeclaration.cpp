// The C++ declaration rule: splits a member or argument declaration into its
// type text and its declared name.
#include "reverse/cpp/CppParse.h"

#include "model/members/MemberText.h"
#include "model/scan/LexScan.h"

#include <string>

bool AX_CppParse::EndsTypeAt(const std::string& current, const std::string& next) const
{
    // "operator" ends the type: a symbol ("operator==") or a type
    // ("operator bool") follows it as part of the name. An access keyword
    // is never part of a declaration: what stands before it is cut off
    // there, so "static LEFT protected:" fails at the label instead of
    // making "protected" a bit-field that swallows the next member.
    return (IsOperatorWord(current) && !IsEnd(next)) || IsAccessWord(next);
}

bool AX_CppParse::LoneWordNames(AX_DeclMode, std::string& type) const
{
    type = "void" + type;
    return true;
}

bool AX_CppParse::StartsName(const std::string& token) const
{
    // A conversion operator ("operator bool") has no type words before it.
    return AX_TokenIs(token, "operator");
}

std::string AX_CppParse::ReadNameWord()
{
    return IsOperatorWord(Token()) ? ReadOperatorName() : Token();
}

bool AX_CppParse::IsOperatorWord(const std::string& token)
{
    return AX_TokenIs(token, "operator") || AX_TokenIs(token, "operator/");
}

void AX_CppParse::AdjustDeclared(AX_DeclMode kind, int index, std::string& type, std::string& name) const
{
    // A function pointer keeps its declarator as the name ("(*fn)(int, int)"),
    // where a declaration of type and name puts it back; an argument's only
    // while it has no ":", which would end the name in its member text.
    const bool declarator =
        !name.empty() && name[0] == '(' &&
        (kind == AX_DeclMode::Variable || (kind == AX_DeclMode::Argument && name.find(':') == std::string::npos));
    if (StartsWithDelimiter(name) && !declarator)
    {
        type += name;
        name = "_n" + std::to_string(index);
    }
}

std::string AX_CppParse::ReadOperatorName()
{
    if (!AX_TokenIs(Token(), "operator"))
    {
        const std::string glued = Token(); // "operator/", before the raw read replaces it
        return AX_Normalized(glued + RawUntil('(', ';'));
    }
    const std::string symbol = Next();
    if (AX_TokenIs(symbol, '('))
    {
        Next();
        return "operator()";
    }
    // "operator bool", "operator const char*", "operator new[]", but
    // "operator==" and "operator/=" ("/" is no delimiter). A word takes the
    // blanks after it along, so the raw rest gets its blank back here.
    const bool word = AX_IsIdentifierByte(symbol[0]);
    const std::string rest = RawUntil('(', ';');
    const bool blank = word && !rest.empty() && !StartsWithDelimiter(rest);
    return AX_Normalized("operator" + std::string(word ? " " : "") + symbol + (blank ? " " : "") + rest);
}
