// Common ground of the source parsers: the scanner they read, the classes they
// keep, and the token phrases every grammar shares.
#include "reverse/SourceParser.h"

#include "model/scan/LexScan.h"

#include <algorithm>

namespace
{
// Tells the pointer and reference marks apart from other delimiters: SharedType cuts a type at the
// first one, and AddDeclaredVariable moves only these after a declarator's first character.
bool IsPointerMark(char c)
{
    return c == '*' || c == '&';
}

// Look-ahead tokens allowed per byte of text (plus a floor for small texts).
// Real headers need less than one per byte; only inputs built to defeat the
// member tests come near the limit.
constexpr size_t PeeksPerByte = 8;
// The budget is PeekFloor plus PeeksPerByte per byte of text: a 1000-byte text gets 65536 + 8000 =
// 73536 peeks.
constexpr size_t PeekFloor = 1 << 16;
} // namespace

// Peek returns this text once the budget is spent, so a spent budget reads like the real end of
// the text to every test that stops at IsEnd.
const std::string AX_SourceParser::EndToken(AX_EndToken);

// The budget is set once from the whole text and is shared by every look-ahead of the parse. It is
// never refilled.
AX_SourceParser::AX_SourceParser(AX_LexScan* scanner)
    : m_scanner(*scanner), m_peekBudget(PeekFloor + PeeksPerByte * scanner->GetLength())
{}

AX_SourceParser::~AX_SourceParser() = default;

// Depth starts at 1 because the opening token was already peeked. For "( a ( ) )", depth goes 1,
// 2, 1, 0 and the loop stops with the last ")" as the last token peeked. The caller's next Peek
// then sees what follows the group.
bool AX_SourceParser::PeekPastGroup(char open, char close, bool semicolonEnds)
{
    for (int depth = 1; depth > 0;)
    {
        const std::string& token = Peek();
        if (IsEnd(token) || (semicolonEnds && AX_TokenIs(token, ';')))
            return false;
        if (AX_TokenIs(token, open))
            ++depth;
        else if (AX_TokenIs(token, close))
            --depth;
    }
    return true;
}

// The current token counts too: when it is no modifier, it is returned at once. The result is a
// copy because the look-ahead text changes with the next read. For "public static int x", this
// returns "int" and after gets "x".
std::string AX_SourceParser::FirstPastModifiers(std::string* after)
{
    std::string token = Token();
    while (IsModifier(token))
        token = Peek();
    if (after)
        *after = Peek();
    return token;
}

// For "static int x = 3", this returns "=" and before gets "x". A stop right after the modifiers
// leaves before empty. The loop always ends, since a spent budget peeks as the end.
std::string AX_SourceParser::FirstStopPastModifiers(bool bracketEnds, std::string* before)
{
    std::string previous;
    for (std::string token = FirstPastModifiers();; token = Peek())
    {
        if (AX_TokenIsOneOf(token, "=(;") || IsEnd(token) || (bracketEnds && AX_TokenIs(token, '[')))
        {
            if (before)
                *before = previous;
            return token;
        }
        previous = token;
    }
}

