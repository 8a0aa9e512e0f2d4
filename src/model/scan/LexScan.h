// The source scanner: turns a text of bytes into words, delimiters and raw stretches.
#pragma once

#include "model/scan/IgnoredMacros.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The token returned once the text is used up: three bytes of code 1.
inline constexpr char AX_EndToken[] = "\x01\x01\x01";

// Scans one source text held in memory as bytes (any encoding; bytes 127-255
// are word characters, so UTF-8 letters stay inside words). Skips comments,
// preprocessor lines and ignored macro names; offers one current token and an
// independent look-ahead. It never fails on its input: past the end every read
// yields AX_EndToken again. Positions are byte indexes into the text.
// A language scanner derives from it and changes only the delimiter set and
// whether lines that end in a backslash are joined.
class AX_LexScan
{
public:
    AX_LexScan();
    virtual ~AX_LexScan();
    AX_LexScan(const AX_LexScan&) = delete;
    AX_LexScan& operator=(const AX_LexScan&) = delete;

    // Blank and codes 0-29 (30 and 31 are word characters).
    static bool IsWhiteSpace(char c) { return c == ' ' || static_cast<unsigned char>(c) < 30; }
    // Base set: ! % & ( ) * + , - : ; < = > [ ] ^ { | } ~ (see SetDelimiters).
    bool IsDelimiter(char c) const { return m_delimiters[static_cast<unsigned char>(c)]; }

    // Copies text in; the positions are not reset (0 after construction).
    virtual void SetText(const std::string& text);
    // Reads the whole file as bytes, drops a leading UTF-8 byte-order mark and
    // turns CR LF into LF. False, text unchanged, when it cannot be read.
    virtual bool ReadFile(const wxString& path);
    // Tokens equal to name are skipped, with an argument list that follows
    // (its nested brackets balanced, and the semicolons after that list). A
    // name ending in "()" matches without those two characters.
    void AddIgnoredMacro(const std::string& name);
    // Replaces the ignored names by a set built once for many scanners; a
    // later AddIgnoredMacro adds to a copy of its own.
    void SetIgnoredMacros(std::shared_ptr<const AX_IgnoredMacros> macros);

    // Reads the next token at the current position into the current token.
    const std::string& NextToken();
    // The current token; restarts the look-ahead at the current position.
    const std::string& GetToken();
    // Reads one token further at the look-ahead position; the current token
    // and position do not move. The text returned stays as it is until the
    // next read of any kind.
    const std::string& PeekToken();
    // Skips every c, white space and comment at the current position; true
    // when at least one c or white-space byte was skipped. Then, if readNext,
    // reads the next token.
    bool SkipChars(char c, bool readNext);

    // Raw reads: replace the current token with the text from the current
    // position up to (not including) a stop byte, which stays unread. Comments
    // are dropped, white space kept, quoted literals copied whole. A stop byte
    // of 0 never matches; with no stop met the read runs to the end.
    const std::string& ReadUntil(char stop1, char stop2);
    // As ReadUntil on the scanner's text, from pos (advanced) into target.
    void ReadUntilAt(std::string& target, size_t& pos, char stop1, char stop2);
    // Stops only at nesting depth 0: open adds 1, close subtracts 1 (not after
    // a backslash); the depth is tested before it changes.
    const std::string& ReadBalanced(char stop, char open, char close);
    const std::string& ReadBalancedUntil(char stop1, char stop2, char open, char close);
    // An argument's default value: up to ')' outside brackets ("(" and "{"
    // counted together), or ',' outside brackets and type arguments (a "<"
    // opens them as AX_OpensTypeArguments says, a ">" closes only an open
    // one: "std::pair<int, long>(1, 2)" is one value, "1 << 3" and
    // "2 > 1" are shifts and comparisons). Comments, literals and white
    // space as in the other raw reads.
    const std::string& ReadArgumentValue();

    // Remembers pos, or the current position when pos is 0.
    void SetErrorPos(size_t pos);
    // The line of the error position (see LineAt).
    int GetErrorLine() const;
    // The line of pos in the text as it was loaded: 1 plus the newlines
    // before it, those of lines joined at loading included.
    int LineAt(size_t pos) const;
    // How many newlines of joined lines stood before pos (see
    // SetJoinsSplicedLines); 0 where no line is joined.
    size_t JoinedLinesBefore(size_t pos) const;

    // When name starts with a delimiter (as in "args" "[]"), moves the split
    // between type and name to the last blank of the joined text; "_x" names a
    // joined text without an inner blank.
    void SplitDeclarator(std::string& type, std::string& name) const;

