// The reader of the clause syntax: tokens, grammar and recovery from syntax errors.
#include "model/clause/ExprReader.h"

#include "model/clause/Expr.h"
#include "model/support/SharedString.h"

#include <wx/string.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

namespace
{

// Deeper lists are refused so that hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 1000;

enum class Tok
{
    Integer,
    Exponent,
    Word,
    QuotedWord,
    String,
    LParen,
    RParen,
    Comma,
    LBracket,
    RBracket,
    Equals,
    Dot,
    Error,
    End
};

// A token's bytes: the whole token, or the content between the quotes of a
// quoted word or a string.
struct Token
{
    Tok kind = Tok::End;
    size_t begin = 0;
    size_t end = 0;
    bool plain = true; // ASCII without backslash or CR: the bytes are the text
};

// Byte classes, looked up once per byte while scanning.
enum : unsigned char
{
    kDigit = 1,
    kWordStart = 2,
    kBlank = 4,   // blank, tab, line feed
    kSpecial = 8, // in texts: a byte that does not stand for itself or ends the scan
};

struct ByteClasses
{
    unsigned char of[256] = {};
    ByteClasses()
    {
        for (int c = '0'; c <= '9'; ++c)
            of[c] |= kDigit;
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] |= kWordStart;
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] |= kWordStart;
        of[int('_')] |= kWordStart;
        for (const char c : {' ', '\t', '\n'})
            of[int(c)] |= kBlank;
        for (const char c : {'"', '\'', '\\', '\r'})
            of[int(c)] |= kSpecial;
        for (int c = 0x80; c < 0x100; ++c)
            of[c] |= kSpecial;
    }
};

const ByteClasses g_classes;

bool Is(char c, unsigned char classes)
{
    return (g_classes.of[static_cast<unsigned char>(c)] & classes) != 0;
}

bool IsDigit(char c)
{
    return Is(c, kDigit);
}

Tok Punctuation(char c)
{
    switch (c)
    {
    case '(': return Tok::LParen;
    case ')': return Tok::RParen;
    case ',': return Tok::Comma;
    case '[': return Tok::LBracket;
    case ']': return Tok::RBracket;
    case '=': return Tok::Equals;
    case '.': return Tok::Dot;
    default: return Tok::Error;
    }
}

// Splits the bytes into tokens; the longest match wins, ties go to the
// earlier rule (so a lone "e" is the exponent letter, not a word).
class Lexer
{
public:
    explicit Lexer(std::string_view text) : m_text(text) {}

    Token Next();
    // Continues at byte position (a token's start or the blanks before one).
    void Seek(size_t position) { m_pos = position; }
    std::string_view Bytes(const Token& token) const { return m_text.substr(token.begin, token.end - token.begin); }

private:
    void SkipBlanks();
    Token Take(Tok kind, size_t begin, size_t end, size_t next, bool plain = true)
    {
        m_pos = next;
        return Token{kind, begin, end, plain};
    }
    Token QuotedWord(size_t start);
    Token String(size_t start);

    std::string_view m_text;
    size_t m_pos = 0;
};

void Lexer::SkipBlanks()
{
    const size_t n = m_text.size();
    while (m_pos < n)
    {
        const char c = m_text[m_pos];
        if (Is(c, kBlank))
        {
            ++m_pos;
            continue;
        }
        const char next = m_pos + 1 < n ? m_text[m_pos + 1] : '\0';
        if (c == '\r' && next == '\n')
        {
            m_pos += 2;
        }
        else if (c == '/' && next == '*')
        {
            const size_t close = m_text.find("*/", m_pos + 2);
            m_pos = close == std::string_view::npos ? n : close + 2;
        }
        else
        {
            return;
        }
    }
}

Token Lexer::QuotedWord(size_t start)
{
    size_t i = start + 1;
    bool plain = true;
    for (; i < m_text.size() && m_text[i] != '\'' && m_text[i] != '\\'; ++i)
        plain = plain && !Is(m_text[i], kSpecial);
    if (i < m_text.size() && m_text[i] == '\'')
        return Take(Tok::QuotedWord, start + 1, i, i + 1, plain);
    return Take(Tok::Error, start, start + 1, start + 1);
}