// For "unsigned int count;", the first two words go into the type with a blank after each. At
// "count" the next token ";" ends the loop, with words at 3 and "count" current. The type
// normalises to "unsigned int".
AX_TypeWords AX_SourceParser::ReadTypeWords(const std::string& owner, bool arrayEnds)
{
    AX_TypeWords result;
    int angle = 0;
    for (;;)
    {
        // The current token stays until Next; what the token after it tells
        // is taken before the look-ahead goes further.
        const std::string& current = Token();
        const std::string& next = After();
        const bool nextOpensArray = AX_TokenIs(next, '[');
        const bool nextOpensGroup = AX_TokenIs(next, '(');
        const bool blank = BlankInType(current, next);
        // The depth of the type arguments next stands in: a ">" that closes
        // them lets a "," after it end the type ("Arr<int>, int": the type of
        // an unnamed parameter), as a "," after a word does.
        const int nextAngle = angle + (AX_TokenIs(current, '<') ? 1 : AX_TokenIs(current, '>') ? -1 : 0);
        // Inside type arguments a parameter list belongs to the type
        // ("std::function<void(int)>").
        bool ends =
            AX_TokenIsOneOf(next, ";={}") || (nextAngle <= 0 && AX_TokenIsOneOf(next, "()")) || IsEnd(next) ||
            (nextAngle == 0 && AX_TokenIsOneOf(next, ",>")) || EndsTypeAt(current, next) ||
            (AX_TokenIs(next, ':') && !AX_TokenIs(current, ':') && !AX_TokenIs(Peek(), ':')); // a bit-field "flags : 3"
        // Words inside type arguments are not counted. The count comes before the end test, so the
        // declarator itself is counted.
        if (angle == 0 && IsTypeWord(current))
            ++result.words;
        // Only with arrayEnds does a "[" stop the type and mark it as an array, so that
        // ReadDeclaredName reads an array declarator.
        if (arrayEnds && nextOpensArray)
            ends = result.array = true;
        // The test runs outside type arguments only. "operator" is left out so that
        // "operator()(int)" is not taken for a function pointer.
        if (nextOpensGroup && nextAngle <= 0 && !AX_TokenIs(current, "operator"))
            result.functionPointer = IsFunctionPointer();
        if (ends)
            break;
        angle = nextAngle;
        // The raw read and the reads after it step over "Owner::" or "Owner<...>::", so no part of
        // the qualifier enters the type.
        if (!owner.empty() && current == owner && IsOwnQualifier())
        {
            RawUntil(':', ':');
            Next();
            Next();
        }
        else
        {
            result.type += current;
            if (blank)
                result.type += ' ';
        }
        Next();
    }
    // This removes the blank left after the last word added.
    AX_NormalizeSpaces(result.type);
    return result;
}

// For "int a[3][4]" with arrayEnds, the array declarator gives "a[3]" and the loop below adds
// "[4]". The variadic test runs after the language's AdjustDeclared.
void AX_SourceParser::ReadDeclaration(AX_DeclMode mode, int index, const std::string& owner, bool arrayEnds,
                                      std::string& type, std::string& name)
{
    const AX_TypeWords words = ReadTypeWords(owner, arrayEnds);
    ReadDeclaredName(mode, index, words, type, name);
    AdjustDeclared(mode, index, type, name);
    // A variadic parameter has neither type nor name: its member text is
    // "..." alone, never a parameter typed "..." and named "_n2".
    if (mode == AX_DeclMode::Argument && type == "...")
    {
        type.clear();
        name = "...";
    }
    SkipBitFieldWidth();
    while (AX_TokenIs(Token(), '['))
    {
        name += ReadArraySuffix();
        Next();
    }
}

void AX_SourceParser::ReadDeclaredName(AX_DeclMode mode, int index, const AX_TypeWords& words, std::string& type,
                                       std::string& name)
{
    type = words.type;
    const std::string current = Token();
    // The current token is the word before "(*", and it ends the type. "void (*cb)(int a)" gives
    // type "void" and name "(*cb)(int a)", unless this is a function head.
    if (words.functionPointer)
    {
        type += current;
        bool parameters = false;
        name = ReadFunctionPointerName(mode != AX_DeclMode::FunctionHead, &parameters);
        if (parameters)
        {
            // What follows the parameter group ("const" of a pointer to a
            // const member function) stays with it.
            const std::string rest = AX_Normalized(RawUntil(',', mode == AX_DeclMode::Argument ? ')' : ';'));
            if (!rest.empty())
                name += " " + rest;
            Next();
        }
    }
    else if (words.array)
        name = ReadArrayDeclarator();
    else if (words.words > 1 || StartsName(current))
    {
        name = ReadNameWord();
        Next();
    }
    else
    {
        // Only a declaration without an index asks LoneWordNames. A lone word as the second
        // parameter, "f(int, int)", becomes type "int" and name "_n2"; without an index it is
        // named "_unknown".
        if (index == 0 && LoneWordNames(mode, type))
            name = current;
        else
        {
            type += current;
            name = index > 0 ? "_n" + std::to_string(index) : "_unknown";
        }
        Next();
    }
    AX_NormalizeSpaces(type);
    AX_NormalizeSpaces(name);
}

bool AX_SourceParser::LoneWordNames(AX_DeclMode, std::string&) const
{
    return false;
}

bool AX_SourceParser::StartsName(const std::string&) const
{
    return false;
}

std::string AX_SourceParser::ReadNameWord()
{
    return Token();
}