    const std::string& GetText() const { return m_text; }
    size_t GetLength() const { return m_length; }
    size_t GetPos() const { return m_pos; }
    // Moves the current position (clamped to the length), e.g. past a prefix
    // the caller has handled itself.
    void SetPos(size_t pos);
    size_t GetPeekPos() const { return m_peekPos; }
    size_t GetErrorPos() const { return m_errorPos; }
    // True when the last token or raw read crossed a preprocessor line.
    bool DirectiveCrossed() const { return m_directiveCrossed; }
    // True when NextToken passed over an ignored macro right before the
    // current token (which then may stand where the macro hid a type).
    bool FollowsIgnoredMacro() const { return m_followsMacro; }

protected:
    // Replaces the delimiter set (for language scanners).
    void SetDelimiters(const std::string& delimiters);
    // For C and C++, whose compilers join a line that ends in a backslash to
    // the next one before they read anything else: a text loaded afterwards
    // loses each such splice (the backslash, any blanks, tabs, vertical tabs
    // or form feeds after it, and the newline), so words, comments,
    // literals and directives read on across it. Other languages keep the
    // backslash as a word byte, and a directive line goes on after a
    // backslash right before its newline.
    void SetJoinsSplicedLines(bool joins) { m_joinsSplicedLines = joins; }

    // Skips comments and preprocessor lines at pos; true when pos is still
    // inside the text.
    virtual bool SkipComments(size_t& pos);
    // When a quote starts at pos, appends the literal (to its closing quote or
    // the end of the text) to target and returns true.
    virtual bool ReadQuoted(std::string& target, size_t& pos);
    // Reads one token at pos into target (AX_EndToken at the end).
    virtual void ReadToken(std::string& target, size_t& pos);

private:
    // What NextToken and PeekToken read from one position: the token after
    // any ignored macros, where the read ended and what it crossed. It
    // depends on nothing but the position, the text, the delimiters and the
    // macro set, so it can be kept and given again.
    struct ScannedToken
    {
        size_t start = 0;
        size_t end = 0;
        std::string text;
        bool directiveCrossed = false;
        bool followsMacro = false;
    };
    // The read at pos: kept under sequence number seq, found among the kept
    // ones, or scanned now (and kept when it continues them); seq then names
    // the read after it (or none).
    const ScannedToken& ReadAt(size_t pos, size_t& seq);
    // ReadAt when seq does not name the read at pos.
    const ScannedToken& FindOrScan(size_t pos, size_t& seq);
    // The kept read of number seq when it starts at pos, else null.
    const ScannedToken* KeptAt(size_t seq, size_t pos) const;
    // A number that names no read.
    static constexpr size_t kNoSeq = static_cast<size_t>(-1);
    // The number of the kept read that starts at pos, or m_keptEnd.
    size_t FindKept(size_t pos) const;
    void ScanInto(ScannedToken& read, size_t pos);
    // The first byte from pos on that is no white space; '\0' at the end.
    char NextVisible(size_t pos) const;
    // Forgets the kept reads (the text, the delimiters or the macros
    // changed); with a new text also sizes their store to it.
    void ForgetKept(bool newText);
    // Takes m_text as loaded: joins spliced lines when asked to, and sizes
    // what depends on the text.
    void TakeText();
    // Removes the splices of m_text, remembering where each newline went.
    void JoinSplicedLines();

    // ReadToken without clearing the directive flag.
    void ScanToken(std::string& target, size_t& pos);
    bool IsDirectiveStart(size_t pos) const;
    void SkipLine(size_t& pos) const;
    void SkipDirective(size_t& pos) const;
    bool SkipCharsAt(size_t& pos, char c);
    bool MatchesIgnoredMacro(const std::string& token) const;
    // True when it skipped any.
    bool SkipIgnoredMacros(std::string& token, size_t& pos);
    void ReadRaw(std::string& target, size_t& pos, char stop1, char stop2, char open, char close);