Token Lexer::String(size_t start)
{
    const size_t n = m_text.size();
    size_t i = start + 1;
    bool plain = true;
    while (i < n)
    {
        const char c = m_text[i];
        if (!Is(c, kSpecial))
        {
            ++i;
            continue;
        }
        if (c == '"')
            return Take(Tok::String, start + 1, i, i + 1, plain);
        plain = plain && c == '\'';
        const bool pair = c == '\\' && i + 1 < n && (m_text[i + 1] == '"' || m_text[i + 1] == '\\');
        i += pair ? 2 : 1;
    }
    return Take(Tok::Error, start, n, n);
}

Token Lexer::Next()
{
    SkipBlanks();
    const size_t n = m_text.size();
    if (m_pos >= n)
        return Token{Tok::End, n, n};
    const size_t start = m_pos;
    const char c = m_text[start];
    const bool sign = (c == '+' || c == '-') && start + 1 < n && IsDigit(m_text[start + 1]);
    if (IsDigit(c) || sign)
    {
        size_t i = start + 1;
        while (i < n && IsDigit(m_text[i]))
            ++i;
        return Take(Tok::Integer, start, i, i);
    }
    if (Is(c, kWordStart))
    {
        size_t i = start + 1;
        while (i < n && Is(m_text[i], kWordStart | kDigit))
            ++i;
        const Tok kind = (i == start + 1 && c == 'e') ? Tok::Exponent : Tok::Word;
        return Take(kind, start, i, i);
    }
    if (c == '\'')
        return QuotedWord(start);
    if (c == '"')
        return String(start);
    return Take(Punctuation(c), start, start + 1, start + 1);
}

// An integer token as a 64-bit value (what the writer writes); false when it
// does not fit.
bool ParseInteger(std::string_view text, long& value)
{
    static_assert(sizeof(long) == sizeof(int64_t), "integers are held as 64-bit long");
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-')
        i = 1;
    // Accumulated as a negative number, whose range includes INT64_MIN.
    int64_t sum = 0;
    for (; i < text.size(); ++i)
    {
        const int digit = text[i] - '0';
        if (sum < (INT64_MIN + digit) / 10)
            return false;
        sum = sum * 10 - digit;
    }
    if (!negative && sum == INT64_MIN)
        return false;
    value = static_cast<long>(negative ? sum : -sum);
    return true;
}

// An exponent token: an integer that fits 32 bits.
bool ParseExponent(std::string_view text, long& value)
{
    return ParseInteger(text, value) && value >= INT32_MIN && value <= INT32_MAX;
}

// Reads digits into mantissa, counting the significant ones; false beyond 15.
bool TakeDigits(std::string_view text, size_t& i, uint64_t& mantissa, int& significant, int& scale, int step)
{
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
        significant += mantissa != 0;
        scale += step;
        if (significant > 15)
            return false;
    }
    return true;
}

