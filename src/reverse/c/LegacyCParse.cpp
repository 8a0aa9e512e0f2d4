// The plain C parser: the file, linkage blocks, structs, functions and
// declarations of variables and fields.
#include "reverse/c/LegacyCParse.h"

#include "model/scan/LexScan.h"

const std::string AX_GlobalClassName = "LGlobal";

namespace
{
bool IsSpecialChar(char c)
{
    return c == '{' || c == '}' || c == '[' || c == ']' || c == '<' || c == '>' || c == ':' || c == '&' || c == '*';
}
} // namespace

AX_LegacyCParse::AX_LegacyCParse(AX_LexScan* scanner) : AX_SourceParser(scanner) {}

AX_LegacyCParse::~AX_LegacyCParse() = default;

bool AX_LegacyCParse::IsStorageClass(const std::string& token)
{
    return AX_TokenIs(token, "static") || AX_TokenIs(token, "extern") || AX_TokenIs(token, "register") ||
           AX_TokenIs(token, "transient") || AX_TokenIs(token, "volatile");
}

bool AX_LegacyCParse::IsSpecialToken(const std::string& token)
{
    return token.size() == 1 && IsSpecialChar(token[0]);
}

bool AX_LegacyCParse::IsModifier(const std::string& token) const
{
    return IsStorageClass(token);
}

bool AX_LegacyCParse::MovesToType(char c) const
{
    return IsSpecialChar(c);
}

bool AX_LegacyCParse::Parse()
{
    // The global pseudo-class goes in first, so it is always the front of m_classes; structs are
    // appended later, and because the list holds unique_ptrs the owner reference stays valid as
    // the list grows.
    auto global = std::make_unique<AN_Class>();
    global->AddModifier("public");
    global->SetKind("class");
    global->SetName(AX_GlobalClassName);
    m_classes.push_back(std::move(global));
    AN_Class& owner = *m_classes.front();
    Next();
    while (!IsEnd(Token()))
        if (!ParseTopItem(owner))
            return false;
    return FinishParse(true);
}

bool AX_LegacyCParse::ParseTopItem(AN_Class& owner)
{
    // The start position lets a pass that consumes nothing be caught below; otherwise the loop in
    // Parse would spin forever on that token.
    const size_t start = Position();
    SkipEnumsAndTypedefs();
    const std::string token = Token();
    if (IsEnd(token))
        return true;
    bool ok = true;
    // An empty declaration, as a macro statement ("DECLARE(X);") leaves.
    if (AX_TokenIs(token, ';'))
        Next();
    else if (AX_TokenIs(token, '{'))
        ok = SkipBlock();
    else if (IsLinkageBlock())
        ok = ParseLinkageBlock(owner);
    else if (IsTagDeclaration())
        SkipToSemicolon();
    else if (AX_TokenIs(token, "struct") && BraceComesFirst(After()))
        ok = ParseStruct();
    else if (AX_TokenIs(FirstStopPastModifiers(false), '('))
        ok = ParseFunction(owner);
    else if (!AX_TokenIs(token, '}'))
        ok = ParseDeclaration(owner);
    if (!ok)
        return false;
    // A stray "}" consumes nothing; the error names its line.
    if (Position() <= start)
        return ErrorHere();
    SkipSemicolons(false);
    return true;
}

void AX_LegacyCParse::SkipEnumsAndTypedefs()
{
    for (;;)
    {
        const std::string token = Token();
        if (!AX_TokenIs(token, "enum") && !AX_TokenIs(token, "typedef"))
            return;
        // Example: "typedef struct { int x; } Point;" drops "typedef", and ParseStruct then names
        // the untagged class "Point" from its declarator list.
        if (AX_TokenIs(token, "typedef") && AX_TokenIs(After(), "struct") && BraceComesFirst(Peek()))
        {
            // Only "typedef" goes; the struct is read as a definition.
            Next();
            return;
        }
        // The loop runs again after each skip, so a run of enums and typedefs is passed over in
        // one call.
        SkipToSemicolon();
    }
}

