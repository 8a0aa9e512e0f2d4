// The clause-file text of expressions and clauses (UTF-8, CR LF line ends, C-locale numbers).
#include "model/clause/ExprWriter.h"

#include "model/clause/Expr.h"
#include "model/support/SharedString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace
{

// Appends to a string through a raw pointer: the string grows ahead of the
// writing and is cut to the bytes written when the writer goes. Writing a diagram is
// millions of short pieces, and std::string's own appends dominated it.
class TextWriter
{
public:
    explicit TextWriter(std::string& out) : m_out(out), m_used(out.size()) {}
    // Appends to a text for writing, which keeps its room.
    explicit TextWriter(AX_WrittenText& out) : m_out(out.bytes), m_used(out.length), m_length(&out.length) {}
    ~TextWriter()
    {
        if (m_length)
            *m_length = m_used;
        else
            m_out.resize(m_used);
    }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Room for at most count bytes; Commit the end of what was written. The
    // string's capacity grows geometrically; only a little is zero-filled,
    // or, for a text that keeps its room, each byte once.
    char* Reserve(size_t count)
    {
        if (m_out.size() - m_used >= count)
            return &m_out[m_used];
        if (!m_length)
        {
            m_out.resize(m_used + count + 1024);
            return &m_out[m_used];
        }
        m_out.reserve(std::max({m_used + count, 2 * m_out.capacity(), size_t(256)}));
        m_out.resize(m_out.capacity());
        return &m_out[m_used];
    }
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_out.data()); }

    void Put(char c) { Commit(Store(Reserve(1), c)); }
    template <size_t N>
    void Put(const char (&text)[N])
    {
        char* p = Reserve(N - 1);
        std::memcpy(p, text, N - 1);
        Commit(p + N - 1);
    }

    void Raw(std::string_view text)
    {
        char* p = Reserve(text.size());
        std::memcpy(p, text.data(), text.size());
        Commit(p + text.size());
    }
    void Text(std::wstring_view text, bool escape);
    void Word(std::wstring_view word);
    void Integer(long value);
    void Real(double value);

private:
    static char* Store(char* p, char c)
    {
        *p = c;
        return p + 1;
    }
    bool ShortReal(double value);

    std::string& m_out;
    size_t m_used;
    size_t* m_length = nullptr; // the length of a text that keeps its room
};

// Writes one character of U+0080 or above as UTF-8; a value that is no
// Unicode scalar becomes U+FFFD.
char* PutUtf8(char* p, wchar_t character)
{
    auto code = static_cast<uint32_t>(character);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x800)
    {
        *p++ = static_cast<char>(0xC0 | (code >> 6));
    }
    else if (code < 0x10000)
    {
        *p++ = static_cast<char>(0xE0 | (code >> 12));
        *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    else
    {
        *p++ = static_cast<char>(0xF0 | (code >> 18));
        *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
    return p;
}

// The characters every text takes as they are: ASCII but line feeds, double
// quotes and backslashes. Texts are mostly such characters, and one look-up
// for them is what writing a text costs.
struct PlainCharacters
{
    constexpr PlainCharacters() : plain()
    {
        for (int c = 0; c < 0x80; ++c)
            plain[c] = c != '\n' && c != '"' && c != '\\';
    }
    bool plain[0x80];
};
constexpr PlainCharacters kPlainCharacters;

// Text as UTF-8 with every line break as CR LF; with escape, a backslash goes
// before each double quote and each backslash.
void TextWriter::Text(std::wstring_view text, bool escape)
{
    const wchar_t* characters = text.data();
    const size_t length = text.length();
    char* p = Reserve(4 * length); // no character takes more than four bytes
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t c = characters[i];
        const auto code = static_cast<uint32_t>(c);
        if (code < 0x80 && kPlainCharacters.plain[code])
        {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0x80)
        {
            p = PutUtf8(p, c);
            continue;
        }
        if (c == L'\n')
            *p++ = '\r';
        else if (escape && (c == L'"' || c == L'\\'))
            *p++ = '\\';
        *p++ = static_cast<char>(c);
    }
    Commit(p);
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Besides empty and capitalised words, "e" and words that begin with a digit
// are quoted too: plain, they would read back as the exponent letter or an integer.
bool IsPlainWord(std::wstring_view word)
{
    const wchar_t* c = word.data();
    const size_t length = word.length();
    if (length == 0 || (c[0] >= L'A' && c[0] <= L'Z') || IsDigit(c[0]) || (length == 1 && c[0] == L'e'))
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        const bool plain =
            (c[i] >= L'a' && c[i] <= L'z') || (c[i] >= L'A' && c[i] <= L'Z') || IsDigit(c[i]) || c[i] == L'_';
        if (!plain)
            return false;
    }
    return true;
}