// The common reals ("120.5", "1e-05") without strtod: at most 15 significant
// digits scaled by at most 10^22 are exact doubles, and one multiplication or
// division of exact doubles rounds correctly. False for anything else.
bool ParseShortReal(std::string_view text, double& value)
{
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;
    int ignored = 0;
    if (!TakeDigits(text, i, mantissa, significant, ignored, 0))
        return false;
    if (i < text.size() && text[i] == '.' && !TakeDigits(text, ++i, mantissa, significant, scale, -1))
        return false;
    if (i < text.size() && text[i] == 'e')
    {
        const bool negative = ++i < text.size() && text[i] == '-';
        i += (i < text.size() && (text[i] == '+' || text[i] == '-')) ? 1 : 0;
        int exponent = 0;
        for (; i < text.size() && IsDigit(text[i]) && exponent < 1000; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        scale += negative ? -exponent : exponent;
    }
    if (i != text.size() || scale < -22 || scale > 22)
        return false;
    const double magnitude = scale < 0 ? double(mantissa) / powers[-scale] : double(mantissa) * powers[scale];
    value = text[0] == '-' ? -magnitude : magnitude;
    return true;
}

// A real from its text in the C locale; false when it overflows.
bool ParseReal(const std::string& text, double& value)
{
    if (ParseShortReal(text, value))
        return true;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    value = strtod_l(text.c_str(), nullptr, cLocale);
    return std::isfinite(value);
}

// A number read straight from its bytes: real tells which value holds it.
struct QuickNumber
{
    bool real = false;
    long integer = 0;
    double value = 0.0;
};

// Checks a skipped clause argument straight from its bytes, without tokens,
// for the common forms of an entry: a word, or a word "=" a number, a string
// or a list of such values. Anything else (comments, words as values, numbers
// with blanks or many digits, lists with functors, unusual blanks, very deep
// or long input) leaves it undecided, and the tokens then check the argument
// from its start: so it never judges bytes differently from the token
// reader. Its checks of numbers and strings also serve the reader's building
// of lists of those values without tokens, which follows its list rules.
class QuickSkipper
{
public:
    explicit QuickSkipper(std::string_view text) : m_text(text) {}

    // The argument whose word token ends at wordEnd: true when it is of a
    // common form and well formed, end then being the byte after it.
    bool Entry(size_t wordEnd, size_t& end) const
    {
        size_t i = wordEnd;
        if (AtValueEnd(i))
        {
            end = wordEnd; // a lone word
            return true;
        }
        Blanks(i);
        if (At(i) != '=')
            return false;
        Blanks(++i);
        if (!Value(i, 0))
            return false;
        end = i;
        return true;
    }

    // Deeper lists are left to the tokens, which refuse the deepest.
    static constexpr int kQuickDepth = 64;

    // The byte at i; a null byte past the end.
    char At(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }
    void Blanks(size_t& i) const
    {
        const size_t n = m_text.size();
        while (i < n)
        {
            const char c = m_text[i];
            if (Is(c, kBlank))
                ++i;
            else if (c == '\r' && i + 1 < n && m_text[i + 1] == '\n')
                i += 2;
            else
                return;
        }
    }

    // A number at i, written without blanks: an integer, or a real of
    // digits with a "." and digits or an "e" and a signed exponent (or
    // both), that the short real reader takes exactly; i then moves past it.
    // Reals are read from their bytes, which are the text of their tokens.
    bool Number(size_t& i, QuickNumber& number) const
    {
        const size_t sign = (At(i) == '+' || At(i) == '-') ? 1 : 0;
        const size_t start = i + sign;
        const size_t end = Digits(start);
        if (end == start)
            return false;
        size_t k = end;
        if (At(k) == '.' || At(k) == 'e')
            k = RealEnd(k);
        if (k == 0 || !AtValueEnd(k))
            return false;
        number.real = k != end;
        if (number.real)
        {
            if (!ParseShortReal(m_text.substr(i, k - i), number.value))
                return false;
        }
        else if (end - start > kQuickDigits)
        {
            return false;
        }
        else
        {
            long magnitude = 0; // at most kQuickDigits digits: it fits
            for (const char c : m_text.substr(start, end - start))
                magnitude = magnitude * 10 + (c - '0');
            number.integer = sign && m_text[i] == '-' ? -magnitude : magnitude;
        }
        i = k;
        return true;
    }

    // A closed string at i: i then moves past its closing quote.
    bool String(size_t& i) const
    {
        const size_t n = m_text.size();
        for (size_t k = i + 1; k < n;)
        {
            const char c = m_text[k];
            if (c == '"')
            {
                i = k + 1;
                return true;
            }
            const bool pair = c == '\\' && k + 1 < n && (m_text[k + 1] == '"' || m_text[k + 1] == '\\');
            k += pair ? 2 : 1;
        }
        return false; // unclosed: the tokens report it
    }

private:
    // Integers of at most this many digits fit 64 bits, exponents of at most
    // this many 32 bits.
    static constexpr size_t kQuickDigits = 18;
    static constexpr size_t kQuickExponentDigits = 9;

    // The end of the digits from i.
    size_t Digits(size_t i) const
    {
        const size_t n = m_text.size();
        while (i < n && static_cast<unsigned char>(m_text[i] - '0') < 10)
            ++i;
        return i;
    }
    // The end of a real's fraction and exponent from i, just after its
    // integer digits; 0 when they are not of the form Number reads.
    size_t RealEnd(size_t i) const
    {
        if (At(i) == '.')
        {
            const size_t fraction = i + 1;
            i = Digits(fraction);
            if (i == fraction)
                return 0;
        }
        if (At(i) != 'e')
            return i;
        // The exponent letter stands alone, so its sign follows at once.
        const size_t exponent = i + 2;
        i = Digits(exponent);
        const char sign = At(exponent - 1);
        if ((sign != '-' && sign != '+') || i == exponent || i - exponent > kQuickExponentDigits)
            return 0;
        return i;
    }

    // What follows a value in a list or an entry: a comma or a closing bracket.
    bool AtValueEnd(size_t i) const
    {
        const char next = At(i);
        if (next == ',' || next == ']')
            return true;
        Blanks(i);
        const char c = At(i);
        return c == ',' || c == ']' || c == ')';
    }
    bool Value(size_t& i, int depth) const
    {
        const char c = At(i);
        if (c == '"')
            return String(i);
        if (c == '[')
            return List(i, depth + 1);
        QuickNumber number;
        return Number(i, number);
    }
    bool List(size_t& i, int depth) const
    {
        if (depth > kQuickDepth)
            return false;
        size_t k = i + 1;
        for (Blanks(k); At(k) != ']'; Blanks(k))
        {
            if (!Value(k, depth))
                return false;
            Blanks(k);
            if (At(k) == ']')
                break;
            if (At(k) != ',')
                return false;
            ++k;
        }
        i = k + 1;
        return true;
    }

    std::string_view m_text;
};

// Length of the valid UTF-8 sequence at p (at most available bytes), 0 when
// the lead byte does not start one.
size_t Utf8SequenceLength(const unsigned char* p, size_t available)
{
    const unsigned char lead = p[0];
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    if (length == 0 || available < length || p[1] < low || p[1] > high)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    return length;
}

// Turns token bytes into text: UTF-8, each invalid byte taken as Latin-1,
// CR LF as a line break and, in strings, the escape pairs \" and \\.
class TextDecoder
{
public:
    // The text, valid until the next call.
    std::wstring_view Decode(std::string_view bytes, bool plain, bool unescape)
    {
        if (plain)
        {
            m_buffer.resize(bytes.size());
            std::copy(bytes.begin(), bytes.end(), m_buffer.begin());
            return m_buffer;
        }
        m_buffer.clear();
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const size_t n = bytes.size();
        for (size_t i = 0; i < n;)
        {
            // Bytes that stand for themselves are taken a run at a time.
            size_t run = i;
            while (run < n && !Is(static_cast<char>(p[run]), kSpecial))
                ++run;
            m_buffer.append(p + i, p + run);
            if (run == n)
                break;
            i = run;
            const unsigned char b = p[i];
            const unsigned char next = i + 1 < n ? p[i + 1] : 0;
            if (b >= 0x80)
            {
                i += AppendMultiByte(p + i, n - i);
                continue;
            }
            if ((b == '\r' && next == '\n') || (unescape && b == '\\' && (next == '"' || next == '\\')))
                ++i; // the CR of CR LF, or the backslash of a pair
            m_buffer += static_cast<wchar_t>(p[i]);
            ++i;
        }
        return m_buffer;
    }

private:
    size_t AppendMultiByte(const unsigned char* p, size_t available)
    {
        const size_t length = Utf8SequenceLength(p, available);
        if (length == 0)
        {
            m_buffer += static_cast<wchar_t>(p[0]);
            return 1;
        }
        uint32_t code = p[0] & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (p[k] & 0x3F);
        m_buffer += static_cast<wchar_t>(code);
        return length;
    }

    std::wstring m_buffer;
};

// The shared copies of the short texts read lately, by their plain bytes
// (which are their text): clauses repeat their names and short values, and
// comparing a few bytes costs less than decoding and hashing the text again.
// One per thread, as the table of shared texts is looked up per thread.
class SharedTexts
{
public:
    static SharedTexts& OfThisThread()
    {
        static thread_local SharedTexts texts;
        return texts;
    }

    // The shared copy of the text of plain bytes; null when it is not shared.
    const wxString* Find(std::string_view bytes)
    {
        const size_t length = bytes.size();
        if (length == 0 || length > AX_SharedString::kSharedLength)
            return nullptr;
        Slot& slot = m_slots[SlotOf(bytes)];
        if (slot.length == length && std::memcmp(slot.bytes, bytes.data(), length) == 0)
            return slot.text;
        wchar_t wide[AX_SharedString::kSharedLength];
        std::copy(bytes.begin(), bytes.end(), wide);
        const wxString* text = AX_SharedString::Find(std::wstring_view(wide, length));
        if (text)
        {
            std::memcpy(slot.bytes, bytes.data(), length);
            slot.length = length;
            slot.text = text;
        }
        return text;
    }

private:
    static constexpr size_t kSlots = 1024; // a power of two
    struct Slot
    {
        char bytes[AX_SharedString::kSharedLength];
        size_t length = 0;
        const wxString* text = nullptr;
    };

    static size_t SlotOf(std::string_view bytes)
    {
        size_t hash = bytes.size();
        for (const char c : bytes)
            hash = hash * 31 + static_cast<unsigned char>(c);
        return (hash ^ (hash >> 10)) & (kSlots - 1);
    }

    Slot m_slots[kSlots];
};

// An empty list, made without a text argument.
std::unique_ptr<wxExpr> NewList()
{
    return std::make_unique<wxExpr>(wxExprList, static_cast<const wxString*>(nullptr));
}

// Recursive descent over the clause grammar with one token of look-ahead. A
// parse function returns null at a syntax error, leaving the offending token
// current for the recovery.
class Parser
{
public:
    Parser(std::string_view text, const AX_ClauseTextSink& sink, const std::vector<std::string>* keptNames)
        : m_text(text), m_lexer(text), m_quick(text), m_sink(sink), m_keptNames(keptNames)
    {}
    int Run();
    AX_ClauseErrorPlace FirstErrorPlace() const { return m_firstError; }

private:
    void Advance()
    {
        m_consumedEnd = m_token.end;
        m_token = m_lexer.Next();
    }
    bool Accept(Tok kind)
    {
        if (m_token.kind != kind)
            return false;
        Advance();
        return true;
    }
    bool AtWord() const { return m_token.kind == Tok::Word || m_token.kind == Tok::QuotedWord; }
    std::unique_ptr<wxExpr> TakeText(wxExprType type, bool unescape);
    // A word or string of the text of bytes (plain: they are the text).
    std::unique_ptr<wxExpr> MakeText(wxExprType type, std::string_view bytes, bool plain, bool unescape);
    std::unique_ptr<wxExpr> Clause();
    std::unique_ptr<wxExpr> List(std::unique_ptr<wxExpr> functor, Tok close, int depth);
    std::unique_ptr<wxExpr> Argument(int depth);
    std::unique_ptr<wxExpr> Value(int depth);
    std::unique_ptr<wxExpr> Number();
    bool ReadNumber(long& integer, double& realValue, bool& real);
    bool SkipNumber();
    void Recover();
    // Whether the argument at the current token is checked without being
    // built: a clause-level argument that is no kept entry, when reading
    // only the kept entries.
    bool SkipsArgument(int depth) const;
    // The grammar of Argument, Value and List, checked without building.
    bool SkipArgument(int depth);
    bool SkipValue(int depth);
    bool SkipList(Tok close, int depth);
    // Skips an argument of a common form straight from its bytes; false
    // (nothing consumed) when the tokens must check it.
    bool QuickSkip();
    // Builds the list at the current token straight from its bytes when it
    // holds only integers, strings and such lists; null (nothing consumed)
    // when the tokens must read it.
    std::unique_ptr<wxExpr> QuickList(int depth);
    // Builds the entry "word = value" at the current word token straight
    // from its bytes when its value is a number, a string or a list of such
    // values; null (nothing consumed) when the tokens must read it.
    std::unique_ptr<wxExpr> QuickEntry(int depth);
    // The list or value starting at byte i, checked by the rules of
    // QuickSkipper while it is built (one pass over the bytes): i moves past
    // it, or null (what was built dropped) when it is not of those forms.
    std::unique_ptr<wxExpr> PlainList(size_t& i, int depth);
    std::unique_ptr<wxExpr> PlainValue(size_t& i, int depth);
    // Moves the tokens on to byte end, the bytes before it taken.
    void SeekTo(size_t end);

    std::string_view m_text;
    Lexer m_lexer;
    QuickSkipper m_quick;
    const AX_ClauseTextSink& m_sink;
    const std::vector<std::string>* m_keptNames;
    bool m_skipping = false;  // in a clause with a functor, reading only kept entries
    size_t m_consumedEnd = 0; // end of the last token taken
    TextDecoder m_decoder;
    SharedTexts& m_sharedTexts = SharedTexts::OfThisThread();
    Token m_token;
    int m_errors = 0;
    int m_clauses = 0; // clauses begun, good or bad
    AX_ClauseErrorPlace m_firstError;
    std::vector<std::unique_ptr<wxExpr>> m_pending; // elements of the lists being read
};

int Parser::Run()
{
    Advance();
    while (m_token.kind != Tok::End)
    {
        // A quoted word's token holds only what lies between its quotes.
        const size_t begin = m_token.begin - (m_token.kind == Tok::QuotedWord ? 1 : 0);
        ++m_clauses;
        if (auto clause = Clause())
            m_sink(std::move(clause), m_text.substr(begin, m_consumedEnd - begin));
        else
            Recover();
    }
    return m_errors;
}

void Parser::Recover()
{
    m_pending.clear();
    if (m_errors == 0)
    {
        const size_t at = std::min(m_token.begin, m_text.size());
        m_firstError.line = 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + at, '\n'));
        m_firstError.clause = m_clauses;
    }
    ++m_errors;
    while (m_token.kind != Tok::End && m_token.kind != Tok::Dot)
        Advance();
    Accept(Tok::Dot);
    ++m_errors;
}