void AX_SourceParser::AdjustDeclared(AX_DeclMode, int, std::string&, std::string&) const {}

// Next is called before withParameters is tested, so the token after "(*name)" becomes current in
// both cases. The parameters are added only when that token is "(" and withParameters is set.
std::string AX_SourceParser::ReadFunctionPointerName(bool withParameters, bool* read)
{
    std::string name = RawUntil(')', ')') + ")";
    Next();
    const bool parameters = AX_TokenIs(Next(), '(') && withParameters;
    if (parameters)
    {
        name += "(" + RawUntil(')', ')') + ")";
        Next();
    }
    if (read)
        *read = parameters;
    return name;
}

std::string AX_SourceParser::ReadArrayDeclarator()
{
    std::string name = Token();
    Next();
    name += ReadArraySuffix();
    Next();
    return name;
}

bool AX_SourceParser::IsTypeWord(const std::string& token) const
{
    return !IsDelimiterToken(token);
}

// Two words such as "unsigned" and "int" get a blank between them. A delimiter on either side gets
// none.
bool AX_SourceParser::BlankInType(const std::string& current, const std::string& next) const
{
    return !IsDelimiterToken(current) && !IsDelimiterToken(next);
}

bool AX_SourceParser::EndsTypeAt(const std::string&, const std::string&) const
{
    return false;
}

bool AX_SourceParser::IsModifier(const std::string&) const
{
    return false;
}

// The token is taken by value because it may be a look-ahead text, which the next Peek replaces.
bool AX_SourceParser::BraceComesFirst(std::string token)
{
    for (;; token = Peek())
    {
        if (AX_TokenIs(token, '{'))
            return true;
        if (AX_TokenIs(token, ';') || IsEnd(token))
            return false;
    }
}

// After restarts the look-ahead behind the name. An unclosed "<" group runs to the end, so the
// "::" test then fails.
bool AX_SourceParser::IsOwnQualifier()
{
    std::string token = After();
    if (AX_TokenIs(token, '<'))
    {
        PeekPastGroup('<', '>');
        token = Peek();
    }
    return AX_TokenIs(token, ':') && AX_TokenIs(Peek(), ':');
}

// "void (*f)(int)" passes this test. "int f(int);" fails it, since ";" follows the group, and so
// does "int f(int) {", since no second "(" follows.
bool AX_SourceParser::IsFunctionPointer()
{
    return AX_TokenIs(After(), '(') && PeekPastGroup('(', ')', true) && AX_TokenIs(Peek(), '(');
}

// The end marker never counts as a delimiter, whatever its first character.
bool AX_SourceParser::IsDelimiterToken(const std::string& token) const
{
    return !token.empty() && !IsEnd(token) && m_scanner.IsDelimiter(token[0]);
}

bool AX_SourceParser::StartsWithDelimiter(const std::string& text) const
{
    return !text.empty() && m_scanner.IsDelimiter(text[0]);
}

// This always returns false, so callers can write "return ErrorHere()".
bool AX_SourceParser::ErrorHere(size_t pos)
{
    m_scanner.SetErrorPos(pos);
    return false;
}

size_t AX_SourceParser::Position() const
{
    return m_scanner.GetPos();
}

// Lines are counted from the last position asked. After LineOf(100), LineOf(150) counts only the
// text between them. A smaller position restarts the count from the start. Lines the scanner
// joined are added back.
int AX_SourceParser::LineOf(size_t pos)
{
    const std::string& text = m_scanner.GetText();
    pos = std::min(pos, text.size());
    if (pos < m_linesTo)
    {
        m_linesTo = 0;
        m_lines = 0;
    }
    m_lines += static_cast<int>(std::count(text.begin() + m_linesTo, text.begin() + pos, '\n'));
    m_linesTo = pos;
    return m_lines + 1 + static_cast<int>(m_scanner.JoinedLinesBefore(pos));
}

bool AX_SourceParser::DirectiveCrossed() const
{
    return m_scanner.DirectiveCrossed();
}

bool AX_SourceParser::SkipSemicolons(bool readOn)
{
    return m_scanner.SkipChars(';', readOn);
}

std::string AX_SourceParser::RawUntil(char stop1, char stop2)
{
    return m_scanner.ReadUntil(stop1, stop2);
}

