// The source scanner: tokens, comments, preprocessor lines, ignored macros and raw reads.
#include "model/scan/LexScan.h"

#include "model/support/FileHelpers.h"

#include <algorithm>
#include <cctype>

namespace
{

const char* const kBaseDelimiters = "!%&()*+,-:;<=>[]^{|}~";

// At most this many reads are kept (a power of two): a look-ahead that runs
// further, as over an unclosed group, scans the rest every time.
constexpr size_t kMaxKept = 1024;

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

AX_LexScan::AX_LexScan()
{
    SetDelimiters(kBaseDelimiters);
}

AX_LexScan::~AX_LexScan() = default;

void AX_LexScan::SetDelimiters(const std::string& delimiters)
{
    ForgetKept(false);
    m_delimiters.fill(false);
    for (char c : delimiters)
        m_delimiters[static_cast<unsigned char>(c)] = true;
    // Bytes where a comment, a directive or a literal may begin (the "@" of
    // a C# verbatim string too) are left to the careful path.
    m_openingBytes.fill(false);
    for (const char c : std::string("/#\"'@"))
        m_openingBytes[static_cast<unsigned char>(c)] = true;
    for (int c = 0; c < 256; ++c)
        m_plainWordBytes[c] = !m_delimiters[c] && !IsWhiteSpace(static_cast<char>(c)) && !m_openingBytes[c];
}

void AX_LexScan::SetText(const std::string& text)
{
    m_text = text;
    TakeText();
}

bool AX_LexScan::ReadFile(const wxString& path)
{
    std::string bytes;
    if (!AX_ReadFileBytes(path, bytes))
        return false;
    // A byte-order mark would otherwise glue itself to the first word.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    if (bytes.find('\r') != std::string::npos)
        bytes = AX_ConvertCrLfToLf(bytes);
    m_text = std::move(bytes);
    TakeText();
    return true;
}

void AX_LexScan::TakeText()
{
    m_joinedLines.clear();
    if (m_joinsSplicedLines)
        JoinSplicedLines();
    m_length = m_text.size();
    ForgetKept(true);
}

void AX_LexScan::JoinSplicedLines()
{
    // The blanks a compiler lets stand between the backslash and the newline.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    std::string joined;
    size_t copied = 0;
    for (size_t backslash = m_text.find('\\'); backslash != std::string::npos;
         backslash = m_text.find('\\', backslash + 1))
    {
        size_t end = backslash + 1;
        while (end < m_text.size() && isBlank(m_text[end]))
            ++end;
        if (end == m_text.size() || m_text[end] != '\n')
            continue;
        if (joined.empty())
            joined.reserve(m_text.size());
        joined.append(m_text, copied, backslash - copied);
        m_joinedLines.push_back(joined.size());
        // One pass, as the compilers make it: a backslash that the removal
        // brings before a newline starts no splice.
        copied = end + 1;
        backslash = end;
    }
    if (m_joinedLines.empty())
        return;
    joined.append(m_text, copied, std::string::npos);
    m_text = std::move(joined);
}

void AX_LexScan::AddIgnoredMacro(const std::string& name)
{
    ForgetKept(false);
    if (!m_ownMacros || m_ownMacros != m_macros)
    {
        m_ownMacros = m_macros ? std::make_shared<AX_IgnoredMacros>(*m_macros) : std::make_shared<AX_IgnoredMacros>();
        m_macros = m_ownMacros;
    }
    m_ownMacros->Add(name);
}

void AX_LexScan::SetIgnoredMacros(std::shared_ptr<const AX_IgnoredMacros> macros)
{
    m_macros = std::move(macros);
    m_ownMacros.reset();
    ForgetKept(false);
}

void AX_LexScan::SetPos(size_t pos)
{
    m_pos = std::min(pos, m_length);
}

bool AX_LexScan::IsDirectiveStart(size_t pos) const
{
    if (m_text[pos] != '#')
        return false;
    while (pos > 0)
    {
        const char before = m_text[--pos];
        if (before == '\n')
            return true;
        if (!IsWhiteSpace(before))
            return false;
    }
    return true;
}

// Leaves pos on the newline that ends the line, or at the end of the text.
void AX_LexScan::SkipLine(size_t& pos) const
{
    const size_t newline = m_text.find('\n', pos);
    pos = newline == std::string::npos ? m_length : newline;
}

// Leaves pos on the newline that ends a preprocessor line, or at the end of
// the text. A newline right after a backslash continues the line (where the
// loading did not join the two lines already), and so does
// one inside a block comment ("#define X 8 /* can be OR'ed" going on below):
// the directive ends only after its "*/". A string on the line is passed
// whole, so "/*" inside it opens nothing; it cannot cross the line's end.
void AX_LexScan::SkipDirective(size_t& pos) const
{
    while (pos < m_length)
    {
        const char c = m_text[pos];
        if (c == '\n' && (m_joinsSplicedLines || !(pos > 0 && m_text[pos - 1] == '\\')))
            return;
        if (c == '/' && pos + 1 < m_length && m_text[pos + 1] == '*')
        {
            const size_t close = m_text.find("*/", pos + 2);
            pos = close == std::string::npos ? m_length : close + 2;
            continue;
        }
        if (c == '/' && pos + 1 < m_length && m_text[pos + 1] == '/')
        {
            SkipLine(pos);
            continue;
        }
        ++pos;
        if (c != '"')
            continue;
        while (pos < m_length && m_text[pos] != '"' && m_text[pos] != '\n')
            pos += m_text[pos] == '\\' && pos + 1 < m_length ? 2 : 1;
        if (pos < m_length && m_text[pos] == '"')
            ++pos;
    }
}

bool AX_LexScan::SkipComments(size_t& pos)
{
    // Most positions start neither a directive nor a comment.
    if (pos < m_length && m_text[pos] != '#' && m_text[pos] != '/')
        return true;
    while (pos < m_length)
    {
        if (IsDirectiveStart(pos))
        {
            m_directiveCrossed = true;
            SkipDirective(pos);
            continue;
        }
        if (pos + 1 >= m_length || m_text[pos] != '/')
            return true;
        if (m_text[pos + 1] == '/')
        {
            SkipLine(pos);
            continue;
        }
        if (m_text[pos + 1] != '*')
            return true;
        const size_t close = m_text.find("*/", pos + 2);
        pos = close == std::string::npos ? m_length : close + 2;
    }
    return false;
}

bool AX_LexScan::ReadQuoted(std::string& target, size_t& pos)
{
    if (pos >= m_length || !IsQuote(m_text[pos]))
        return false;
    const char quote = m_text[pos];
    const size_t start = pos++;
    // A backslash escapes the byte after it, so only a quote behind an even
    // number of backslashes closes the literal ('\\' is complete).
    while (pos < m_length)
    {
        const char c = m_text[pos++];
        if (c == '\\' && pos < m_length)
            ++pos;
        else if (c == quote)
            break;
    }
    target.append(m_text, start, pos - start);
    return true;
}

void AX_LexScan::ReadToken(std::string& target, size_t& pos)
{
    m_directiveCrossed = false;
    ScanToken(target, pos);
}

void AX_LexScan::ScanToken(std::string& target, size_t& pos)
{
    target.clear();
    while (pos < m_length)
    {
        char c = m_text[pos];
        // Only these bytes may start a comment or a directive.
        if (c == '#' || c == '/')
        {
            if (!SkipComments(pos))
                break;
            c = m_text[pos];
        }
        if (IsWhiteSpace(c))
        {
            while (pos < m_length && IsWhiteSpace(m_text[pos]))
                ++pos;
            if (target.empty())
                continue;
            break;
        }
        if (IsDelimiter(c))
        {
            if (target.empty())
            {
                target.push_back(c);
                ++pos;
            }
            break;
        }
        if (m_openingBytes[static_cast<unsigned char>(c)] && ReadQuoted(target, pos))
            continue;
        // The run of bytes that nothing but a word can hold goes in at once.
        size_t end = pos + 1;
        while (end < m_length && m_plainWordBytes[static_cast<unsigned char>(m_text[end])])
            ++end;
        target.append(m_text, pos, end - pos);
        pos = end;
    }
    if (target.empty())
        target = AX_EndToken;
}

bool AX_LexScan::MatchesIgnoredMacro(const std::string& token) const
{
    // The end token never matches, or skipping would never end.
    return m_macros && m_macros->Matches(token) && token != AX_EndToken;
}

// Each pass reads at least one token further, so the loop ends at the latest
// at the end token, which never matches. The flag is not cleared in between:
// a directive crossed while skipping counts for the token finally returned.
// The argument list is read with its brackets balanced, so a wrapped
// declaration ("DEPRECATED( void f(int a) );") goes whole. It ends at its
// closing bracket: a ";" after it stays, since it may end the declaration
// the macro stands in ("void f() const THROWS(E);"); where the macro was a
// statement of its own ("DECLARE(Foo);") the parsers pass over the empty
// declaration it leaves.
bool AX_LexScan::SkipIgnoredMacros(std::string& token, size_t& pos)
{
    bool skipped = false;
    while (MatchesIgnoredMacro(token))
    {
        skipped = true;
        ScanToken(token, pos);
        if (token == "(")
        {
            std::string ignored;
            ReadRaw(ignored, pos, ')', ')', '(', ')');
            ScanToken(token, pos);
            ScanToken(token, pos);
        }
    }
    return skipped;
}

void AX_LexScan::ForgetKept(bool newText)
{
    // Numbered afresh, so the ring's slots are taken in order from the
    // first: a short text never makes more of them than it uses.
    m_keptBegin = 0;
    m_keptEnd = 0;
    if (!newText)
        return;
    // A read takes at least one byte, but for the end token.
    size_t size = 2;
    while (size < kMaxKept && size < m_length + 2)
        size *= 2;
    // A larger ring is made at the first read kept, when no text of the
    // old one can be in use any more.
    if (size > m_keptSize)
    {
        m_kept = std::vector<ScannedToken>();
        m_keptSize = size;
    }
}

size_t AX_LexScan::FindKept(size_t pos) const
{
    // Ordered by start: each read ends where the next one starts.
    const size_t mask = m_keptMask;
    size_t low = m_keptBegin;
    size_t high = m_keptEnd;
    while (low < high)
    {
        const size_t middle = low + (high - low) / 2;
        if (m_kept[middle & mask].start < pos)
            low = middle + 1;
        else
            high = middle;
    }
    return low < m_keptEnd && m_kept[low & mask].start == pos ? low : m_keptEnd;
}

void AX_LexScan::ScanInto(ScannedToken& read, size_t pos)
{
    read.start = pos;
    ReadToken(read.text, pos);
    read.followsMacro = SkipIgnoredMacros(read.text, pos);
    read.end = pos;
    read.directiveCrossed = m_directiveCrossed;
}

const AX_LexScan::ScannedToken& AX_LexScan::FindOrScan(size_t pos, size_t& seq)
{
    // Most reads missed continue the kept run: they start where its last
    // read ends, which is past every start but its own (the end token's).
    const bool empty = m_keptBegin == m_keptEnd;
    const ScannedToken* last = empty ? nullptr : &m_kept[(m_keptEnd - 1) & m_keptMask];
    const bool continues = !last || last->end == pos;
    if (last && (!continues || last->start == pos))
    {
        seq = FindKept(pos);
        if (const ScannedToken* kept = KeptAt(seq, pos))
        {
            ++seq;
            m_directiveCrossed = kept->directiveCrossed;
            return *kept;
        }
    }
    // A read at the current position that continues nothing kept starts
    // the kept run afresh; a stray look-ahead leaves the run alone.
    if (!continues && pos == m_pos)
        ForgetKept(false);
    // Reserved whole, the ring never moves its reads while they are given out.
    if (m_kept.capacity() < m_keptSize)
    {
        m_kept.reserve(m_keptSize);
        m_keptMask = m_keptSize - 1;
    }
    // When the ring is full, the oldest read gives way only when it lies
    // behind the current position: the reads from there on stay as they
    // are until the position moves.
    const bool full = m_keptEnd - m_keptBegin >= m_keptSize;
    if (full && m_keptSize > 0 && m_kept[m_keptBegin & m_keptMask].start < m_pos)
        ++m_keptBegin;
    if ((!continues && pos != m_pos) || m_keptEnd - m_keptBegin >= m_keptSize)
    {
        seq = kNoSeq;
        ScanInto(m_unkept, pos);
        return m_unkept;
    }
    const size_t slot = m_keptEnd & m_keptMask;
    if (slot == m_kept.size())
        m_kept.emplace_back();
    ScannedToken& read = m_kept[slot];
    ScanInto(read, pos);
    seq = ++m_keptEnd;
    return read;
}

bool AX_LexScan::SkipCharsAt(size_t& pos, char c)
{
    bool skipped = false;
    while (pos < m_length)
    {
        // Only these bytes may start a comment or a directive.
        if ((m_text[pos] == '#' || m_text[pos] == '/') && !SkipComments(pos))
            break;
        if (m_text[pos] != c && !IsWhiteSpace(m_text[pos]))
            break;
        ++pos;
        skipped = true;
    }
    return skipped;
}

bool AX_LexScan::SkipChars(char c, bool readNext)
{
    const bool skipped = SkipCharsAt(m_pos, c);
    if (skipped && readNext)
        NextToken();
    return skipped;
}

void AX_LexScan::ReadRaw(std::string& target, size_t& pos, char stop1, char stop2, char open, char close)
{
    target.clear();
    int depth = 0;
    char previous = ' ';
    while (SkipComments(pos))
    {
        // A run of bytes that neither stop, nest, nor begin a comment, a
        // directive or a literal goes in at once.
        size_t end = pos;
        for (char c = m_text[end]; c != '\0' && c != stop1 && c != stop2 && c != open && c != close &&
                                   !m_openingBytes[static_cast<unsigned char>(c)];
             c = m_text[end])
        {
            if (++end == m_length)
                break;
        }
        if (end > pos)
        {
            target.append(m_text, pos, end - pos);
            previous = m_text[end - 1];
            pos = end;
            continue;
        }
        const char c = m_text[pos];
        const bool stops = depth == 0 && c != '\0' && (c == stop1 || c == stop2);
        if (ReadQuoted(target, pos))
            continue;
        if (previous != '\\' && c != '\0')
        {
            if (c == open)
                ++depth;
            else if (c == close)
                --depth;
        }
        if (stops)
            return;
        target += c;
        previous = c;
        ++pos;
    }
}

void AX_LexScan::ReadUntilAt(std::string& target, size_t& pos, char stop1, char stop2)
{
    m_directiveCrossed = false;
    ReadRaw(target, pos, stop1, stop2, '\0', '\0');
}

const std::string& AX_LexScan::ReadUntil(char stop1, char stop2)
{
    m_followsMacro = false;
    ReadUntilAt(m_token, m_pos, stop1, stop2);
    return m_token;
}

const std::string& AX_LexScan::ReadBalanced(char stop, char open, char close)
{
    return ReadBalancedUntil(stop, stop, open, close);
}

const std::string& AX_LexScan::ReadBalancedUntil(char stop1, char stop2, char open, char close)
{
    m_directiveCrossed = false;
    m_followsMacro = false;
    ReadRaw(m_token, m_pos, stop1, stop2, open, close);
    return m_token;
}

const std::string& AX_LexScan::ReadArgumentValue()
{
    m_directiveCrossed = false;
    m_followsMacro = false;
    m_token.clear();
    // Brackets are counted together ("{1, 2}" holds commas too); type
    // arguments only outside them, where a comma would end the value.
    int brackets = 0;
    int angles = 0;
    char wordStart = '\0'; // the first byte of the word read last, or '\0'
    char previous = ' ';
    while (SkipComments(m_pos))
    {
        // A run of plain word bytes goes in at once.
        size_t end = m_pos;
        while (end < m_length && m_plainWordBytes[static_cast<unsigned char>(m_text[end])])
            ++end;
        if (end > m_pos)
        {
            if (IsWhiteSpace(previous) || IsDelimiter(previous))
                wordStart = m_text[m_pos];
            m_token.append(m_text, m_pos, end - m_pos);
            previous = m_text[end - 1];
            m_pos = end;
            continue;
        }
        if (ReadQuoted(m_token, m_pos))
        {
            wordStart = previous = '"';
            continue;
        }
        const char c = m_text[m_pos];
        if (brackets == 0 && (c == ')' || (c == ',' && angles == 0)))
            break;
        if (previous != '\\')
        {
            brackets += c == '(' || c == '{' ? 1 : (c == ')' || c == '}') && brackets > 0 ? -1 : 0;
            if (brackets == 0 && c == '<' && AX_OpensTypeArguments(wordStart, NextVisible(m_pos + 1)))
                ++angles;
            else if (brackets == 0 && c == '>' && angles > 0)
                --angles;
        }
        if (IsDelimiter(c))
            wordStart = '\0';
        else if (!IsWhiteSpace(c) && (IsWhiteSpace(previous) || IsDelimiter(previous)))
            wordStart = c;
        m_token += c;
        previous = c;
        ++m_pos;
    }
    return m_token;
}

char AX_LexScan::NextVisible(size_t pos) const
{
    while (pos < m_length && IsWhiteSpace(m_text[pos]))
        ++pos;
    return pos < m_length ? m_text[pos] : '\0';
}

bool AX_OpensTypeArguments(char wordStart, char next)
{
    const auto byte = static_cast<unsigned char>(wordStart);
    const bool name = byte >= 128 || byte == '_' || std::isalpha(byte) != 0;
    return name && next != '<' && next != '=';
}

void AX_LexScan::SetErrorPos(size_t pos)
{
    m_errorPos = pos > 0 ? pos : m_pos;
}

int AX_LexScan::GetErrorLine() const
{
    return LineAt(m_errorPos);
}

int AX_LexScan::LineAt(size_t pos) const
{
    const size_t end = std::min(pos, m_length);
    const auto newlines = std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    return 1 + static_cast<int>(newlines) + static_cast<int>(JoinedLinesBefore(end));
}

size_t AX_LexScan::JoinedLinesBefore(size_t pos) const
{
    // A position at a joined line's place holds what stood after its newline.
    return static_cast<size_t>(std::upper_bound(m_joinedLines.begin(), m_joinedLines.end(), pos) -
                               m_joinedLines.begin());
}

void AX_LexScan::SplitDeclarator(std::string& type, std::string& name) const
{
    if (name.empty() || !IsDelimiter(name[0]))
        return;
    const std::string joined = type + name;
    const size_t blank = joined.rfind(' ');
    if (blank == std::string::npos || blank == 0)
    {
        type = joined;
        name = "_x";
        return;
    }
    type = joined.substr(0, blank);
    name = joined.substr(blank + 1);
    AX_TrimWhiteSpace(type);
    AX_TrimWhiteSpace(name);
}

void AX_TrimWhiteSpace(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && AX_LexScan::IsWhiteSpace(text[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && AX_LexScan::IsWhiteSpace(text[begin]))
        ++begin;
    text.erase(end);
    text.erase(0, begin);
}

void AX_NormalizeSpaces(std::string& text)
{
    // Most texts need nothing: no code below 30 and no blank at either end.
    const bool plain =
        std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 30; });
    if (plain && (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return;
    // Written over itself: the kept bytes never overtake the read position.
    size_t kept = 0;
    for (const char c : text)
    {
        if (c == '\n')
            text[kept++] = ' ';
        else if (static_cast<unsigned char>(c) >= 30)
            text[kept++] = c;
    }
    text.resize(kept);
    AX_TrimWhiteSpace(text);
}

std::string AX_TextToScanBytes(const wxString& text)
{
    return text.utf8_string();
}

wxString AX_ScanBytesToText(const std::string& bytes)
{
    return AX_TextFromFileBytes(bytes.data(), bytes.size());
}
