// The C++ member rules: constructors, methods, attributes, arguments and the
// declaration splitting they share.
#include "reverse/cpp/CppParse.h"

#include "reverse/cpp/CppScan.h"

template <class Member>
void AX_CppParse::AddModifiers(Member& member)
{
    member.AddModifier(m_access);
    for (const std::string* token = &Token(); IsModifier(*token); token = &Next())
        member.AddModifier(MapModifier(*token));
}

bool AX_CppParse::IsConstructor(const AN_Class& cls, bool& destructor)
{
    // Each token is looked at before the next look-ahead read only.
    const std::string* word = &Token();
    while (IsConstructorWord(*word))
        word = &Peek();
    int modifiers = 0;
    for (; IsModifier(*word); word = &Peek())
        ++modifiers;
    if (AX_TokenIs(*word, '~'))
    {
        destructor = true;
        const std::string& name = Peek();
        return name == cls.GetName() || (modifiers == 0 && AX_TokenIs(Peek(), '('));
    }
    if (modifiers > 0 || !AX_TokenIs(Peek(), '('))
        return false;
    PeekPastGroup('(', ')');
    return !AX_TokenIs(Peek(), '(');
}

bool AX_CppParse::ParseConstructor(AN_Class& cls, bool destructor)
{
    AN_Method& method = *cls.AddMethod(std::make_unique<AN_Method>());
    if (destructor)
        method.SetDestructor();
    else
        method.SetConstructor();
    ReadLeadingWords(method);
    std::string token = Token();
    if (destructor)
    {
        if (!AX_TokenIs(token, '~'))
            return ErrorHere();
        token = Next();
    }
    // Anything else shaped like a constructor is a macro the macro list does
    // not name, perhaps wrapping a whole declaration: refused, never a
    // constructor named after the macro.
    if (token != cls.GetName())
        return ErrorHere();
    if (destructor)
        token = "~" + token;
    if (!ParseConstructorHead(method, token))
        return false;
    SkipThrows(method);
    if (!AX_TokenIs(Token(), ';'))
        return SkipBlock();
    SkipSemicolons(false);
    Next();
    return true;
}

bool AX_CppParse::IsConstructorWord(const std::string& token)
{
    return AX_TokenIs(token, "explicit") || AX_TokenIs(token, "constexpr");
}

void AX_CppParse::ReadLeadingWords(AN_Method& method)
{
    method.AddModifier(m_access);
    for (const std::string* token = &Token();; token = &Next())
    {
        if (IsModifier(*token))
            method.AddModifier(MapModifier(*token));
        else if (IsConstructorWord(*token))
            method.AddModifier(*token);
        else
            return;
    }
}

void AX_CppParse::ReadAfterParameters(AN_Method& method)
{
    ReadNoexcept(method);
}

void AX_CppParse::ReadNoexcept(AN_Method& method)
{
    if (!AX_TokenIs(Token(), "noexcept"))
        return;
    // Only an unconditional specification is kept: a condition
    // ("noexcept(noexcept(a = b))") speaks of types the model does not hold.
    bool unconditional = true;
    if (AX_TokenIs(Next(), '('))
    {
        unconditional = AX_Normalized(RawBalanced(')', '(', ')')) == "true";
        Next();
        Next();
    }
    if (unconditional)
        method.AddModifier("noexcept");
}

void AX_CppParse::SkipThrows(AN_Method& method)
{
    if (AX_TokenIs(Token(), "throw"))
    {
        RawUntil('{', ';');
        Next();
    }
    ReadNoexcept(method);
    if (!AX_TokenIs(Token(), '='))
        return;
    // Only "= 0" is pure; "= default" and "= delete" are kept as the
    // modifier words of their own, since generated code must repeat them.
    const std::string value = AX_Normalized(RawUntil(';', ';'));
    if (value == "0")
        method.AddModifier("abstract");
    else if (value == "default" || value == "delete")
        method.AddModifier(value);
    Next();
}