void AX_LegacyCParse::SkipToSemicolon()
{
    // Semicolons inside braces are stepped over, so a typedef whose body holds fields still ends
    // at its own final ";".
    RawBalanced(';', '{', '}');
    Next();
    SkipSemicolons(false);
    Next();
}

bool AX_LegacyCParse::IsTagDeclaration()
{
    const std::string token = Token();
    if (!AX_TokenIs(token, "struct") && !AX_TokenIs(token, "union"))
        return false;
    const std::string tag = After();
    // "struct node;" matches, but "struct node *p;" does not, because the token after the tag is
    // "*".
    return !IsDelimiterToken(tag) && !IsEnd(tag) && AX_TokenIs(Peek(), ';');
}

bool AX_LegacyCParse::IsLinkageBlock()
{
    if (!AX_TokenIs(Token(), "extern"))
        return false;
    // C headers wrap their C++ overloads in a "C++" block (string.h).
    return IsLinkageName(After()) && AX_TokenIs(Peek(), '{');
}

bool AX_LegacyCParse::IsLinkageName(const std::string& token)
{
    return token == "\"C\"" || token == "\"C++\"";
}

template <class Member>
void AX_LegacyCParse::ReadStorageClasses(Member& member)
{
    // Each keyword is consumed by the loop's Next(). For 'extern "C" int x;' the inner Next()
    // moves onto the string, the loop's Next() moves onto "int", and the loop stops.
    for (std::string token = Token(); IsStorageClass(token); token = Next())
    {
        // A linkage specification on one declaration ('extern "C++" char
        // *strchr(char *, int);') is no storage class and no part of the type.
        if (AX_TokenIs(token, "extern") && IsLinkageName(After()))
            Next();
        else
            member.AddModifier(token);
    }
}

bool AX_LegacyCParse::ParseLinkageBlock(AN_Class& owner)
{
    // The first Next() steps past "extern", and the second past the linkage name; the token it
    // returns must be the "{".
    Next();
    if (!AX_TokenIs(Next(), '{'))
        return ErrorHere();
    if (!EnterNesting())
        return false;
    Next();
    bool ok = true;
    // Items inside the block use the same owner, so their functions and variables land in the
    // global class.
    while (ok && !AX_TokenIs(Token(), '}') && !IsEnd(Token()))
        ok = ParseTopItem(owner);
    // Nesting is left before ok is checked, so the nesting count stays balanced even when an inner
    // item fails.
    LeaveNesting();
    if (!ok)
        return false;
    if (IsEnd(Token()))
        return ErrorHere();
    Next();
    return true;
}

bool AX_LegacyCParse::ParseStruct()
{
    m_classes.push_back(std::make_unique<AN_Class>());
    AN_Class& cls = *m_classes.back();
    cls.AddModifier("public");
    if (!AX_TokenIs(Token(), "struct"))
        return ErrorHere();
    cls.SetKind("class");
    if (!AX_TokenIs(Next(), '{'))
    {
        cls.SetName(Token());
        Next();
    }
    if (!AX_TokenIs(Token(), '{'))
        return ErrorHere();
    Next();
    if (!ParseMembers(cls))
        return false;
    // Only a struct without a tag takes the alias. For "struct tag { ... } x;" the class keeps
    // "tag", and the declarator text is read and dropped.
    if (!AX_TokenIs(Token(), ';'))
    {
        // The declarator list names a struct without a tag.
        std::string declarators = Token();
        declarators += RawUntil(';', ';');
        const std::string alias = FirstDeclaredName(declarators);
        if (cls.GetName().empty())
            cls.SetName(alias);
        Next();
    }
    SkipSemicolons(false);
    Next();
    return true;
}

std::string AX_LegacyCParse::FirstDeclaredName(const std::string& declarators)
{
    // "A, *PA" gives "A": the whole list would go on into file names.
    std::string name = AX_Normalized(declarators.substr(0, declarators.find(',')));
    // Example: "*PNode, Node" is cut to "*PNode" and then stripped to "PNode". A text made only of
    // stars and blanks is returned unchanged.
    const size_t start = name.find_first_not_of("* ");
    return start == std::string::npos ? name : name.substr(start);
}