    std::string m_token;
    std::string m_text;
    size_t m_pos = 0;
    size_t m_peekPos = 0;
    // The reads kept, numbered m_keptBegin to m_keptEnd - 1, each starting
    // where the one before ended: a parser's look-ahead tests restart at the
    // current token again and again, and the reads after them repeat theirs;
    // kept, each token is scanned once. A ring of m_keptSize slots (a power
    // of two, reserved whole and filled as needed), never reallocated while
    // its texts may still be in use; the oldest read gives way when it is
    // behind the current position.
    std::vector<ScannedToken> m_kept;
    size_t m_keptSize = 0;
    size_t m_keptMask = 0;
    size_t m_keptBegin = 0;
    size_t m_keptEnd = 0;
    // The numbers of the reads that most likely start at m_pos and m_peekPos.
    size_t m_posSeq = 0;
    size_t m_peekSeq = 0;
    // A read that could not be kept.
    ScannedToken m_unkept;
    size_t m_errorPos = 0;
    size_t m_length = 0;
    bool m_directiveCrossed = false;
    bool m_followsMacro = false;
    bool m_joinsSplicedLines = false;
    // Where the newline of each removed splice stood in m_text, ascending.
    std::vector<size_t> m_joinedLines;
    std::shared_ptr<const AX_IgnoredMacros> m_macros;
    // The set AddIgnoredMacro writes to: m_macros itself once it is not shared.
    std::shared_ptr<AX_IgnoredMacros> m_ownMacros;
    std::array<bool, 256> m_delimiters{};
    // Word bytes that start nothing else (no comment, directive or literal).
    std::array<bool, 256> m_plainWordBytes{};
    // Bytes where a comment, a directive or a literal may begin.
    std::array<bool, 256> m_openingBytes{};
};

// The reads below run for every token and every look-ahead step, so their
// common case (a read kept earlier) is inline.
inline const AX_LexScan::ScannedToken* AX_LexScan::KeptAt(size_t seq, size_t pos) const
{
    if (seq < m_keptBegin || seq >= m_keptEnd)
        return nullptr;
    const ScannedToken& read = m_kept[seq & m_keptMask];
    return read.start == pos ? &read : nullptr;
}

inline const AX_LexScan::ScannedToken& AX_LexScan::ReadAt(size_t pos, size_t& seq)
{
    const ScannedToken* kept = KeptAt(seq, pos);
    if (!kept)
        return FindOrScan(pos, seq);
    ++seq;
    m_directiveCrossed = kept->directiveCrossed;
    return *kept;
}

inline const std::string& AX_LexScan::NextToken()
{
    const ScannedToken& read = ReadAt(m_pos, m_posSeq);
    m_token = read.text;
    m_pos = read.end;
    m_followsMacro = read.followsMacro;
    // A look-ahead restarts at the current position: the reads before it
    // give way.
    if (m_posSeq != kNoSeq)
        m_keptBegin = m_posSeq;
    return m_token;
}

inline const std::string& AX_LexScan::GetToken()
{
    m_peekPos = m_pos;
    m_peekSeq = m_posSeq;
    return m_token;
}

inline const std::string& AX_LexScan::PeekToken()
{
    const ScannedToken& read = ReadAt(m_peekPos, m_peekSeq);
    m_peekPos = read.end;
    return read.text;
}

// Whether token is the one character c, the word, or one of the characters of
// set: the parsers' most frequent tests, kept inline (comparing a string with
// a C text measures the text first, out of line).
inline bool AX_TokenIs(const std::string& token, char c)
{
    return token.size() == 1 && token[0] == c;
}
inline bool AX_TokenIs(const std::string& token, std::string_view word)
{
    return std::string_view(token) == word;
}
inline bool AX_TokenIsOneOf(const std::string& token, const char* set)
{
    return token.size() == 1 && token[0] != '\0' && std::strchr(set, token[0]) != nullptr;
}

// In place: each newline becomes a blank, other codes below 30 are removed,
// blanks at both ends are trimmed (inner runs stay).
void AX_NormalizeSpaces(std::string& text);

// Whether a "<" in a default value opens type arguments: only after a word
// that is a name (wordStart, its first byte, a letter, "_" or a byte beyond
// ASCII: "pair<", "std::map<"), and not as part of "<<" or "<=" (next is the
// byte or token that follows it). So "x<y" and "x < y" there are taken for
// type arguments, "1 < 2" is not.
bool AX_OpensTypeArguments(char wordStart, char next);
// Trims white space as the scanner knows it (blank, codes 0-29) at both ends.
void AX_TrimWhiteSpace(std::string& text);

// A text as the scanner's bytes (UTF-8).
std::string AX_TextToScanBytes(const wxString& text);
// Scanner bytes as a text: UTF-8, or Latin-1 when they are not valid UTF-8,
// so no byte is lost and a non-empty input never gives an empty text.
wxString AX_ScanBytesToText(const std::string& bytes);
