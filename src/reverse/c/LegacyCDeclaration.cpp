// The plain C declaration rule: splits a declaration into its type text and
// its declared name.
#include "reverse/c/LegacyCParse.h"

#include "model/scan/LexScan.h"

bool AX_LegacyCParse::IsTypeWord(const std::string& token) const
{
    return !AX_TokenIs(token, "const") && !AX_TokenIs(token, ':') && !AX_TokenIs(token, '[') &&
           !AX_TokenIs(token, ']') && !AX_TokenIs(token, '&') && !AX_TokenIs(token, '*') && !AX_TokenIs(token, '<');
}

bool AX_LegacyCParse::BlankInType(const std::string& current, const std::string& next) const
{
    return !IsSpecialToken(current) && !IsSpecialToken(next);
}

bool AX_LegacyCParse::LoneWordNames(AX_DeclMode mode, std::string& type) const
{
    // A function head with one word before its "(" names the function. C
    // takes a missing type for int ("f(x)"), but after an ignored macro
    // ("API(struct node *) f(int)", "API(char) *f(int)") the type is the
    // macro's secret: unknown, stars and all.
    if (mode != Mode::FunctionHead)
        return false;
    type = m_returnTypeHidden ? std::string() : "int" + type;
    return true;
}

void AX_LegacyCParse::AdjustDeclared(AX_DeclMode mode, int, std::string& type, std::string& name) const
{
    if (mode == Mode::Argument && name == "[]")
    {
        type += name;
        name = "_nx";
    }
}