std::string AX_SourceParser::RawBalanced(char stop, char open, char close)
{
    return m_scanner.ReadBalanced(stop, open, close);
}

std::string AX_SourceParser::RawBalancedUntil(char stop1, char stop2, char open, char close)
{
    return m_scanner.ReadBalancedUntil(stop1, stop2, open, close);
}

std::string AX_SourceParser::RawArgumentValue()
{
    return m_scanner.ReadArgumentValue();
}

// The raw read stops at the matching "}" without taking it, so Next must return that "}". Anything
// else means the block was never closed.
bool AX_SourceParser::SkipBlock()
{
    if (!AX_TokenIs(Token(), '{'))
        return ErrorHere();
    RawBalanced('}', '{', '}');
    if (!AX_TokenIs(Next(), '}'))
        return ErrorHere();
    SkipSemicolons(false);
    Next();
    return true;
}

// Depth counts square brackets, so a "," or ":" inside "[...]" does not end the declarator. For
// "*b, c" the loop adds "*", stops with "b" current before ",", and adds "b" after the loop.
std::string AX_SourceParser::ReadDeclarator()
{
    std::string text;
    int depth = 0;
    for (;;)
    {
        const std::string current = Token();
        const std::string next = After();
        if (AX_TokenIs(next, ';') || AX_TokenIs(next, '=') || AX_TokenIs(next, '{') || AX_TokenIs(next, '}') ||
            AX_TokenIs(next, '(') || AX_TokenIs(next, ')') || IsEnd(next) ||
            (depth == 0 && (AX_TokenIs(next, ',') || AX_TokenIs(next, ':'))))
            break;
        text += current;
        Next();
        // The next token just became current, so the depth follows it.
        if (AX_TokenIs(next, '['))
            ++depth;
        else if (AX_TokenIs(next, ']'))
            --depth;
    }
    text += Token();
    text = AX_Normalized(text);
    Next();
    SkipBitFieldWidth();
    while (AX_TokenIs(Token(), '['))
    {
        text += ReadArraySuffix();
        Next();
    }
    return text;
}

void AX_SourceParser::SkipBitFieldWidth()
{
    if (!AX_TokenIs(Token(), ':'))
        return;
    RawBalancedUntil(';', ',', '(', ')');
    Next();
}

std::string AX_SourceParser::ReadArraySuffix()
{
    std::string suffix = "[" + RawBalanced(']', '[', ']');
    suffix += Next();
    return suffix;
}

bool AX_SourceParser::ParseParameters(AN_Method& method)
{
    if (!AX_TokenIs(Token(), '('))
        return ErrorHere();
    Next();
    if (!ParseArguments(method))
        return false;
    if (!AX_TokenIs(Token(), ')'))
        return ErrorHere();
    Next();
    return true;
}

// The current token must be the name; Next moves to "(". An initializer list is skipped raw as far
// as the body's "{".
bool AX_SourceParser::ParseConstructorHead(AN_Method& method, const std::string& name)
{
    method.SetName(name);
    Next();
    if (!ParseParameters(method))
        return false;
    ReadAfterParameters(method);
    if (AX_TokenIs(Token(), ':'))
    {
        RawUntil('{', '{');
        Next();
    }
    return true;
}

// Parameters are numbered from 1, so no argument reaches ReadDeclaredName with index 0.
bool AX_SourceParser::ParseArguments(AN_Method& method)
{
    if (AX_TokenIs(Token(), ')'))
        return true;
    // "f(void)" declares no parameter: an argument typed void does not compile.
    if (AX_TokenIs(Token(), "void") && AX_TokenIs(After(), ')'))
    {
        Next();
        return true;
    }
    for (int index = 1;; ++index)
    {
        if (!ParseArgument(method, index))
            return false;
        if (!AX_TokenIs(Token(), ','))
            return true;
        Next();
    }
}