std::unique_ptr<wxExpr> Parser::TakeText(wxExprType type, bool unescape)
{
    auto expr = MakeText(type, m_lexer.Bytes(m_token), m_token.plain, unescape);
    Advance();
    return expr;
}

std::unique_ptr<wxExpr> Parser::MakeText(wxExprType type, std::string_view bytes, bool plain, bool unescape)
{
    if (const wxString* shared = plain ? m_sharedTexts.Find(bytes) : nullptr)
        return std::make_unique<wxExpr>(type, shared);
    const std::wstring_view text = m_decoder.Decode(bytes, plain, unescape);
    return std::make_unique<wxExpr>(type, text.data(), text.size());
}

std::unique_ptr<wxExpr> Parser::Clause()
{
    std::unique_ptr<wxExpr> clause;
    // A clause without a functor is built whole: it cannot be compacted.
    m_skipping = m_keptNames && AtWord();
    if (AtWord())
    {
        auto functor = TakeText(wxExprWord, false);
        if (m_token.kind == Tok::Dot)
        {
            clause = NewList();
            clause->Append(std::move(functor));
        }
        else if (m_token.kind == Tok::LParen)
        {
            clause = List(std::move(functor), Tok::RParen, 1);
        }
    }
    else if (m_token.kind == Tok::LBracket)
    {
        clause = List(nullptr, Tok::RBracket, 1);
    }
    if (!clause || !Accept(Tok::Dot))
        return nullptr;
    return clause;
}

