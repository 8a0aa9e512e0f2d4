// The clause-file text of expressions and clauses (UTF-8, CR LF line ends, C-locale numbers).
#include "model/ExprWriter.h"

#include "model/Expr.h"

#include <charconv>

namespace {

// Appends one character as UTF-8; a value that is no Unicode scalar becomes U+FFFD.
void AppendUtf8(std::string& out, wchar_t character)
{
    auto code = static_cast<uint32_t>(character);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

// Appends text as UTF-8 with every line break as CR LF; with escape, a
// backslash goes before each double quote and each backslash.
void AppendText(std::string& out, const wxString& text, bool escape)
{
    const wchar_t* characters = text.wx_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = characters[i];
        if (c >= 0x80) {
            AppendUtf8(out, c);
            continue;
        }
        if (c == L'\n')
            out += '\r';
        else if (escape && (c == L'"' || c == L'\\'))
            out += '\\';
        out += static_cast<char>(c);
    }
}

// Besides empty and capitalised words, "e" and words that begin with a digit
// are quoted too: plain, they would read back as the exponent letter or an integer.
bool IsPlainWord(const wxString& word)
{
    if (word.empty() || (word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= '0' && word[0] <= '9') || word == "e")
        return false;
    for (const wxUniChar c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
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

bool IsEntry(const wxExpr& list)
{
    const wxExpr* first = list.Nth(0);
    return first && first->Type() == wxExprWord && first->Text() == "=";
}

void AppendList(std::string& out, const wxExpr& list)
{
    if (IsEntry(list)) {
        if (const wxExpr* name = list.Nth(1))
            AX_AppendExprText(out, *name);
        out += " = ";
        if (const wxExpr* value = list.Nth(2))
            AX_AppendExprText(out, *value);
        return;
    }
    out += '[';
    const auto& elements = list.Elements();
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
    AppendWord(out, clause.Functor());
    out += '(';
    const auto& elements = clause.Elements();
    for (size_t i = 1; i < elements.size(); ++i) {
        if (i > 1)
            out += ",\r\n  ";
        AX_AppendExprText(out, *elements[i]);
    }
    out += ").\r\n\r\n";
}
