// One parameter of a parametrized class, parsed from "name : type = default".
#include "model/members/TemplateParam.h"

#include "model/members/MemberText.h"

#include <algorithm>
#include <string>

namespace
{
// Whether c may stand in a name or a number: letters, digits, "_" and every
// character beyond ASCII.
bool IsNumberOrNameChar(wchar_t c)
{
    return c >= 128 || AX_IsIdentifierByte(static_cast<char>(c));
}

// Whether the "<" at i opens type arguments: a name that does not start with
// a digit stands right before it (blanks between allowed), and no "<" or "="
// follows it.
bool OpensArguments(const std::wstring& text, size_t i)
{
    if (i + 1 < text.size() && (text[i + 1] == L'<' || text[i + 1] == L'='))
        return false;
    size_t end = i;
    while (end > 0 && text[end - 1] == L' ')
        --end;
    size_t start = end;
    while (start > 0 && IsNumberOrNameChar(text[start - 1]))
        --start;
    return start < end && !(text[start] >= L'0' && text[start] <= L'9');
}

// Whether a comment that runs to end opens at i: a "//" one, or a "/*" one
// that no "*/" closes before end.
bool OpensCommentToEnd(const std::wstring& text, size_t i, size_t end)
{
    if (i + 1 >= end || text[i] != L'/' || (text[i + 1] != L'/' && text[i + 1] != L'*'))
        return false;
    const size_t close = text[i + 1] == L'*' ? text.find(L"*/", i + 2) : std::wstring::npos;
    return close == std::wstring::npos || close + 2 > end;
}

// Index just past the number that starts at i, or i when none does. A number
// starts at a digit that follows no name character (the "8" of u8'x' starts
// none) and runs over name characters and each "'" before one: such a "'"
// separates digits ("1'000", "0xFF'FF") and opens no literal.
size_t NumberEnd(const std::wstring& text, size_t i, size_t end)
{
    if (text[i] < L'0' || text[i] > L'9' || (i > 0 && IsNumberOrNameChar(text[i - 1])))
        return i;
    while (i < end &&
           (IsNumberOrNameChar(text[i]) || (text[i] == L'\'' && i + 1 < end && IsNumberOrNameChar(text[i + 1]))))
        ++i;
    return i;
}

// Index just past the number, the quoted literal or the comment that opens at
// i (end for a comment that runs to end), or i when none opens there.
size_t SkippedEnd(const std::wstring& text, size_t i, size_t end)
{
    if (const size_t number = NumberEnd(text, i, end); number != i)
        return number;
    if (text[i] == L'"' || text[i] == L'\'')
        return AX_LiteralEnd(text, i);
    if (OpensCommentToEnd(text, i, end))
        return end;
    if (i + 1 < end && text.compare(i, 2, L"/*") == 0)
        return text.find(L"*/", i + 2) + 2;
    return i;
}

// The index of the first character from from to end outside numbers, quotes,
// comments, brackets and (when withArguments) type arguments for which stop
// holds, or end. Stop is also asked at the first character of a literal or a
// comment, so that it may end the text at a comment that runs to end.
template <class Stop>
size_t FindAtTopLevel(const std::wstring& text, size_t from, size_t end, bool withArguments, Stop stop)
{
    int groups = 0;
    int angles = 0;
    for (size_t i = from; i < end; ++i)
    {
        if (groups == 0 && angles == 0 && stop(i))
            return i;
        const size_t skipped = SkippedEnd(text, i, end);
        if (skipped != i)
        {
            i = skipped - 1;
            continue;
        }
        const wchar_t c = text[i];
        if (c == L'(' || c == L'[' || c == L'{')
            ++groups;
        else if ((c == L')' || c == L']' || c == L'}') && groups > 0)
            --groups;
        else if (withArguments && groups == 0 && c == L'<' && OpensArguments(text, i))
            ++angles;
        else if (groups == 0 && c == L'>' && angles > 0)
            --angles;
    }
    return end;
}

// An "=" that is no part of "==", "!=", "<=" or ">=" (":=" is one).
bool IsAssignment(const std::wstring& text, size_t i)
{
    if (text[i] != L'=' || (i + 1 < text.size() && text[i + 1] == L'='))
        return false;
    return i == 0 || (text[i - 1] != L'=' && text[i - 1] != L'!' && text[i - 1] != L'<' && text[i - 1] != L'>');
}

// The first ":" that is no part of "::", or npos.
size_t SingleColon(const wxString& text)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != ':')
            continue;
        if (i + 1 < text.size() && text[i + 1] == ':')
            ++i;
        else
            return i;
    }
    return wxString::npos;
}

wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}

// The trimmed type without the single ":" at its end, the first of ":=", and
// without one that this leaves at its end ("int: :" is "int"); a ":" of "::"
// stays ("a::" keeps both, "a:::" loses one).
wxString TypeWithoutEndColon(const wxString& type)
{
    wxString trimmed = Trimmed(type);
    for (;;)
    {
        size_t colons = 0;
        while (colons < trimmed.size() && trimmed[trimmed.size() - 1 - colons] == ':')
            ++colons;
        if (colons % 2 == 0)
            return trimmed;
        trimmed.RemoveLast();
        trimmed = Trimmed(trimmed);
    }
}
} // namespace

bool AX_TemplateParam::IsTypeParameter() const
{
    return type.empty() || type == "class" || type == "typename";
}

bool AX_ParseTemplateParam(AX_TemplateParam& parameter, const wxString& text)
{
    std::wstring whole = Trimmed(text).ToStdWstring();
    if (whole.empty())
        return false;
    // The note after a ";" is no part of the parameter, its default included;
    // a ";" in quotes, brackets (a lambda's body) or a comment belongs to the
    // text. A comment that runs to the end is a note too: in a template head
    // it would hide what follows the default. A closed one stays, as a head
    // can hold it.
    whole.resize(FindAtTopLevel(whole, 0, whole.size(), false, [&](size_t i) {
        return whole[i] == L';' || OpensCommentToEnd(whole, i, whole.size());
    }));
    const size_t equals =
        FindAtTopLevel(whole, 0, whole.size(), true, [&](size_t i) { return IsAssignment(whole, i); });
    wxString head = whole.substr(0, equals);
    AX_SpaceOutTokens(head);
    wxString name = head;
    wxString type;
    const size_t colon = SingleColon(head);
    if (colon != wxString::npos)
    {
        name = head.Left(colon);
        type = head.Mid(colon + 1);
    }
    name = Trimmed(name);
    parameter.type = TypeWithoutEndColon(type);
    parameter.name = name.empty() ? wxString("T") : name;
    parameter.defaultValue = equals < whole.size() ? Trimmed(whole.substr(equals + 1)) : wxString();
    return true;
}

wxString AX_TemplateParamText(const AX_TemplateParam& parameter)
{
    return AX_TemplateParamText<wxString>(parameter.name, parameter.type, parameter.defaultValue);
}

std::vector<wxString> AX_SplitTemplateParams(const wxString& text)
{
    std::vector<wxString> parts;
    const std::wstring whole = text.ToStdWstring();
    size_t start = 0;
    for (;;)
    {
        // A line end splits anywhere, as it always did; a comma only outside
        // quotes, comments, brackets and type arguments.
        const size_t lineEnd = std::min(whole.find_first_of(L"\r\n", start), whole.size());
        const size_t end = FindAtTopLevel(whole, start, lineEnd, true, [&](size_t i) { return whole[i] == L','; });
        parts.emplace_back(whole.substr(start, end - start));
        if (end == whole.size())
            return parts;
        start = end + 1;
    }
}