// The current token opens the list ("(" after functor, or "["); reads the
// arguments up to close. A trailing comma before close is accepted. On an
// error the pending elements stay for Recover to drop.
std::unique_ptr<wxExpr> Parser::List(std::unique_ptr<wxExpr> functor, Tok close, int depth)
{
    if (depth > kMaxDepth)
        return nullptr;
    // The elements wait on a shared stack so that each list is allocated once, at its size.
    const size_t base = m_pending.size();
    m_pending.push_back(std::move(functor));
    Advance();
    while (!Accept(close))
    {
        if (SkipsArgument(depth))
        {
            if (!QuickSkip() && !SkipArgument(depth))
                return nullptr;
        }
        else if (auto argument = Argument(depth))
        {
            m_pending.push_back(std::move(argument));
        }
        else
        {
            return nullptr;
        }
        if (Accept(close))
            break;
        if (!Accept(Tok::Comma))
            return nullptr;
    }
    auto list = NewList();
    list->Reserve(m_pending.size() - base);
    for (size_t i = base; i < m_pending.size(); ++i)
        list->Append(std::move(m_pending[i]));
    m_pending.resize(base);
    return list;
}

std::unique_ptr<wxExpr> Parser::Argument(int depth)
{
    if (!AtWord())
        return Value(depth);
    if (auto entry = QuickEntry(depth))
        return entry;
    auto word = TakeText(wxExprWord, false);
    if (m_token.kind == Tok::LParen)
        return List(std::move(word), Tok::RParen, depth + 1);
    if (!Accept(Tok::Equals))
        return word;
    auto value = Value(depth);
    if (!value)
        return nullptr;
    return wxExpr::Entry(std::move(word), std::move(value));
}

