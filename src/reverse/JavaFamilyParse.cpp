// The grammar that the Java and C# parsers share: class heads, bodies,
// methods, attributes, arguments and type texts.
#include "reverse/JavaFamilyParse.h"

#include "model/scan/LexScan.h"

#include <algorithm>

namespace
{
// The angle brackets a token opens minus those it closes: in Java "<" and ">"
// are word characters ("Map<String"), in C# tokens of their own.
int AngleBalance(const std::string& token)
{
    // Example: "Map<String" gives 1, "Integer>>" gives -2, "," gives 0.
    return static_cast<int>(std::count(token.begin(), token.end(), '<') - std::count(token.begin(), token.end(), '>'));
}

// Tokens that never stand inside type arguments: a name whose "<" is still
// open stops there rather than run over a whole member.
bool EndsTypeArguments(const std::string& token)
{
    return AX_TokenIs(token, ';') || AX_TokenIs(token, '{') || AX_TokenIs(token, '}') || AX_TokenIs(token, '(') ||
           AX_TokenIs(token, ')') || AX_TokenIs(token, '=') || token == AX_EndToken;
}
} // namespace

// Takes modifiers from the current token onward. The first token that is not a modifier is left
// current for the caller. attribute is passed to MapModifier, so a modifier may map differently on
// an attribute than on a class or method.
template <class Member>
void AX_JavaFamilyParse::AddModifiers(Member& member, bool attribute)
{
    for (std::string token = Token(); IsModifier(token); token = Next())
        member.AddModifier(MapModifier(token, attribute));
}

// Instantiated here for methods so that other files can call it on an AN_Method. The other member
// types are instantiated by their uses in this file.
template void AX_JavaFamilyParse::AddModifiers(AN_Method&, bool);

// Only a class at nesting level 1 is kept in m_classes. A nested class is parsed only to find its
// extent, and it is freed when cls goes out of scope. LeaveNesting runs even after a failed parse,
// so the level stays balanced.
bool AX_JavaFamilyParse::ParseClass()
{
    if (!EnterNesting())
        return false;
    const bool retained = Nesting() == 1;
    auto cls = std::make_unique<AN_Class>();
    const bool ok = ParseClassParts(*cls);
    // After a nested class the enclosing body's "}" may be current: reading
    // on would lose it.
    if (ok && !AX_TokenIs(Token(), '}'))
        SkipSemicolons(true);
    if (retained)
        m_classes.push_back(std::move(cls));
    LeaveNesting();
    return ok;
}

// The steps in order: modifiers, "class" or "interface", the name with its type parameters, the
// heritage, "{", then the members. Any other kind is an error at that token.
bool AX_JavaFamilyParse::ParseClassParts(AN_Class& cls)
{
    AddModifiers(cls, false);
    const std::string kind = Token();
    if (!AX_TokenIs(kind, "class") && !AX_TokenIs(kind, "interface"))
        return ErrorHere();
    cls.SetKind(kind);
    Next();
    SetClassName(cls, ReadDottedName());
    ParseHeritage(cls);
    if (!AX_TokenIs(Token(), '{'))
        return ErrorHere();
    Next();
    return ParseMembers(cls);
}

// Example: "Pair<K, List<V>>" gives the name "Pair" and the parameters text "K, List<V>". A ","
// counts only at depth 0, so the parameters are "K" and "List<V>". The sentinel "," at i == size
// adds the last one. With no ">" in the text, everything after "<" is taken.
void AX_JavaFamilyParse::SetClassName(AN_Class& cls, const std::string& text)
{
    const size_t open = text.find('<');
    cls.SetName(text.substr(0, open));
    if (open == std::string::npos)
        return;
    const size_t close = text.rfind('>');
    const std::string parameters = text.substr(open + 1, close > open ? close - open - 1 : std::string::npos);
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= parameters.size(); ++i)
    {
        const char c = i < parameters.size() ? parameters[i] : ',';
        depth += c == '<' ? 1 : c == '>' ? -1 : 0;
        if (c != ',' || depth > 0)
            continue;
        const std::string parameter = AX_Normalized(parameters.substr(start, i - start));
        if (!parameter.empty())
            cls.AddTemplateParam(parameter);
        start = i + 1;
    }
}

