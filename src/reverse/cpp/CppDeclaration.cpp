// The C++ declaration rule: splits a member or argument declaration into its
// type text and its declared name.
#include "reverse/cpp/CppParse.h"

#include <string>

bool AX_CppParse::EndsTypeAt(const std::string& current, const std::string& next) const
{
    return current == "operator" && IsDelimiterToken(next);
}

void AX_CppParse::ParseDeclaration(DeclKind kind, int index, const std::string& qualifier, std::string& type,
                                   std::string& name)
{
    const AX_TypeWords words = ReadTypeWords(qualifier, true);
    type = words.type;
    name.clear();
    ReadDeclaredName(kind, index, words.words, words.array, words.functionPointer, type, name);
    if (StartsWithDelimiter(name) && !(kind == DeclKind::Attribute && name[0] == '('))
    {
        type += name;
        name = "_n" + std::to_string(index);
    }
    while (Token() == "[")
    {
        name += ReadArraySuffix();
        Next();
    }
}

void AX_CppParse::ReadDeclaredName(DeclKind kind, int index, int words, bool array, bool functionPointer,
                                   std::string& type, std::string& name)
{
    const std::string current = Token();
    if (functionPointer)
    {
        type += current;
        bool parameters = false;
        name = ReadFunctionPointerName(kind != DeclKind::Method, &parameters);
        if (parameters)
        {
            // What follows the parameter group is dropped.
            RawUntil(',', kind == DeclKind::Argument ? ')' : ';');
            Next();
        }
    }
    else if (array)
        name = ReadArrayDeclarator();
    else if (words > 1)
    {
        name = current == "operator" ? ReadOperatorName() : current;
        Next();
    }
    else
    {
        type += current;
        if (index == 0)
        {
            name = type;
            type = "void";
        }
        else
            name = "_n" + std::to_string(index);
        Next();
    }
    type = AX_Normalized(type);
    name = AX_Normalized(name);
}

std::string AX_CppParse::ReadOperatorName()
{
    const std::string symbol = Next();
    if (symbol == "(")
    {
        Next();
        return "operator()";
    }
    return "operator" + symbol + RawUntil('(', ';');
}
