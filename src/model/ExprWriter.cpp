// The clause-file text of expressions and clauses (UTF-8, CR LF line ends, C-locale numbers).
#include "model/ExprWriter.h"

#include "model/Expr.h"

#include <charconv>

namespace {

// Writes one character of U+0080 or above as UTF-8; a value that is no
// Unicode scalar becomes U+FFFD.
char* PutUtf8(char* p, wchar_t character)
{
    auto code = static_cast<uint32_t>(character);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x800) {
        *p++ = static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (code >> 12));
        *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (code >> 18));
        *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
    return p;
}

// Appends text as UTF-8 with every line break as CR LF; with escape, a
// backslash goes before each double quote and each backslash.
void AppendText(std::string& out, const wxString& text, bool escape)
{
    const wchar_t* characters = text.wx_str();
    const size_t length = text.length();
    const size_t start = out.size();
    out.resize(start + 4 * length); // no character takes more than four bytes
    char* p = &out[start];
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = characters[i];
        if (c >= 0x80) {
            p = PutUtf8(p, c);
            continue;
        }
        if (c == L'\n')
            *p++ = '\r';
        else if (escape && (c == L'"' || c == L'\\'))
            *p++ = '\\';
        *p++ = static_cast<char>(c);
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Besides empty and capitalised words, "e" and words that begin with a digit
// are quoted too: plain, they would read back as the exponent letter or an integer.
bool IsPlainWord(const wxString& word)
{
    const wchar_t* c = word.wx_str();
    const size_t length = word.length();
    if (length == 0 || (c[0] >= L'A' && c[0] <= L'Z') || IsDigit(c[0]) || (length == 1 && c[0] == L'e'))
        return false;
    for (size_t i = 0; i < length; ++i) {
        const bool plain = (c[i] >= L'a' && c[i] <= L'z') || (c[i] >= L'A' && c[i] <= L'Z') || IsDigit(c[i]) || c[i] == L'_';
        if (!plain)
            return false;
    }
    return true;
}

void AppendWord(std::string& out, const wxString& word)
{
    if (IsPlainWord(word)) {
        AppendText(out, word, false);
        return;
    }
    out += '\'';
    AppendText(out, word, false);
    out += '\'';
}

// %ld and %.6g of the C locale.
template <typename Number, typename... Format>
void AppendNumber(std::string& out, Number value, Format... format)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    out.append(buffer, result.ptr);
}

bool IsWord(const wxExpr& expr, wchar_t character)
{
    const wxString& text = expr.Text();
    return expr.Type() == wxExprWord && text.length() == 1 && text.wx_str()[0] == character;
}

void AppendList(std::string& out, const wxExpr& list)
{
    const auto& elements = list.Elements();
    if (!elements.empty() && IsWord(*elements[0], L'=')) {
        if (elements.size() > 1)
            AX_AppendExprText(out, *elements[1]);
        out += " = ";
        if (elements.size() > 2)
            AX_AppendExprText(out, *elements[2]);
        return;
    }
    out += '[';
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            out += ", ";
        AX_AppendExprText(out, *elements[i]);
    }
    out += ']';
}

} // namespace

void AX_AppendExprText(std::string& out, const wxExpr& expr)
{
    switch (expr.Type()) {
    case wxExprInteger:
        AppendNumber(out, expr.IntegerValue());
        break;
    case wxExprReal:
        AppendNumber(out, expr.RealValue(), std::chars_format::general, 6);
        break;
    case wxExprWord:
        AppendWord(out, expr.Text());
        break;
    case wxExprString:
        out += '"';
        AppendText(out, expr.Text(), true);
        out += '"';
        break;
    case wxExprList:
        AppendList(out, expr);
        break;
    }
}

void AX_AppendClauseText(std::string& out, const wxExpr& clause)
{
    const auto& elements = clause.Elements();
    const bool hasFunctor = !elements.empty() && elements[0]->Type() == wxExprWord;
    AppendWord(out, hasFunctor ? elements[0]->Text() : wxString());
    out += '(';
    for (size_t i = 1; i < elements.size(); ++i) {
        if (i > 1)
            out += ",\r\n  ";
        AX_AppendExprText(out, *elements[i]);
    }
    out += ").\r\n\r\n";
}
