// The grammar that the Java and C# parsers share: class heads, bodies,
// methods, attributes, arguments and type texts.
#include "reverse/JavaFamilyParse.h"

#include "model/scan/LexScan.h"

template <class Member>
void AX_JavaFamilyParse::AddModifiers(Member& member, bool attribute)
{
    for (std::string token = Token(); IsModifier(token); token = Next())
        member.AddModifier(MapModifier(token, attribute));
}

template void AX_JavaFamilyParse::AddModifiers(AN_Method&, bool);

bool AX_JavaFamilyParse::ParseClass()
{
    if (!EnterNesting())
        return false;
    const bool retained = Nesting() == 1;
    auto cls = std::make_unique<AN_Class>();
    const bool ok = ParseClassParts(*cls);
    // After a nested class the enclosing body's "}" may be current: reading
    // on would lose it.
    if (ok && Token() != "}")
        SkipSemicolons(true);
    if (retained)
        m_classes.push_back(std::move(cls));
    LeaveNesting();
    return ok;
}

bool AX_JavaFamilyParse::ParseClassParts(AN_Class& cls)
{
    AddModifiers(cls, false);
    const std::string kind = Token();
    if (kind != "class" && kind != "interface")
        return ErrorHere();
    cls.SetKind(kind);
    cls.SetName(Next());
    Next();
    ParseHeritage(cls);
    if (Token() != "{")
        return ErrorHere();
    Next();
    return ParseMembers(cls);
}

bool AX_JavaFamilyParse::ParseMember(AN_Class& cls)
{
    // A prelude (an enum, say) may end at the body's "}": the member tests
    // would look past it into the next class.
    if (Token() == "}" || IsEnd(Token()))
        return true;
    if (IsInitializerBlock())
    {
        if (Token() == "static")
            Next();
        return SkipBlock();
    }
    if (IsClassDeclaration())
        return ParseClass();
    bool ok = false;
    if (ParseSpecialMember(cls, ok))
        return ok;
    if (FirstStopPastModifiers(false) == "(")
        return ParseMethod(cls);
    return ParseAttribute(cls);
}

bool AX_JavaFamilyParse::ParseMethod(AN_Class& cls)
{
    AN_Method& method = *cls.AddMethod(std::make_unique<AN_Method>());
    AddModifiers(method, false);
    method.SetReturnType(ReadType());
    method.SetName(Token());
    Next();
    if (!ParseParameters(method))
        return false;
    SkipThrows();
    if (Token() != ";")
        return SkipBlock();
    SkipSemicolons(false);
    Next();
    return true;
}

bool AX_JavaFamilyParse::ParseAttribute(AN_Class& cls)
{
    AN_Variable pattern;
    AddModifiers(pattern, true);
    std::string type = ReadType();
    std::string name = Token();
    m_scanner.SplitDeclarator(type, name);
    pattern.SetType(type);
    Next();
    return ParseDeclaredVariables(cls, pattern, name, "");
}

void AX_JavaFamilyParse::ParseArgument(AN_Method& method, int index)
{
    AN_Argument& argument = *method.AddArgument(std::make_unique<AN_Argument>());
    std::string type = ReadType();
    std::string name = Token();
    m_scanner.SplitDeclarator(type, name);
    if (type.empty())
    {
        type = name;
        name = "_n" + std::to_string(index);
    }
    argument.SetType(type);
    argument.SetName(name);
    Next();
    ReadArgumentDefault(argument);
}

std::string AX_JavaFamilyParse::ReadType()
{
    std::string text;
    for (;;)
    {
        if (Token() == "[")
        {
            text += "[" + RawUntil(']', ']');
            Next();
        }
        const std::string current = Token();
        const std::string next = After();
        if (next == "," || next == ";" || next == "=" || next == "(" || next == ")" || IsEnd(next))
            break;
        text += current;
        if (BlankInType(current, next))
            text += ' ';
        Next();
    }
    return AX_Normalized(text);
}

std::string AX_JavaFamilyParse::ReadDottedName()
{
    std::string name = Token();
    while (Next() == ".")
        name += "." + Next();
    return name;
}

bool AX_JavaFamilyParse::IsInitializerBlock()
{
    const std::string token = Token();
    return token == "{" || (token == "static" && After() == "{");
}

bool AX_JavaFamilyParse::IsClassDeclaration()
{
    const std::string token = FirstPastModifiers();
    return token == "class" || token == "interface";
}
