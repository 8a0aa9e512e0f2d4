// The plain C declaration rule: splits a declaration into its type text and
// its declared name.
#include "reverse/c/LegacyCParse.h"

bool AX_LegacyCParse::IsTypeWord(const std::string& token) const
{
    return token != "const" && token != ":" && token != "[" && token != "]" && token != "&" && token != "*" &&
           token != "<";
}

bool AX_LegacyCParse::BlankInType(const std::string& current, const std::string& next) const
{
    return !IsSpecialToken(current) && !IsSpecialToken(next);
}

std::string AX_LegacyCParse::LoneWordType(AX_DeclMode mode) const
{
    // A function head with one word before its "(" ("f(int)", or what an
    // ignored return-type macro leaves of "API(int) f(int)") names the
    // function; C takes a missing type for int.
    return mode == Mode::FunctionHead ? "int" : "";
}

void AX_LegacyCParse::AdjustDeclared(AX_DeclMode mode, int, std::string& type, std::string& name) const
{
    if (mode == Mode::Argument && name == "[]")
    {
        type += name;
        name = "_nx";
    }
}
