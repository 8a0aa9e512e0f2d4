// The C++ declaration rule: splits a member or argument declaration into its
// type text and its declared name.
#include "reverse/cpp/CppParse.h"

#include <string>

namespace
{
bool EndsTypeAlways(const std::string& next)
{
    return next == ";" || next == "=" || next == "{" || next == "}" || next == "(" || next == ")";
}
} // namespace

void AX_CppParse::ParseDeclaration(DeclKind kind, int index, const std::string& qualifier, std::string& type,
                                   std::string& name)
{
    type.clear();
    name.clear();
    int angle = 0;
    int words = 0;
    bool array = false;
    bool functionPointer = false;
    for (;;)
    {
        const std::string current = Token();
        const std::string next = After();
        const bool stop = EndsTypeAlways(next) || IsEnd(next) || (angle == 0 && (next == "," || next == ">")) ||
                          (current == "operator" && IsDelimiterToken(next));
        if (angle == 0 && !IsDelimiterToken(current))
            ++words;
        if (next == "[")
        {
            array = true;
            break;
        }
        if (next == "(" && current != "operator")
        {
            functionPointer = IsFunctionPointer();
            break;
        }
        if (stop)
            break;
        if (current == "<")
            ++angle;
        else if (current == ">")
            --angle;
        if (!qualifier.empty() && current == qualifier && IsOwnQualifier())
        {
            RawUntil(':', ':');
            Next();
            Next();
        }
        else
        {
            type += current;
            if (!IsDelimiterToken(current) && !IsDelimiterToken(next))
                type += ' ';
        }
        Next();
    }
    type = AX_Normalized(type);
    ReadDeclaredName(kind, index, words, array, functionPointer, type, name);
    const std::string numbered = "_n" + std::to_string(index);
    if (StartsWithDelimiter(name) && !(kind == DeclKind::Attribute && name[0] == '('))
    {
        type += name;
        name = numbered;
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
        name = RawUntil(')', ')') + ")";
        Next();
        // A method's current token stays at the "(" of its own parameter list.
        if (Next() == "(" && kind != DeclKind::Method)
        {
            name += "(" + RawUntil(')', ')') + ")";
            Next();
            RawUntil(',', kind == DeclKind::Argument ? ')' : ';');
            Next();
        }
    }
    else if (array)
    {
        name = current;
        Next();
        name += ReadArraySuffix();
        Next();
    }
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

bool AX_CppParse::IsOwnQualifier()
{
    std::string token = After();
    if (token == "<")
    {
        PeekPastGroup("<", ">");
        token = Peek();
    }
    return token == ":" && Peek() == ":";
}

bool AX_CppParse::IsFunctionPointer()
{
    return After() == "(" && PeekPastGroup("(", ")", true) && Peek() == "(";
}