std::unique_ptr<wxExpr> Parser::Value(int depth)
{
    switch (m_token.kind)
    {
    case Tok::Word:
    case Tok::QuotedWord:
    {
        auto word = TakeText(wxExprWord, false);
        if (m_token.kind == Tok::LParen)
            return List(std::move(word), Tok::RParen, depth + 1);
        return word;
    }
    case Tok::String: return TakeText(wxExprString, true);
    case Tok::Integer: return Number();
    case Tok::LBracket:
        if (auto list = QuickList(depth + 1))
            return list;
        return List(nullptr, Tok::RBracket, depth + 1);
    default: return nullptr;
    }
}

bool Parser::SkipsArgument(int depth) const
{
    if (!m_skipping || depth != 1)
        return false;
    if (!AtWord())
        return true;
    const std::string_view name = m_lexer.Bytes(m_token);
    return std::find(m_keptNames->begin(), m_keptNames->end(), name) == m_keptNames->end();
}

void Parser::SeekTo(size_t end)
{
    m_lexer.Seek(end);
    m_consumedEnd = end;
    m_token = m_lexer.Next();
}

bool Parser::QuickSkip()
{
    size_t end = 0;
    if (m_token.kind != Tok::Word || !m_quick.Entry(m_token.end, end))
        return false;
    SeekTo(end);
    return true;
}