// The order of the tests matters. An initializer block ("{" or "static {") comes before the class
// test. An enum is skipped whole. ParseSpecialMember sets ok when it takes the member. After that,
// a "(" reached past the modifiers marks a method, and anything else is an attribute.
bool AX_JavaFamilyParse::ParseMember(AN_Class& cls)
{
    // A prelude (an enum, say) may end at the body's "}": the member tests
    // would look past it into the next class.
    if (AX_TokenIs(Token(), '}') || IsEnd(Token()))
        return true;
    if (IsInitializerBlock())
    {
        if (AX_TokenIs(Token(), "static"))
            Next();
        return SkipBlock();
    }
    if (IsClassDeclaration())
        return ParseClass();
    if (AX_TokenIs(FirstPastModifiers(), "enum"))
        return SkipEnum();
    bool ok = false;
    if (ParseSpecialMember(cls, ok))
        return ok;
    if (AX_TokenIs(FirstStopPastModifiers(false), '('))
        return ParseMethod(cls);
    return ParseAttribute(cls);
}

// The method is added to cls before its parts are read, so a failure part way leaves it partly
// filled in the class.
bool AX_JavaFamilyParse::ParseMethod(AN_Class& cls)
{
    AN_Method& method = *cls.AddMethod(std::make_unique<AN_Method>());
    AddModifiers(method, false);
    method.SetReturnType(ReadType());
    method.SetName(Token());
    // The type parameters of a generic method ("T Get<T>(...)") follow its name.
    if (AX_TokenIs(Next(), '<'))
        SkipTypeArguments();
    if (!ParseParameters(method))
        return false;
    SkipThrows();
    return ParseMethodBody();
}

// Three body forms: an expression body, a braced block, or ";" for a method without a body.
bool AX_JavaFamilyParse::ParseMethodBody()
{
    if (IsExpressionBody())
        return SkipExpressionBody();
    if (!AX_TokenIs(Token(), ';'))
        return SkipBlock();
    SkipSemicolons(false);
    Next();
    return true;
}

// Reads up to ";", with "{" and "}" passed as the pair to balance, so a braced block inside the
// expression does not end it early.
bool AX_JavaFamilyParse::SkipExpressionBody()
{
    RawBalanced(';', '{', '}');
    Next();
    return EndDeclaration();
}

bool AX_JavaFamilyParse::SkipEnum()
{
    RawUntil('{', '{');
    Next();
    return SkipBlock();
}

bool AX_JavaFamilyParse::ParseAttribute(AN_Class& cls)
{
    AN_Variable pattern;
    AddModifiers(pattern, true);
    std::string type = ReadType();
    std::string name = Token();
    m_scanner.SplitDeclarator(type, name);
    SplitGluedName(type, name);
    pattern.SetType(type);
    Next();
    return ParseDeclaredVariables(cls, pattern, name, "");
}

void AX_JavaFamilyParse::SkipAttributeSections()
{
    while (AX_TokenIs(Token(), '['))
    {
        RawBalanced(']', '[', ']');
        Next();
        Next();
    }
}

// Fires only when the type came out empty. Example: the name "List<String>items" becomes the type
// "List<String>" and the name "items". That happens only when the angles up to the last ">"
// balance and something follows that ">".
void AX_JavaFamilyParse::SplitGluedName(std::string& type, std::string& name)
{
    if (!type.empty())
        return;
    const size_t close = name.rfind('>');
    if (close == std::string::npos || close + 1 >= name.size() || AngleBalance(name.substr(0, close + 1)) != 0)
        return;
    type = name.substr(0, close + 1);
    name = AX_Normalized(name.substr(close + 1));
}

