// The C++ class parser: the file, class heads, bases, bodies and member preludes.
#include "reverse/cpp/CppParse.h"

#include "reverse/cpp/CppScan.h"

AX_CppParse::AX_CppParse(AX_LexScan* scanner)
    : AX_SourceParser(scanner), m_cppScanner(dynamic_cast<AX_CppScan*>(scanner))
{}

AX_CppParse::~AX_CppParse() = default;

bool AX_CppParse::IsModifier(const std::string& token) const
{
    return AX_TokenIs(token, "virtual") || AX_TokenIs(token, "static") || AX_TokenIs(token, "public") ||
           AX_TokenIs(token, "protected") || AX_TokenIs(token, "private") || AX_TokenIs(token, "inline") ||
           AX_TokenIs(token, "transient") || AX_TokenIs(token, "volatile");
}

std::string AX_CppParse::MapModifier(const std::string& token)
{
    return AX_TokenIs(token, "const") ? "frozen" : token;
}

bool AX_CppParse::Parse()
{
    m_access = "public";
    Next();
    return FinishParse(ParseFile());
}

bool AX_CppParse::ParseFile()
{
    while (!IsEnd(Token()))
    {
        const std::string* token = &Token();
        while (!AX_TokenIs(*token, "class") && !AX_TokenIs(*token, "template") && !IsEnd(*token))
            token = &Next();
        if (IsEnd(*token))
            break;
        if (IsClassHead())
        {
            if (!ParseClass())
                return false;
            continue;
        }
        // A forward declaration or a template function.
        RawUntil(';', ';');
        SkipSemicolons(false);
        Next();
    }
    return true;
}

bool AX_CppParse::IsClassHead()
{
    const std::string& token = Token();
    if (AX_TokenIs(token, "class") || AX_TokenIs(token, "struct"))
        return BraceComesFirst(After());
    if (!AX_TokenIs(token, "template") || !AX_TokenIs(After(), '<'))
        return false;
    PeekPastGroup('<', '>');
    const std::string keyword = Peek();
    return (AX_TokenIs(keyword, "class") || AX_TokenIs(keyword, "struct")) && BraceComesFirst(Peek());
}

bool AX_CppParse::ParseClass()
{
    if (AX_TokenIs(Token(), "struct"))
        return SkipStruct();
    if (!EnterNesting())
        return false;
    // Only top-level classes are kept; nested ones are read and dropped.
    ++m_classDepth;
    auto cls = std::make_unique<AN_Class>();
    const bool ok = ParseClassHead(*cls) && ParseClassBody(*cls);
    if (ok && !AX_TokenIs(Token(), '}'))
        SkipSemicolons(true);
    if (m_classDepth == 1)
        m_classes.push_back(std::move(cls));
    --m_classDepth;
    LeaveNesting();
    return ok;
}

bool AX_CppParse::SkipStruct()
{
    RawUntil('{', '{');
    Next();
    RawBalanced('}', '{', '}');
    Next();
    RawUntil(';', ';');
    Next();
    SkipSemicolons(false);
    Next();
    return true;
}

bool AX_CppParse::ParseClassHead(AN_Class& cls)
{
    cls.AddModifier("public");
    if (IsEmptyTemplateHead())
    {
        // "template <>" heads a specialisation and has no parameters.
        Next();
        Next();
        Next();
    }
    else if (AX_TokenIs(Token(), "template") && !ParseTemplateParams(cls))
        return false;
    std::string token = Token();
    if (!AX_TokenIs(token, "class") && !AX_TokenIs(token, "struct"))
        return ErrorHere();
    cls.SetKind("class");
    // Export macros and the like stand before the name: the last word wins.
    for (token = Next(); !IsDelimiterToken(token) && !IsEnd(token); token = Next())
        cls.SetName(token);
    if (AX_TokenIs(token, '<'))
    {
        // A specialisation ("Box<bool>", "Box<T*>"): told apart from the
        // class of its name when the classes are merged.
        const int line = LineOf(Position());
        cls.SetSpecialization("<" + AX_Normalized(RawBalanced('>', '<', '>')) + ">", line);
        Next();
        Next();
    }
    if (!ParseBases(cls))
        return false;
    if (!AX_TokenIs(Token(), '{'))
        return ErrorHere();
    Next();
    return true;
}

bool AX_CppParse::IsEmptyTemplateHead()
{
    return AX_TokenIs(Token(), "template") && AX_TokenIs(After(), '<') && AX_TokenIs(Peek(), '>');
}

bool AX_CppParse::ParseBases(AN_Class& cls)
{
    if (!AX_TokenIs(Token(), ':'))
        return true;
    do
    {
        std::string token = Next();
        std::string access;
        for (; IsModifier(token); token = Next())
            access += " " + MapModifier(token);
        std::string name;
        int depth = 0;
        int parentheses = 0; // a ">" in "B<(1 > 2)>" closes nothing
        for (; !AX_TokenIs(token, '{') && !IsEnd(token) && !(AX_TokenIs(token, ',') && depth == 0); token = Next())
        {
            if (token.size() == 1 && parentheses == 0)
                depth += token[0] == '<' ? 1 : token[0] == '>' ? -1 : 0;
            if (token.size() == 1)
                parentheses += token[0] == '(' ? 1 : token[0] == ')' ? -1 : 0;
            name += token;
        }
        // Type arguments left open ("B<<X {") or closed without opening
        // make no base: refused, as a head without its "{" is.
        if (depth != 0 || parentheses != 0)
            return ErrorHere();
        cls.AddBaseClass(AX_Normalized(name), AX_Normalized(access));
    } while (AX_TokenIs(Token(), ','));
    return true;
}