std::unique_ptr<wxExpr> Parser::QuickList(int depth)
{
    // The tokens refuse lists nested deeper than kMaxDepth: so must this.
    if (depth + QuickSkipper::kQuickDepth > kMaxDepth)
        return nullptr;
    size_t i = m_token.begin;
    auto list = PlainList(i, 0);
    if (list)
        SeekTo(i);
    return list;
}

std::unique_ptr<wxExpr> Parser::PlainList(size_t& i, int depth)
{
    // Deeper lists are left to the tokens, as QuickSkipper leaves them.
    if (depth > QuickSkipper::kQuickDepth)
        return nullptr;
    const size_t base = m_pending.size();
    size_t k = i + 1;
    for (m_quick.Blanks(k); m_quick.At(k) != ']'; m_quick.Blanks(k))
    {
        auto value = PlainValue(k, depth);
        m_quick.Blanks(k);
        const char next = m_quick.At(k);
        if (!value || (next != ']' && next != ','))
        {
            m_pending.resize(base);
            return nullptr;
        }
        m_pending.push_back(std::move(value));
        if (next == ']')
            break;
        ++k;
    }
    i = k + 1;
    auto list = NewList();
    // As List reserves: with the place of the functor a bracket list lacks.
    list->Reserve(m_pending.size() - base + 1);
    for (size_t n = base; n < m_pending.size(); ++n)
        list->Append(std::move(m_pending[n]));
    m_pending.resize(base);
    return list;
}

std::unique_ptr<wxExpr> Parser::PlainValue(size_t& i, int depth)
{
    const size_t begin = i;
    const char first = m_quick.At(i); // a null byte at the end, which no rule takes
    if (first == '[')
        return PlainList(i, depth + 1);
    if (first != '"')
    {
        QuickNumber number;
        if (!m_quick.Number(i, number))
            return nullptr;
        return number.real ? std::make_unique<wxExpr>(number.value) : std::make_unique<wxExpr>(number.integer);
    }
    if (!m_quick.String(i))
        return nullptr;
    const std::string_view bytes = m_text.substr(begin + 1, i - begin - 2);
    const bool plain = std::none_of(bytes.begin(), bytes.end(), [](char c) { return Is(c, kSpecial) && c != '\''; });
    return MakeText(wxExprString, bytes, plain, true);
}

