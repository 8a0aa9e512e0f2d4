// The C++ parser's template heads: the parameters of a class template, each with its kind.
#include "reverse/cpp/CppParse.h"

#include "model/members/TemplateParam.h"

#include <string>
#include <string_view>

bool AX_CppParse::ParseTemplateParams(AN_Class& cls)
{
    // Called at "template": the next token must be "<", else the error position is set there.
    if (!AX_TokenIs(Next(), '<'))
        return ErrorHere();
    // "template <>" (a specialization) has no parameters.
    bool more = !AX_TokenIs(Next(), '>');
    // Counted from 1, so unnamed parameters become "_n1", "_n2"; each read leaves the ',' or '>'
    // after its parameter current.
    for (int index = 1; more; ++index)
    {
        cls.AddTemplateParam(ReadTemplateParam(index));
        more = AX_TokenIs(Token(), ',');
        if (more)
            Next();
    }
    if (!AX_TokenIs(Token(), '>'))
        return ErrorHere();
    Next();
    return true;
}

std::string AX_CppParse::ReadTemplateParam(int index)
{
    std::string type;
    std::string name;
    // A template template parameter has its "template <...>" head read first, leaving its "class"
    // or "typename" current for the type test.
    const std::string head = AX_TokenIs(Token(), "template") ? ReadTemplateTemplateHead() : std::string();
    if (IsTypeParameterHead())
        ReadTypeParameter(head, type, name);
    else
        ReadDeclaration(AX_DeclMode::Argument, index, std::string(), false, type, name);
    if (name.empty())
        name = "_n" + std::to_string(index);
    const std::string value = AX_TokenIs(Token(), '=') ? ReadTemplateDefault() : std::string();
    return AX_TemplateParamText(name, type, value);
}

std::string AX_CppParse::ReadTemplateTemplateHead()
{
    if (!AX_TokenIs(Next(), '<'))
        return "template";
    // One blank for each run of blanks, tabs and line ends, as the
    // parameters field shows it on one line.
    std::string inner;
    // Bytes at or below a blank collapse into one blank, never at the start or end: "<class  A,\n
    // class B>" gives "class A, class B".
    for (const char c : RawBalanced('>', '<', '>'))
    {
        if (static_cast<unsigned char>(c) > ' ')
            inner += c;
        else if (!inner.empty() && inner.back() != ' ')
            inner += ' ';
    }
    if (!inner.empty() && inner.back() == ' ')
        inner.pop_back();
    Next();
    Next();
    return "template <" + inner + ">";
}

bool AX_CppParse::SplitTypeKeyword(const std::string& token, std::string& rest)
{
    for (const std::string_view keyword : {std::string_view("class"), std::string_view("typename")})
    {
        // The keyword alone or followed by "...": "class", "class..." and "class...Ts" match with
        // rest "", "..." and "...Ts"; "classic" does not.
        if (token.compare(0, keyword.size(), keyword) == 0 &&
            (token.size() == keyword.size() || token.compare(keyword.size(), 3, "...") == 0))
        {
            rest = token.substr(keyword.size());
            return true;
        }
    }
    return false;
}

bool AX_CppParse::IsTypeParameterHead()
{
    std::string rest;
    if (!SplitTypeKeyword(Token(), rest))
        return false;
    std::string next = After();
    // No name glued on: an optional "..." and a name are stepped over before the test, so for
    // "typename T::size_type N" what follows "T" decides, and it is none of ",", ">" or "=".
    if (rest.size() <= 3)
    {
        if (AX_TokenIs(next, "..."))
            next = Peek();
        if (!IsDelimiterToken(next) && !IsEnd(next))
            next = Peek(); // past the name
    }
    return AX_TokenIsOneOf(next, ",>=");
}

void AX_CppParse::ReadTypeParameter(const std::string& head, std::string& type, std::string& name)
{
    std::string rest;
    SplitTypeKeyword(Token(), rest);
    const std::string keyword = Token().substr(0, Token().size() - rest.size());
    bool pack = !rest.empty();
    // A name glued behind "..." comes from the keyword token itself, which stays current until the
    // Next below.
    std::string word = rest.size() > 3 ? rest.substr(3) : std::string(Next());
    if (!pack && word.compare(0, 3, "...") == 0)
    {
        pack = true;
        word = word.size() == 3 ? std::string(Next()) : word.substr(3);
    }
    if (!IsDelimiterToken(word) && !IsEnd(word))
    {
        name = word;
        Next();
    }
    const std::string kind = keyword + (pack ? "..." : "");
    // "template <class> class C" gets type "template <class> class", "typename... Ts" gets
    // "typename...", and a plain "class T" gets none.
    type = !head.empty() ? head + " " + kind : pack ? kind : std::string();
}

std::string AX_CppParse::ReadTemplateDefault()
{
    std::string text;
    std::string previous;
    int groups = 0;
    int angles = 0;
    for (std::string token = Next(); !IsEnd(token); token = Next())
    {
        // Tested before counting, so a depth-zero ',' or '>' ends the default and stays current
        // for the caller; in "std::map<int, int>" the inner ',' is kept since "<" raised angles.
        if (groups == 0 && angles == 0 && AX_TokenIsOneOf(token, ",>"))
            break;
        if (AX_TokenIsOneOf(token, "([{"))
            ++groups;
        else if (AX_TokenIsOneOf(token, ")]}") && groups > 0)
            --groups;
        else if (AX_TokenIs(token, '<'))
            ++angles;
        else if (AX_TokenIs(token, '>'))
            --angles;
        if (!previous.empty() && BlankInType(previous, token))
            text += ' ';
        text += token;
        previous = token;
    }
    return text;
}
