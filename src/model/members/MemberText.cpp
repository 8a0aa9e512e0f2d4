// Shared rules of the one-line member texts: visibility, modifier flags, stereotype parts, spacing.
#include "model/members/MemberText.h"

#include "model/scan/LexScan.h"

#include <cctype>
#include <cwchar>
#include <string>

namespace
{

struct Keyword
{
    const char* word;
    int flag;
};

const Keyword kModifierKeywords[] = {
    {"static", AX_ModStatic},     {"virtual", AX_ModVirtual},   {"abstract", AX_ModAbstract},
    {"inline", AX_ModInline},     {"frozen", AX_ModFrozen},     {"synchronized", AX_ModSynchronized},
    {"override", AX_ModOverride}, {"event", AX_ModEvent},       {"internal", AX_ModInternal},
    {"friend", AX_ModFriend},     {"volatile", AX_ModVolatile}, {"extern", AX_ModExtern},
    {"native", AX_ModExtern},     {"leaf", AX_ModLeaf},         {"new", AX_ModNew},
    {"default", AX_ModDefault},   {"delete", AX_ModDelete},     {"explicit", AX_ModExplicit},
};

// Whether c may stand in a modifier word: letters, digits, "_" and every
// character beyond ASCII, as in a C-family name.
bool IsNameChar(wchar_t c)
{
    return c >= 128 || c == L'_' || (c >= 0 && std::isalnum(static_cast<int>(c)) != 0);
}

// Whether text[start, end) is the ASCII word.
bool SameWord(const std::wstring& text, size_t start, size_t end, const char* word)
{
    size_t i = start;
    for (; i < end && *word != '\0'; ++i, ++word)
        if (text[i] != static_cast<wchar_t>(*word))
            return false;
    return i == end && *word == '\0';
}

} // namespace

size_t AX_LiteralEnd(const std::wstring& text, size_t start)
{
    const wchar_t quote = text[start];
    size_t i = start + 1;
    while (i < text.size())
    {
        const wchar_t c = text[i++];
        if (c == L'\\' && i < text.size())
            ++i;
        else if (c == quote)
            return i;
    }
    return i;
}

namespace
{

// Whether a blank goes between text[i] and text[i + 1].
bool BlankAfter(const std::wstring& text, size_t i, bool operatorGuard)
{
    const wchar_t c = text[i];
    if (c == L' ' || i + 1 >= text.size())
        return false;
    const wchar_t next = text[i + 1];
    if (next == L'=' && std::wcschr(L"=!<>", c) != nullptr)
        return false; // "==", "!=", "<=", ">=" are one operator
    if (!operatorGuard && (next == L')' || next == L'=' || next == L'{'))
        return true;
    return i + 2 < text.size() && c != L':' && next == L':' && text[i + 2] != L':';
}

int VisibilityOfSign(char c)
{
    switch (c)
    {
    case '+': return AX_VisibilityPublic;
    case '#': return AX_VisibilityProtected;
    case '-': return AX_VisibilityPrivate;
    default: return AX_VisibilityNone;
    }
}

// Whether white space stands at the scanner's position or right before it (a
// word takes the blanks after it along).
bool BlankAtPos(const AX_LexScan& scan)
{
    const std::string& text = scan.GetText();
    const size_t pos = scan.GetPos();
    return (pos < text.size() && scan.IsWhiteSpace(text[pos])) || (pos > 0 && scan.IsWhiteSpace(text[pos - 1]));
}

// Whether the text at pos continues a "::" whose first ":" was just read.
bool SecondColonAt(const AX_LexScan& scan)
{
    const std::string& text = scan.GetText();
    return scan.GetPos() < text.size() && text[scan.GetPos()] == ':';
}

// Joins the tokens from the next one on, without blanks, up to the first that
// is one of stops or the end token; token receives that one. Inside
// parentheses a blank that stood between two tokens stays unless a closing
// bracket or a comma follows it, so the parameters of a function-pointer name
// keep theirs ("(*alloc)(void *p, size_t n)"). In a name that starts with
// "operator", "::" is no stop ("operator std::string"), and spelled gets the
// name as C++ needs it, with one blank between two words ("operator const
// char*", where the joined name is "operatorconstchar*").
std::string JoinTokensUntil(AX_LexScan& scan, std::initializer_list<const char*> stops, std::string& token,
                            std::string& spelled)
{
    std::string joined;
    spelled.clear();
    bool blank = false;
    int depth = 0;
    bool operatorName = false;
    for (token = scan.NextToken(); token != AX_EndToken; blank = BlankAtPos(scan), token = scan.NextToken())
    {
        if (operatorName && AX_TokenIs(token, ':') && SecondColonAt(scan))
        {
            joined += "::";
            spelled += "::";
            scan.NextToken();
            continue;
        }
        for (const char* stop : stops)
        {
            if (token == stop)
                return joined;
        }
        const bool innerBlank = blank && depth > 0 && !AX_TokenIsOneOf(token, ")],");
        if (innerBlank)
            joined += ' ';
        if (innerBlank || (blank && operatorName && depth == 0 && AX_IsIdentifierByte(spelled.back()) &&
                           AX_IsIdentifierByte(token[0])))
            spelled += ' ';
        depth += AX_TokenIs(token, '(') ? 1 : AX_TokenIs(token, ')') ? -1 : 0;
        operatorName = operatorName || (joined.empty() && token == "operator");
        joined += token;
        spelled += token;
    }
    return joined;
}

} // namespace