bool AX_CppParse::ParseClassBody(AN_Class& cls)
{
    if (AX_TokenIs(Token(), '}'))
    {
        Next();
        return true;
    }
    if (m_classDepth == 1)
        m_access = "private";
    return ParseMembers(cls);
}

bool AX_CppParse::ParseMember(AN_Class& cls)
{
    // The tests below only look ahead; the current token stays.
    const std::string& token = Token();
    if (IsInitializerBlock())
    {
        if (AX_TokenIs(token, "static"))
            Next();
        return SkipBlock();
    }
    if (IsClassHead())
        return ParseClass();
    bool destructor = false;
    if (IsConstructor(cls, destructor))
        return ParseConstructor(cls, destructor);
    if (IsMethod())
        return ParseMethod(cls);
    if (AX_TokenIs(token, '}') || IsEnd(token))
        return true;
    return ParseAttribute(cls);
}

bool AX_CppParse::IsInitializerBlock()
{
    const std::string& token = Token();
    return AX_TokenIs(token, '{') || (AX_TokenIs(token, "static") && AX_TokenIs(After(), '{'));
}

bool AX_CppParse::SkipMemberPrelude()
{
    for (;;)
    {
        if (SkipAccessDeclaration() || SkipLeftoverBeforeLabel())
            continue;
        // The tests below only look ahead; the current token stays.
        const std::string& token = Token();
        if (IsAccessWord(token))
        {
            const std::string access = token;
            if (!AX_TokenIs(Next(), ':'))
                return ErrorHere();
            if (m_classDepth == 1)
                m_access = access;
            Next();
        }
        else if (AX_TokenIs(token, "enum") || AX_TokenIs(token, "typedef") ||
                 (AX_TokenIs(token, "static") && AX_TokenIs(After(), "enum")))
        {
            RawBalanced(';', '{', '}');
            Next();
            SkipSemicolons(false);
            Next();
        }
        else if (AX_TokenIs(token, "friend"))
        {
            if (!SkipFriend())
                return false;
        }
        else if (AX_TokenIs(token, "using") || IsForwardDeclaration())
        {
            RawUntil(';', ';');
            Next();
            SkipSemicolons(false);
            Next();
        }
        else if (IsMemberTemplateHead())
        {
            // The template parameters of a member function are no part of
            // its type or name.
            Next();
            RawBalanced('>', '<', '>');
            Next();
            Next();
        }
        else
            return true;
    }
}

bool AX_CppParse::SkipFriend()
{
    // A friend function may be defined here, body and all: its ";"s are no
    // end of the declaration. A "{" inside the parameters (a default "T{}")
    // starts no body.
    RawBalancedUntil(';', '{', '(', ')');
    if (AX_TokenIs(Next(), '{'))
        return SkipBlock();
    SkipSemicolons(false);
    Next();
    return true;
}

bool AX_CppParse::IsMemberTemplateHead()
{
    return AX_TokenIs(Token(), "template") && AX_TokenIs(After(), '<') && !IsClassHead();
}

bool AX_CppParse::IsForwardDeclaration()
{
    const std::string& token = Token();
    if (!AX_TokenIs(token, "class") && !AX_TokenIs(token, "struct") && !AX_TokenIs(token, "union"))
        return false;
    const std::string& name = After();
    return !IsDelimiterToken(name) && !IsEnd(name) && AX_TokenIs(Peek(), ';');
}

bool AX_CppParse::IsAccessWord(const std::string& token)
{
    return AX_TokenIs(token, "public") || AX_TokenIs(token, "protected") || AX_TokenIs(token, "private");
}

bool AX_CppParse::SkipLeftoverBeforeLabel()
{
    const std::string* token = &Token();
    if (IsAccessWord(*token) || IsModifier(*token) || IsDelimiterToken(*token) || IsEnd(*token))
        return false;
    // Each token is looked at before the next look-ahead read only.
    for (token = &After(); !IsAccessWord(*token); token = &Peek())
    {
        if (AX_TokenIs(*token, '(') ? !PeekPastGroup('(', ')', true) : IsDelimiterToken(*token) || IsEnd(*token))
            return false;
    }
    if (!AX_TokenIs(Peek(), ':'))
        return false;
    // Only words and whole groups stand before the label.
    while (!IsAccessWord(Token()))
    {
        if (AX_TokenIs(Token(), '('))
        {
            RawBalanced(')', '(', ')');
            Next();
        }
        Next();
    }
    return true;
}

bool AX_CppParse::SkipAccessDeclaration()
{
    if (!AX_TokenIs(After(), ':') || !AX_TokenIs(Peek(), ':'))
        return false;
    if (!AX_TokenIs(Peek(), "operator") && !AX_TokenIs(Peek(), ';'))
        return false;
    RawUntil(';', ';');
    Next();
    Next();
    return true;
}