void TextWriter::Word(std::wstring_view word)
{
    const bool quoted = !IsPlainWord(word);
    if (quoted)
        Put('\'');
    Text(word, false);
    if (quoted)
        Put('\'');
}

// %ld of the C locale.
void TextWriter::Integer(long value)
{
    constexpr size_t kMost = 24;
    char* p = Reserve(kMost);
    Commit(std::to_chars(p, p + kMost, value).ptr);
}

// The usual reals of a diagram (120.5, -1, 0.25) have at most six significant
// digits and few decimals; for them %.6g is the exact decimal, written here
// without the general formatter, which dominated writing otherwise. False
// for any other value.
bool TextWriter::ShortReal(double value)
{
    static const double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e6))
        return false;
    for (int decimals = 0; decimals <= 6; ++decimals)
    {
        const double scaled = magnitude * powers[decimals];
        if (scaled >= 1e6)
            return false; // more than six significant digits
        if (scaled != std::floor(scaled))
            continue;
        const auto digits = static_cast<long>(scaled);
        if (decimals > 0 && digits % 10 == 0)
            return false; // the multiplication rounded: leave it to the formatter
        const long unit = static_cast<long>(powers[decimals]);
        if (value < 0)
            Put('-');
        Integer(digits / unit);
        if (decimals > 0)
        {
            char* p = Reserve(7);
            *p = '.';
            long rest = digits % unit;
            for (int i = decimals; i > 0; --i, rest /= 10)
                p[i] = static_cast<char>('0' + rest % 10);
            Commit(p + 1 + decimals);
        }
        return true;
    }
    return false;
}

// %.6g of the C locale. A value that is not finite would be written as
// "nan" or "-inf", which no reader takes back, and the whole file would be
// lost; it is written as 0.
void TextWriter::Real(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    if (value == 0.0 && !std::signbit(value))
    {
        Put('0'); // the most frequent real, which ShortReal leaves out
        return;
    }
    if (ShortReal(value))
        return;
    constexpr size_t kMost = 32;
    char* p = Reserve(kMost);
    Commit(std::to_chars(p, p + kMost, value, std::chars_format::general, 6).ptr);
}

bool IsWord(const wxExpr& expr, wchar_t character)
{
    const wxString& text = expr.Text();
    return expr.Type() == wxExprWord && text.length() == 1 && text.wx_str()[0] == character;
}

void WriteExpr(TextWriter& out, const wxExpr& expr);

void WriteText(TextWriter& out, wxExprType type, std::wstring_view text)
{
    if (type == wxExprWord)
    {
        out.Word(text);
        return;
    }
    out.Put('"');
    out.Text(text, true);
    out.Put('"');
}

void WriteList(TextWriter& out, const wxExpr& list)
{
    if (list.IsForWriting())
    {
        // Only a list for writing is written here: a clause for writing
        // goes through AX_AppendClauseText.
        out.Put('[');
        out.Raw(list.WrittenText());
        out.Put(']');
        return;
    }
    const auto& elements = list.Elements();
    if (!elements.empty() && IsWord(*elements[0], L'='))
    {
        if (elements.size() > 1)
            WriteExpr(out, *elements[1]);
        out.Put(" = ");
        if (elements.size() > 2)
            WriteExpr(out, *elements[2]);
        return;
    }
    out.Put('[');
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
            out.Put(", ");
        WriteExpr(out, *elements[i]);
    }
    out.Put(']');
}