// A parameter that gives only a type gets a made-up name. At index 2 its name is "_n2".
bool AX_JavaFamilyParse::ParseArgument(AN_Method& method, int index)
{
    SkipAttributeSections();
    AN_Argument& argument = *method.AddArgument(std::make_unique<AN_Argument>());
    std::string type = ReadType();
    std::string name = Token();
    m_scanner.SplitDeclarator(type, name);
    SplitGluedName(type, name);
    if (type.empty())
    {
        type = name;
        name = "_n" + std::to_string(index);
    }
    argument.SetType(type);
    argument.SetName(name);
    Next();
    ReadArgumentDefault(argument);
    return true;
}

// Stops when the next token would end the type, so the declared name is left current. Java example
// with the tokens "Map<String", ",", "Integer>", "counts", ";". The "," is inside open angles (1),
// so it is kept with a blank after it. The ">" brings the count back to 0. The ";" after "counts"
// stops the loop, which gives "Map<String, Integer>".
std::string AX_JavaFamilyParse::ReadType()
{
    std::string text;
    int angles = 0;
    for (;;)
    {
        if (AX_TokenIs(Token(), '['))
        {
            text += "[" + RawUntil(']', ']');
            Next();
        }
        const std::string current = Token();
        const std::string next = After();
        angles += AngleBalance(current);
        // Inside type arguments a "," separates them ("Map<String, Integer>").
        if ((AX_TokenIs(next, ',') && angles <= 0) || AX_TokenIs(next, ';') || AX_TokenIs(next, '=') ||
            AX_TokenIs(next, '(') || AX_TokenIs(next, ')') || IsEnd(next) ||
            (AX_TokenIs(next, '<') && IsGenericMethodName()))
            break;
        text += current;
        if ((AX_TokenIs(current, ',') && angles > 0) || BlankInType(current, next))
            text += ' ';
        Next();
    }
    return AX_Normalized(text);
}

std::string AX_JavaFamilyParse::ReadBaseName()
{
    return AX_Normalized(ReadDottedName());
}

// True when a "<...>" group follows and a "(" comes after it, as in "T Get<T>(".
bool AX_JavaFamilyParse::IsGenericMethodName()
{
    return PeekPastGroup('<', '>', true) && AX_TokenIs(Peek(), '(');
}

// Example in C#, with the tokens "<", "T", ">", "(". The count goes 1, then 1, then 0, and the
// loop stops on ">". The final Next steps to "(". A stop token such as ";" is not passed, so the
// caller still sees it.
void AX_JavaFamilyParse::SkipTypeArguments()
{
    for (int angles = AngleBalance(Token()); angles > 0 && !EndsTypeArguments(Next());)
        angles += AngleBalance(Token());
    if (!EndsTypeArguments(Token()))
        Next();
}

// A "." joins the next part only outside type arguments. Tokens inside arguments are added as they
// come. The first token that belongs to neither is left current, for ParseHeritage or the "{"
// test.
std::string AX_JavaFamilyParse::ReadDottedName()
{
    std::string name = Token();
    int angles = AngleBalance(name);
    std::string previous = name;
    for (std::string token = Next();; previous = token, token = Next())
    {
        if (AX_TokenIs(token, '.') && angles <= 0)
        {
            // In Java "AbstractMap<K" is one word: its "<" opens the arguments.
            token = Next();
            name += "." + token;
            angles += AngleBalance(token);
        }
        else if ((angles > 0 || AX_TokenIs(token, '<')) && !EndsTypeArguments(token))
        {
            // Type arguments, up to the ">" that closes them.
            if (AX_TokenIs(previous, ',') || BlankInType(previous, token))
                name += ' ';
            name += token;
            angles += AngleBalance(token);
        }
        else
            return name;
    }
}

bool AX_JavaFamilyParse::IsInitializerBlock()
{
    const std::string token = Token();
    return AX_TokenIs(token, '{') || (AX_TokenIs(token, "static") && AX_TokenIs(After(), '{'));
}

// Enums are not matched here; ParseMember skips them separately.
bool AX_JavaFamilyParse::IsClassDeclaration()
{
    const std::string token = FirstPastModifiers();
    return AX_TokenIs(token, "class") || AX_TokenIs(token, "interface");
}
