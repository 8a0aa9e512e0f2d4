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

void AX_LegacyCParse::ReadDeclaration(Mode mode, int index, const std::string& owner, std::string& type,
                                      std::string& name)
{
    const AX_TypeWords words = ReadTypeWords(owner, mode != Mode::FunctionHead);
    type = words.type;
    name.clear();
    ReadDeclaredName(mode, index, words.words, words.array, words.functionPointer, type, name);
    while (Token() == "[")
    {
        name += ReadArraySuffix();
        Next();
    }
}

void AX_LegacyCParse::ReadDeclaredName(Mode mode, int index, int words, bool array, bool functionPointer,
                                       std::string& type, std::string& name)
{
    type = AX_Normalized(type);
    const std::string current = Token();
    if (functionPointer)
    {
        type += current;
        bool parameters = false;
        name = ReadFunctionPointerName(mode != Mode::FunctionHead, &parameters);
        if (parameters)
            Next();
    }
    else if (array)
        name = ReadArrayDeclarator();
    else if (words > 1)
    {
        name = current;
        Next();
    }
    else
    {
        type += current;
        name = index > 0 ? "_n" + std::to_string(index) : "_unknown";
        Next();
    }
    type = AX_Normalized(type);
    name = AX_Normalized(name);
    if (mode == Mode::Argument && name == "[]")
    {
        type += name;
        name = "_nx";
    }
}