void WriteExpr(TextWriter& out, const wxExpr& expr)
{
    switch (expr.Type())
    {
    case wxExprInteger: out.Integer(expr.IntegerValue()); break;
    case wxExprReal: out.Real(expr.RealValue()); break;
    case wxExprWord:
    case wxExprString: WriteText(out, expr.Type(), AX_TextView(expr.Text())); break;
    case wxExprList: WriteList(out, expr); break;
    }
}

} // namespace

void AX_AppendExprText(std::string& out, const wxExpr& expr)
{
    TextWriter writer(out);
    WriteExpr(writer, expr);
}

void AX_AppendClauseText(std::string& out, const wxExpr& clause)
{
    TextWriter writer(out);
    const auto& elements = clause.Elements();
    const bool hasFunctor = !elements.empty() && elements[0]->Type() == wxExprWord;
    if (!hasFunctor)
    {
        // A clause without a name is a plain list: as "''(...)" it would read
        // back with a name and without its first element.
        WriteList(writer, clause);
        writer.Put(".\r\n\r\n");
        return;
    }
    writer.Word(AX_TextView(elements[0]->Text()));
    writer.Put('(');
    if (clause.IsForWriting())
        writer.Raw(clause.WrittenText());
    for (size_t i = 1; i < elements.size(); ++i)
    {
        if (i > 1)
            writer.Put(",\r\n  ");
        WriteExpr(writer, *elements[i]);
    }
    writer.Put(").\r\n\r\n");
}

namespace
{

// Appends to the text of a clause or list for writing the separator that
// goes before a further entry or element, then what put writes.
template <class Put>
void AppendWritten(AX_WrittenText& out, bool inClause, Put put)
{
    const bool first = out.length == 0;
    TextWriter writer(out);
    if (!first && inClause)
        writer.Put(",\r\n  ");
    else if (!first)
        writer.Put(", ");
    put(writer);
}

} // namespace

void AX_AppendElementText(AX_WrittenText& out, bool inClause, const wxExpr& element)
{
    AppendWritten(out, inClause, [&element](TextWriter& writer) { WriteExpr(writer, element); });
}

void AX_AppendElementText(AX_WrittenText& out, bool inClause, long value)
{
    AppendWritten(out, inClause, [value](TextWriter& writer) { writer.Integer(value); });
}

void AX_AppendElementText(AX_WrittenText& out, bool inClause, double value)
{
    AppendWritten(out, inClause, [value](TextWriter& writer) { writer.Real(value); });
}

void AX_AppendElementText(AX_WrittenText& out, bool inClause, wxExprType type, std::wstring_view text)
{
    AppendWritten(out, inClause, [type, text](TextWriter& writer) { WriteText(writer, type, text); });
}

namespace
{

// An entry "name = value" as WriteList writes the entry's list.
template <class PutValue>
void AppendWrittenEntry(AX_WrittenText& out, bool inClause, std::wstring_view name, PutValue putValue)
{
    AppendWritten(out, inClause, [name, &putValue](TextWriter& writer) {
        writer.Word(name);
        writer.Put(" = ");
        putValue(writer);
    });
}

} // namespace

void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, const wxExpr& value)
{
    AppendWrittenEntry(out, inClause, name, [&value](TextWriter& writer) { WriteExpr(writer, value); });
}

void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, long value)
{
    AppendWrittenEntry(out, inClause, name, [value](TextWriter& writer) { writer.Integer(value); });
}

void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, double value)
{
    AppendWrittenEntry(out, inClause, name, [value](TextWriter& writer) { writer.Real(value); });
}

void AX_AppendEntryText(AX_WrittenText& out, bool inClause, std::wstring_view name, wxExprType type,
                        std::wstring_view text)
{
    AppendWrittenEntry(out, inClause, name, [type, text](TextWriter& writer) { WriteText(writer, type, text); });
}
