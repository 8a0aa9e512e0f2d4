// The C# parser: every top-level class and interface of a file with its members.
#include "reverse/csharp/CSharpParse.h"

#include "model/scan/LexScan.h"

AX_CSharpParse::AX_CSharpParse(AX_LexScan* scanner) : AX_JavaFamilyParse(scanner) {}

AX_CSharpParse::~AX_CSharpParse() = default;

bool AX_CSharpParse::IsModifier(const std::string& token) const
{
    static const char* const words[] = {"abstract", "sealed",    "const",   "readonly", "override", "event",
                                        "extern",   "new",       "static",  "virtual",  "unsafe",   "fixed",
                                        "public",   "protected", "private", "internal"};
    for (const char* word : words)
        if (token == word)
            return true;
    return false;
}

std::string AX_CSharpParse::MapModifier(const std::string& token, bool) const
{
    if (AX_TokenIs(token, "const") || AX_TokenIs(token, "readonly"))
        return "frozen";
    return AX_TokenIs(token, "sealed") ? "leaf" : token;
}

bool AX_CSharpParse::BlankInType(const std::string& current, const std::string& next) const
{
    if (IsDelimiterToken(next))
        return AX_TokenIs(current, "ref") || AX_TokenIs(current, "out");
    // "List<int>", not "List< int>".
    return !AX_TokenIs(current, '.') && !AX_TokenIs(current, '<');
}

bool AX_CSharpParse::Parse()
{
    Next();
    while (!IsEnd(Token()))
    {
        std::string token = Token();
        while (!AX_TokenIs(token, "class") && !AX_TokenIs(token, "interface") && !IsModifier(token) && !IsEnd(token))
        {
            if (AX_TokenIs(token, "using"))
                Next();
            token = Next();
        }
        if (IsEnd(token))
            break;
        if (IsClassDeclaration())
        {
            if (!ParseClass())
                return false;
            continue;
        }
        // Modifiers of a struct, an enum, a delegate and the like. The test
        // gives the same answer for every modifier of the run, so the run is
        // passed without testing each again (a long run stays linear).
        do
        {
            SkipSemicolons(false);
            Next();
        } while (IsModifier(Token()));
    }
    return FinishParse(true);
}

void AX_CSharpParse::ParseHeritage(AN_Class& cls)
{
    if (!AX_TokenIs(Token(), ':'))
        return;
    do
    {
        Next();
        cls.AddBaseClass(ReadBaseName(), "");
    } while (AX_TokenIs(Token(), ','));
}

bool AX_CSharpParse::SkipMemberPrelude()
{
    while (SkipPreludeItem())
    {}
    return true;
}

bool AX_CSharpParse::SkipPreludeItem()
{
    const std::string token = Token();
    std::string after = After();
    while (IsModifier(after))
        after = Peek();
    if (AX_TokenIs(token, "enum") || AX_TokenIs(after, "enum"))
    {
        RawUntil('}', '}');
        Next();
        SkipSemicolons(true);
    }
    else if (AX_TokenIs(token, "typedef"))
    {
        RawUntil(';', ';');
        Next();
        SkipSemicolons(true);
    }
    else if (AX_TokenIs(token, '['))
    {
        // An attribute section.
        RawBalanced(']', '[', ']');
        Next();
        Next();
    }
    else
        return false;
    return true;
}

bool AX_CSharpParse::ParseSpecialMember(AN_Class& cls, bool& ok)
{
    if (const int kind = ConstructorKind(cls))
        ok = ParseConstructor(cls, kind == 2);
    else if (IsOperator())
        ok = ParseOperator(cls);
    else if (IsIndexer() || IsProperty())
        ok = SkipAccessorMember();
    else
        return false;
    return true;
}

int AX_CSharpParse::ConstructorKind(const AN_Class& cls)
{
    std::string after;
    const std::string first = FirstPastModifiers(&after);
    if (first == cls.GetName())
        return AX_TokenIs(after, '(') ? 1 : 0;
    return AX_TokenIs(first, '~') && after == cls.GetName() && AX_TokenIs(Peek(), '(') ? 2 : 0;
}

bool AX_CSharpParse::ParseConstructor(AN_Class& cls, bool destructor)
{
    AN_Method& method = *cls.AddMethod(std::make_unique<AN_Method>());
    if (destructor)
        method.SetDestructor();
    else
        method.SetConstructor();
    AddModifiers(method, false);
    std::string name = Token();
    if (destructor)
        name += Next();
    return ParseConstructorHead(method, name) && ParseMethodBody();
}

bool AX_CSharpParse::IsOperator()
{
    for (std::string token = FirstPastModifiers();; token = Peek())
    {
        if (AX_TokenIs(token, "operator"))
            return true;
        if (AX_TokenIsOneOf(token, "(;{") || IsEnd(token))
            return false;
    }
}

bool AX_CSharpParse::ParseOperator(AN_Class& cls)
{
    AN_Method& method = *cls.AddMethod(std::make_unique<AN_Method>());
    AddModifiers(method, false);
    std::string type;
    for (; !AX_TokenIs(Token(), "operator"); Next())
        type += (type.empty() ? "" : " ") + Token();
    std::string symbol;
    for (Next(); !AX_TokenIs(Token(), '(') && !AX_TokenIsOneOf(Token(), ";{") && !IsEnd(Token()); Next())
        symbol += Token();
    symbol = AX_Normalized(symbol);
    // A conversion keeps "implicit" or "explicit" in its name, where the
    // member text holds it for code generation: "implicit operator decimal".
    if (AX_TokenIs(type, "implicit") || AX_TokenIs(type, "explicit"))
    {
        method.SetName(type + " operator " + symbol);
        method.SetReturnType(symbol);
    }
    else
    {
        method.SetName("operator" + symbol);
        method.SetReturnType(AX_Normalized(type));
    }
    return ParseParameters(method) && ParseMethodBody();
}

bool AX_CSharpParse::IsIndexer()
{
    std::string before;
    return AX_TokenIs(FirstStopPastModifiers(true, &before), '[') && AX_TokenIs(before, "this");
}

bool AX_CSharpParse::IsProperty()
{
    // Accessor blocks ("int X { get; }") and expression bodies ("int X =>
    // x;") come before any other "=", "(" or ";" of the head; read as an
    // attribute the first would end the class body early and the second
    // would take "> x" for a value.
    for (std::string token = FirstPastModifiers();; token = Peek())
    {
        if (AX_TokenIs(token, '{') || (AX_TokenIs(token, '=') && AX_TokenIs(Peek(), '>')))
            return true;
        if (AX_TokenIs(token, '=') || AX_TokenIs(token, '(') || AX_TokenIs(token, ';') || IsEnd(token))
            return false;
    }
}

bool AX_CSharpParse::IsExpressionBody()
{
    return AX_TokenIs(Token(), '=') && AX_TokenIs(After(), '>');
}

bool AX_CSharpParse::SkipAccessorMember()
{
    while (!AX_TokenIs(Token(), '{') && !IsExpressionBody() && !IsEnd(Token()))
        Next();
    if (IsExpressionBody())
        return SkipExpressionBody();
    RawBalanced('}', '{', '}');
    Next();
    SkipSemicolons(false);
    if (AX_TokenIs(Next(), '='))
    {
        // A property initializer ("{ get; } = 3;").
        RawUntil(';', ';');
        Next();
        SkipSemicolons(false);
        Next();
    }
    return true;
}