bool AX_LegacyCParse::ParseMember(AN_Class& owner)
{
    return ParseDeclaration(owner);
}

void AX_LegacyCParse::SkipAfterMember()
{
    if (!AX_TokenIs(Token(), '}'))
        SkipSemicolons(false);
}

bool AX_LegacyCParse::ParseFunction(AN_Class& owner)
{
    // The method is added to the owner before its head is read, so a failed parse leaves a partial
    // method in the model.
    AN_Method& method = *owner.AddMethod(std::make_unique<AN_Method>());
    method.AddModifier("public");
    ReadStorageClasses(method);
    // This must be set before ReadCDeclaration, because LoneWordNames reads it while the head is
    // being split.
    m_returnTypeHidden = m_scanner.FollowsIgnoredMacro();
    std::string type;
    std::string name;
    ReadCDeclaration(Mode::FunctionHead, 0, owner.GetName(), type, name);
    method.SetReturnType(type);
    method.SetName(name);
    if (!ParseParameters(method))
        return false;
    // A directive before the body ends the head; the body is then a block.
    if (DirectiveCrossed())
        return true;
    const std::string token = Token();
    if (AX_TokenIs(token, ';'))
    {
        SkipSemicolons(false);
        Next();
        return true;
    }
    // An old-style head such as "int f(a, b) int a; char *b; { ... }" declares its parameter types
    // between ")" and the body.
    if (!AX_TokenIs(token, '{'))
        ParseOldStyleParams(method);
    return SkipBlock();
}

bool AX_LegacyCParse::ParseDeclaration(AN_Class& owner)
{
    AN_Variable pattern;
    pattern.AddModifier("public");
    ReadStorageClasses(pattern);
    std::string type;
    std::string name;
    ReadCDeclaration(Mode::Variable, 0, owner.GetName(), type, name);
    pattern.SetType(type);
    return ParseDeclaredVariables(owner, pattern, name.empty() ? "_n" : name, "_n");
}

bool AX_LegacyCParse::ParseArgument(AN_Method& method, int index)
{
    AN_Argument& argument = *method.AddArgument(std::make_unique<AN_Argument>());
    std::string type;
    std::string name;
    ReadCDeclaration(Mode::Argument, index, "", type, name);
    argument.SetType(type);
    argument.SetName(name);
    ReadArgumentDefault(argument);
    return true;
}

void AX_LegacyCParse::ParseOldStyleParams(AN_Method& method)
{
    for (int index = 1;; ++index)
    {
        std::string type;
        std::string name;
        ReadCDeclaration(Mode::Argument, index, "", type, name);
        TypeOldStyleParam(method, type, name);
        const std::string token = Token();
        // For "int a; char *b; {", the first ";" is followed by "char", so the loop goes on. The
        // second ";" is followed by "{", so it stops, and the Next() below leaves the "{" for
        // SkipBlock.
        if ((!AX_TokenIs(token, ';') && !AX_TokenIs(token, ',')) || AX_TokenIs(After(), '{'))
            break;
        Next();
    }
    Next();
}

void AX_LegacyCParse::TypeOldStyleParam(AN_Method& method, const std::string& type, const std::string& name)
{
    // A name match comes first. A declaration that matches no argument is dropped.
    for (const auto& argument : method.GetArguments())
    {
        if (argument->GetName() == name)
        {
            argument->SetType(type);
            return;
        }
    }
    // A list of bare names ("f(a, b)") gave arguments typed by those names.
    for (const auto& argument : method.GetArguments())
    {
        // Here an argument of the "f(a, b)" form holds the bare name as its type and a generated
        // name starting "_n". It takes the declared name and type instead.
        if (argument->GetType() == name && argument->GetName().compare(0, 2, "_n") == 0)
        {
            argument->SetName(name);
            argument->SetType(type);
            return;
        }
    }
}