bool AX_IsIdentifierByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte == '_' || byte >= 128 || std::isalnum(byte) != 0;
}

void AX_ExtractStereotype(wxString& text, wxString& stereotype)
{
    const size_t open = text.find("<<");
    if (open == wxString::npos)
        return;
    const size_t close = text.find(">>", open + 2);
    if (close == wxString::npos)
        return;
    stereotype = text.Mid(open + 2, close - open - 2);
    text = text.Mid(close + 2);
}

int AX_ParseModifiers(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    int flags = 0;
    size_t end = 0;
    for (size_t start = 0; start < wide.size(); start = end + 1)
    {
        end = start;
        while (end < wide.size() && IsNameChar(wide[end]))
            ++end;
        for (const auto& keyword : kModifierKeywords)
        {
            if (SameWord(wide, start, end, keyword.word))
                flags |= keyword.flag;
        }
    }
    return flags;
}

// One pass into a new text: the rules look only at the original characters
// from i on, so a blank inserted behind i changes no later decision.
void AX_SpaceOutTokens(wxString& text)
{
    const std::wstring in = text.ToStdWstring();
    std::wstring out;
    out.reserve(in.size() + in.size() / 4);
    bool operatorGuard = false;
    size_t i = 0;
    while (i < in.size())
    {
        if (in[i] == L'"' || in[i] == L'\'')
        {
            const size_t end = AX_LiteralEnd(in, i);
            out.append(in, i, end - i);
            i = end - 1; // the closing quote is spaced like any character
        }
        else
        {
            out += in[i];
            if (in[i] == L'(')
                operatorGuard = false;
            else if (i >= 7 && in.compare(i - 7, 8, L"operator") == 0)
                operatorGuard = true;
        }
        if (BlankAfter(in, i, operatorGuard))
            out += L' ';
        ++i;
    }
    text = out;
}

bool AX_BeginMemberText(const wxString& text, bool isStatic, std::initializer_list<const char*> nameStops,
                        AX_LexScan& scan, AX_MemberStart& start)
{
    wxString spaced = text;
    spaced.Trim(true).Trim(false);
    if (spaced.empty())
        return false;
    AX_SpaceOutTokens(spaced);
    const std::string bytes = AX_TextToScanBytes(spaced);
    if (bytes.empty())
        return false;
    scan.SetText(bytes);
    start.visibility = VisibilityOfSign(bytes[0]);
    start.flags = isStatic ? AX_ModStatic : 0;
    size_t pos = start.visibility == AX_VisibilityNone ? 0 : 1;
    if (pos < bytes.size() && bytes[pos] == '$')
    {
        start.flags |= AX_ModStatic;
        ++pos;
    }
    scan.SetPos(pos);
    start.nameBytes = JoinTokensUntil(scan, nameStops, start.token, start.spelledBytes);
    return true;
}

wxString AX_MemberPart(const std::string& bytes)
{
    wxString part = AX_ScanBytesToText(bytes);
    part.Trim(true).Trim(false);
    return part;
}

int AX_ReadModifierBlock(AX_LexScan& scan)
{
    return AX_ParseModifiers(AX_MemberPart(scan.ReadUntil('}', '\0')));
}

wxString AX_MemberName(const std::string& bytes)
{
    wxString name = AX_MemberPart(bytes);
    wxString stereotype;
    AX_ExtractStereotype(name, stereotype);
    if (name.empty())
        name = AX_NoName;
    return name;
}