std::unique_ptr<wxExpr> Parser::QuickEntry(int depth)
{
    // The tokens refuse lists nested deeper than kMaxDepth: so must this.
    if (m_token.kind != Tok::Word || depth + QuickSkipper::kQuickDepth > kMaxDepth)
        return nullptr;
    size_t i = m_token.end;
    m_quick.Blanks(i);
    if (m_quick.At(i) != '=')
        return nullptr;
    m_quick.Blanks(++i);
    auto value = PlainValue(i, 0);
    if (!value)
        return nullptr;
    auto word = MakeText(wxExprWord, m_lexer.Bytes(m_token), true, false);
    SeekTo(i);
    return wxExpr::Entry(std::move(word), std::move(value));
}

bool Parser::SkipArgument(int depth)
{
    if (!AtWord())
        return SkipValue(depth);
    Advance();
    if (m_token.kind == Tok::LParen)
        return SkipList(Tok::RParen, depth + 1);
    return !Accept(Tok::Equals) || SkipValue(depth);
}

bool Parser::SkipValue(int depth)
{
    switch (m_token.kind)
    {
    case Tok::Word:
    case Tok::QuotedWord: Advance(); return m_token.kind != Tok::LParen || SkipList(Tok::RParen, depth + 1);
    case Tok::String: Advance(); return true;
    case Tok::Integer: return SkipNumber(); // its range is checked as when built
    case Tok::LBracket: return SkipList(Tok::RBracket, depth + 1);
    default: return false;
    }
}

bool Parser::SkipList(Tok close, int depth)
{
    if (depth > kMaxDepth)
        return false;
    Advance();
    while (!Accept(close))
    {
        if (!SkipArgument(depth))
            return false;
        if (Accept(close))
            break;
        if (!Accept(Tok::Comma))
            return false;
    }
    return true;
}

// integer, integer "." integer, integer "e" integer or integer "." integer
// "e" integer; a real is read from the text of its tokens, so "1.05" keeps
// its zero and "-0.5" its sign. False at a syntax error or a number out of
// range; real tells which of the two values holds the number.
bool Parser::ReadNumber(long& integer, double& realValue, bool& real)
{
    const std::string_view first = m_lexer.Bytes(m_token);
    Advance();
    real = m_token.kind == Tok::Dot || m_token.kind == Tok::Exponent;
    if (!real)
        return ParseInteger(first, integer);
    std::string text(first);
    if (Accept(Tok::Dot))
    {
        if (m_token.kind != Tok::Integer)
            return false;
        text += '.';
        text += m_lexer.Bytes(m_token);
        Advance();
    }
    if (Accept(Tok::Exponent))
    {
        long exponent = 0;
        if (m_token.kind != Tok::Integer || !ParseExponent(m_lexer.Bytes(m_token), exponent))
            return false;
        text += 'e';
        text += m_lexer.Bytes(m_token);
        Advance();
    }
    return ParseReal(text, realValue);
}

std::unique_ptr<wxExpr> Parser::Number()
{
    long integer = 0;
    double realValue = 0.0;
    bool real = false;
    if (!ReadNumber(integer, realValue, real))
        return nullptr;
    return real ? std::make_unique<wxExpr>(realValue) : std::make_unique<wxExpr>(integer);
}

bool Parser::SkipNumber()
{
    long integer = 0;
    double realValue = 0.0;
    bool real = false;
    return ReadNumber(integer, realValue, real);
}

} // namespace

int AX_ParseClauses(std::string_view bytes, const AX_ClauseSink& sink, AX_ClauseErrorPlace* place)
{
    return AX_ParseClauseTexts(
        bytes, [&sink](std::unique_ptr<wxExpr> clause, std::string_view) { sink(std::move(clause)); }, nullptr, place);
}

int AX_ParseClauseTexts(std::string_view bytes, const AX_ClauseTextSink& sink,
                        const std::vector<std::string>* keptNames, AX_ClauseErrorPlace* place)
{
    // Editors on other systems may put a byte-order mark before the first clause.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
        bytes.remove_prefix(byteOrderMark.size());
    Parser parser(bytes, sink, keptNames);
    const int errors = parser.Run();
    if (place)
        *place = parser.FirstErrorPlace();
    return errors;
}