bool AX_CppParse::IsMethod()
{
    // Each token is looked at before the next look-ahead read only. A
    // parameter list inside type arguments belongs to the type
    // ("std::function<void(int)> m_cb;" is an attribute).
    int depth = 0;
    int angles = 0;
    int groups = 0;
    for (const std::string* token = &Token(); !AX_TokenIsOneOf(*token, ";{") && !IsEnd(*token); token = &Peek())
    {
        // An exception specification ends the count: its group is no
        // parameter list, and the groups before it tell a method
        // ("f() noexcept(...)") from a function pointer ("(*f)(int) noexcept").
        // An operator's symbol may be a group of its own ("operator()").
        if (token->size() > 1 && depth <= 1 && (AX_TokenIs(*token, "throw") || AX_TokenIs(*token, "noexcept")))
            break;
        if (token->size() > 1 && depth <= 1 && AX_TokenIs(*token, "operator"))
        {
            groups = 0;
            break;
        }
        if (depth == 0)
            CountAngle(*token, angles);
        if (AX_TokenIs(*token, '('))
            groups += depth++ == 0 && angles == 0 ? 1 : 0;
        else if (AX_TokenIs(*token, ')'))
            --depth;
    }
    if (groups > 1)
        return false;
    const std::string* token = &Token();
    while (IsModifier(*token))
        token = &Peek();
    bool isOperator = false;
    int brackets = 0;
    angles = 0;
    for (; !AX_TokenIsOneOf(*token, "=;") && !IsEnd(*token); token = &Peek())
    {
        isOperator = isOperator || (token->size() > 1 && IsOperatorWord(*token));
        CountAngle(*token, angles);
        if (AX_TokenIs(*token, '['))
            ++brackets;
        else if (AX_TokenIs(*token, ']'))
            --brackets;
        else if (AX_TokenIs(*token, '(') && brackets == 0 && angles == 0)
            return true;
    }
    return isOperator;
}

bool AX_CppParse::ParseMethod(AN_Class& cls)
{
    AN_Method& method = *cls.AddMethod(std::make_unique<AN_Method>());
    // "constexpr explicit operator bool() const", "static constexpr int
    // size()": neither word is part of the return type.
    ReadLeadingWords(method);
    std::string type;
    std::string name;
    ReadDeclaration(AX_DeclMode::FunctionHead, 0, cls.GetName(), true, type, name);
    method.SetReturnType(type);
    method.SetName(name);
    return ParseParameters(method) && ParseMethodTail(method);
}

bool AX_CppParse::ParseMethodTail(AN_Method& method)
{
    // A directive between the head and what follows ends the declaration,
    // unless "= 0" follows it: the method is then pure in one branch only
    // and stays one plain method.
    if (DirectiveCrossed())
        return !AX_TokenIs(Token(), '=') || SkipDeclarationRest();
    const std::string token = Token();
    if (AX_TokenIs(token, "const") || AX_TokenIs(token, "volatile"))
    {
        method.AddModifier(MapModifier(token));
        Next();
    }
    SkipThrows(method);
    if (!AX_TokenIs(Token(), ';'))
        return DirectiveCrossed() || SkipBlock();
    if (m_cppScanner && m_cppScanner->ReadMarkerComment('@'))
    {
        if (AX_Normalized(RawUntil(';', '\n')).find("inline") != std::string::npos)
            method.AddModifier("inline");
        RawUntil('\n', '\n');
    }
    else
        SkipSemicolons(false);
    Next();
    return true;
}

bool AX_CppParse::ParseAttribute(AN_Class& cls)
{
    AN_Variable pattern;
    AddModifiers(pattern);
    std::string type;
    std::string name;
    ReadDeclaration(AX_DeclMode::Variable, 0, cls.GetName(), true, type, name);
    pattern.SetType(type);
    AN_Variable* variable = cls.AddVariable(std::make_unique<AN_Variable>());
    variable->Assign(pattern);
    variable->SetName(name);
    bool ended = false;
    if (m_cppScanner && m_cppScanner->ReadMarkerComment('='))
    {
        variable->SetValue(AX_Normalized(RawUntil(';', '\n')));
        RawUntil('\n', '\n');
        ended = true;
    }
    while (!ended && AX_TokenIs(Token(), ','))
    {
        Next();
        AddDeclaredVariable(cls, pattern, "_n");
    }
    if (ended)
    {
        SkipSemicolons(false);
        Next();
        return true;
    }
    return EndDeclaration();
}

bool AX_CppParse::SkipDeclarationRest()
{
    RawUntil(';', ';');
    Next();
    SkipSemicolons(false);
    Next();
    return true;
}

bool AX_CppParse::BeginsDeclarationOnly(const std::string& token)
{
    return AX_TokenIs(token, "static") || AX_TokenIs(token, "virtual") || AX_TokenIs(token, "inline") ||
           AX_TokenIs(token, "explicit") || AX_TokenIs(token, "friend") || AX_TokenIs(token, "typedef") ||
           IsAccessWord(token);
}

bool AX_CppParse::ParseArgument(AN_Method& method, int index)
{
    if (BeginsDeclarationOnly(Token()))
        return ErrorHere();
    AN_Argument& argument = *method.AddArgument(std::make_unique<AN_Argument>());
    std::string type;
    std::string name;
    ReadDeclaration(AX_DeclMode::Argument, index, "", true, type, name);
    argument.SetType(type);
    argument.SetName(name);
    if (AX_TokenIs(Token(), '='))
        ReadArgumentDefault(argument);
    else if (AX_TokenIs(Token(), '('))
    {
        // The parameter list of a function-type parameter.
        RawUntil(')', ',');
        Next();
        RawBalancedUntil(',', ')', '(', ')');
        Next();
    }
    return true;
}