// The first character of the declarator may be any character that MovesToType accepts; after it
// only "*" and "&" move. In C, "int *a, **b" has shared type "int", and "**b" gives type "int**"
// and name "b". In Java the first type is shared whole.
AN_Variable& AX_SourceParser::AddDeclaredVariable(AN_Class& owner, const AN_Variable& pattern,
                                                  const std::string& emptyName)
{
    AN_Variable& variable = *owner.AddVariable(std::make_unique<AN_Variable>());
    variable.Assign(pattern);
    const std::string shared = DeclaratorsOwnPointers() ? SharedType(pattern.GetType()) : pattern.GetType();
    std::string declarator = ReadDeclarator();
    size_t moved = 0;
    while (moved < declarator.size() && MovesToType(declarator[moved]) &&
           (moved == 0 || IsPointerMark(declarator[moved])))
        ++moved;
    variable.SetType(shared + declarator.substr(0, moved));
    declarator.erase(0, moved);
    variable.SetName(declarator.empty() ? emptyName : declarator);
    return variable;
}

// Marks inside "<>" or "()" are kept: "std::map<int, int*>*" gives "std::map<int, int*>".
std::string AX_SourceParser::SharedType(const std::string& firstType)
{
    int depth = 0;
    for (size_t i = 0; i < firstType.size(); ++i)
    {
        const char c = firstType[i];
        depth += c == '<' || c == '(' ? 1 : c == '>' || c == ')' ? -1 : 0;
        if (depth == 0 && IsPointerMark(c))
            return AX_Normalized(firstType.substr(0, i));
    }
    return firstType;
}

// The first variable is stored before any value is read. Values are read with braces balanced, so
// the "," in "= {1, 2}" does not start a new variable.
bool AX_SourceParser::ParseDeclaredVariables(AN_Class& owner, const AN_Variable& pattern, const std::string& name,
                                             const std::string& emptyName)
{
    AN_Variable* variable = owner.AddVariable(std::make_unique<AN_Variable>());
    variable->Assign(pattern);
    variable->SetName(name);
    for (;;)
    {
        if (AX_TokenIs(Token(), '='))
        {
            variable->SetValue(AX_Normalized(RawBalancedUntil(';', ',', '{', '}')));
            Next();
        }
        if (!AX_TokenIs(Token(), ','))
            break;
        Next();
        variable = &AddDeclaredVariable(owner, pattern, emptyName);
    }
    return EndDeclaration();
}

void AX_SourceParser::ReadArgumentDefault(AN_Argument& argument)
{
    if (!AX_TokenIs(Token(), '='))
        return;
    argument.SetDefault(AX_Normalized(RawArgumentValue()));
    Next();
}

bool AX_SourceParser::MovesToType(char c) const
{
    return m_scanner.IsDelimiter(c);
}

bool AX_SourceParser::EndDeclaration()
{
    if (!AX_TokenIs(Token(), ';'))
        return ErrorHere();
    SkipSemicolons(false);
    Next();
    return true;
}

// memberStart is reset for each member, so a body cut off by the end of the text reports the start
// of the last member it began.
bool AX_SourceParser::ParseMembers(AN_Class& cls)
{
    size_t memberStart = Position();
    while (!AX_TokenIs(Token(), '}') && !IsEnd(Token()))
    {
        memberStart = Position();
        // An empty declaration, as a macro statement ("DECLARE(X);") leaves.
        if (AX_TokenIs(Token(), ';'))
        {
            Next();
            continue;
        }
        if (!SkipMemberPrelude())
            return false;
        // A prelude that stops at ";" goes back to the loop head, which skips that ";".
        if (AX_TokenIs(Token(), ';'))
            continue;
        if (!ParseMember(cls))
            return false;
        SkipAfterMember();
        // Every member reads at least one token; this keeps it so.
        if (Position() == memberStart && !AX_TokenIs(Token(), '}') && !IsEnd(Token()))
            return ErrorHere();
    }
    if (IsEnd(Token()))
        return ErrorHere(memberStart);
    Next();
    return true;
}

// The budget test comes first, so a parse that ran out of look-ahead fails even when every member
// was read. GetLeftOut is filled only on success.
bool AX_SourceParser::FinishParse(bool ok)
{
    if (ok && BudgetSpent())
        return ErrorHere();
    if (ok)
        m_leftOut = AN_MergeRepeatedClasses(m_classes);
    return ok;
}

// A call that returns true must be paired with LeaveNesting. The 257th nested level fails here.
bool AX_SourceParser::EnterNesting()
{
    if (m_nesting >= MaxNesting)
        return ErrorHere();
    ++m_nesting;
    return true;
}

std::string AX_Normalized(std::string text)
{
    AX_NormalizeSpaces(text);
    return text;
}
