// Source scanner: tokens, comments, directives, literals, macros, raw reads, lines, files.
#include "model/scan/LexScan.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>
#include <thread>

namespace
{

// The end token closes every expected token list below, and once the text is used up the scanner
// keeps returning it (see EndTokenRepeatsAndErrorLineOfEmptyText).
const std::string E = AX_EndToken;

// All tokens up to and including the first end token (bounded, so a scanner
// that never reaches the end fails instead of hanging).
std::vector<std::string> Tokens(AX_LexScan& scan)
{
    std::vector<std::string> tokens;
    for (int i = 0; i < 1000; ++i)
    {
        tokens.push_back(scan.NextToken());
        // The end token itself is kept in the list, so every expected list ends with E; a scan
        // that reaches 1000 tokens without it yields a list lacking E and fails the comparison.
        if (tokens.back() == E)
            break;
    }
    return tokens;
}

// A scanner with the delimiter set of a language whose full stop and
// brackets split words while '<' and '>' do not.
class NarrowScan : public AX_LexScan
{
public:
    // Only the bytes in this string become tokens of their own. ':', '-', '<' and '>' are left
    // out, so "List<String>" stays one word, while '.' now splits "a.b". The default scanner does
    // the reverse: "a::b" gives "a", ":", ":", "b", and "a.b" stays whole.
    NarrowScan() { SetDelimiters("(),.;=[]{}"); }
};

// One table row: a label for the failure message, the input text, the names passed to
// AddIgnoredMacro before SetText, and the expected tokens ending in E.
struct TokenCase
{
    const char* what;
    std::string text;
    std::vector<std::string> macros;
    std::vector<std::string> tokens;
};

TEST(LexScan, TokenizesTable)
{
    // The rows show how ignored names behave. An entry hides a directly following parenthesised
    // list whether or not it ends in "()" ("M(a) ;; b" with "M" leaves ";", ";", "b"). Names must
    // match whole and with case: with entries of 70 and 63 'L's, a word of 64 'L's is kept. The
    // entry "()" hides nothing, and ")" hides the token ")".
    const std::vector<TokenCase> cases = {
        {"empty text", "", {}, {E}},
        {"blanks only", " \t\r\n ", {}, {E}},
        {"blanks separate words", "a  b", {}, {"a", "b", E}},
        {"delimiters stand alone", "a;b", {}, {"a", ";", "b", E}},
        {"two-character operators split", "a::b>>c->d", {}, {"a", ":", ":", "b", ">", ">", "c", "-", ">", "d", E}},
        {"slash, dot, hash and 30/31 are word bytes",
         "a/b a.b a#b x\x1e\x1f?",
         {},
         {"a/b", "a.b", "a#b", "x\x1e\x1f?", E}},
        {"high bytes are word bytes",
         "gr\xC3\xB6\xC3\x9F"
         "e\xFF",
         {},
         {"gr\xC3\xB6\xC3\x9F"
          "e\xFF",
          E}},
        {"line comment", "a // b ; c\nd", {}, {"a", "d", E}},
        {"block comment", "a /* b ; */ c", {}, {"a", "c", E}},
        {"unclosed block comment", "a /* b", {}, {"a", E}},
        {"comment joins a word", "ab/*x*/cd", {}, {"abcd", E}},
        {"slash at the very end", "a /", {}, {"a", "/", E}},
        {"directive line", "#include <x>\nint", {}, {"int", E}},
        {"indented directive", "  \t#define A 1\nB", {}, {"B", E}},
        {"continued directive", "#define A \\\n  (1 + 2)\nB", {}, {"B", E}},
        // Only C and C++ join lines (JoinedLinesTable): here a backslash
        // at a line's end is a word byte, and a directive may follow it.
        {"backslash at a line's end is a word byte", "a \\\nb c\\\nd", {}, {"a", "\\", "b", "c\\", "d", E}},
        {"directive after a line that ends in a backslash",
         "x; // C:\\shelves\\\n#region Fields\nint",
         {},
         {"x", ";", "int", E}},
        {"comment continues a directive", "#define X 8 /* can be OR'ed with\n  Y */\nint y;", {}, {"int", "y", ";", E}},
        {"line comment ends a directive", "#define X 8 // a /* b\nint y;", {}, {"int", "y", ";", E}},
        {"comment opener in a directive's string", "#define S \"/*\"\nint y; /* */", {}, {"int", "y", ";", E}},
        {"hash after code is a word", "a # b", {}, {"a", "#", "b", E}},
        {"literal glued to a word", "L\"a b;\"x y", {}, {"L\"a b;\"x", "y", E}},
        {"literal between delimiters", "(\"x\")", {}, {"(", "\"x\"", ")", E}},
        {"escaped quote inside", "\"a\\\"b\" c", {}, {"\"a\\\"b\"", "c", E}},
        {"escaped backslash closes", "'\\\\' ; \"C:\\\\\" ;", {}, {"'\\\\'", ";", "\"C:\\\\\"", ";", E}},
        {"unclosed literal", "x \"abc", {}, {"x", "\"abc", E}},
        {"comment markers inside a literal", "\"// /*\" a", {}, {"\"// /*\"", "a", E}},
        {"ignored macro", "class EXPORT Foo", {"EXPORT"}, {"class", "Foo", E}},
        {"ignored macro case-sensitive", "class export Foo", {"EXPORT"}, {"class", "export", "Foo", E}},
        // The ";" after an argument list is no part of the macro: the parsers
        // pass over the empty declaration a macro statement leaves.
        {"ignored macro with arguments", "DECLARE(Foo); int x;", {"DECLARE()"}, {";", "int", "x", ";", E}},
        {"arguments skipped without ()", "M(a) ;; b", {"M"}, {";", ";", "b", E}},
        {"';' stays after an argument list",
         "void f() const THROWS(E); int x;",
         {"THROWS()"},
         {"void", "f", "(", ")", "const", ";", "int", "x", ";", E}},
        {"';' stays after a macro argument list that follows a macro",
         "size_t n) __THROW __nonnull ((1, 2));\nextern",
         {"__THROW", "__nonnull()"},
         {"size_t", "n", ")", ";", "extern", E}},
        {"';' stays after a macro without arguments",
         "void f() const OVERRIDE; int x;",
         {"OVERRIDE"},
         {"void", "f", "(", ")", "const", ";", "int", "x", ";", E}},
        {"macros in a row", "A B(1) A c", {"A", "B()"}, {"c", E}},
        {"argument list with brackets of its own",
         "DEPRECATED( static void f(int (*g)(int)) ); int x;",
         {"DEPRECATED()"},
         {";", "int", "x", ";", E}},
        {"')' in a literal of the arguments", "M(\")\", f(1)) b", {"M"}, {"b", E}},
        {"macro at the end", "x A", {"A"}, {"x", E}},
        {"entry ')' is a plain name", "a ) b", {")"}, {"a", "b", E}},
        {"entry '()' is a plain name", "a () b", {"()"}, {"a", "(", ")", "b", E}},
        {"end token never ignored", "a", {E}, {"a", E}},
        {"names that begin alike",
         "wxT(\"a\") wxString wxDEPRECATED(int f()) wxDECLARE",
         {"wxDEPRECATED()", "wxT"},
         {"wxString", "wxDECLARE", E}},
        {"names of 63 bytes and more",
         "a " + std::string(70, 'L') + " b " + std::string(64, 'L') + " " + std::string(63, 'L') + " c",
         {std::string(70, 'L'), std::string(63, 'L')},
         {"a", "b", std::string(64, 'L'), "c", E}},
    };
    for (const auto& c : cases)
    {
        // Each row gets its own scanner, so ignored names from one row never reach the next.
        AX_LexScan scan;
        for (const auto& m : c.macros)
            scan.AddIgnoredMacro(m);
        scan.SetText(c.text);
        EXPECT_EQ(Tokens(scan), c.tokens) << c.what;
    }
}

TEST(LexScan, IgnoredMacroSetIsSharedAndTellsWhatItHid)
{
    auto shared = std::make_shared<AX_IgnoredMacros>();
    shared->Add("API()");
    AX_LexScan first;
    AX_LexScan second;
    // Both scanners hold the same set, so "API()" added once hides "API(int)" in each.
    first.SetIgnoredMacros(shared);
    second.SetIgnoredMacros(shared);
    // Adding to one scanner leaves the shared set and the other scanner alone.
    first.AddIgnoredMacro("EXTRA");
    first.SetText("API(int) f EXTRA g");
    second.SetText("API(int) f EXTRA g");
    // "API(int)" is passed over, so "f" is the first token and is marked as following an ignored
    // macro.
    EXPECT_EQ(first.NextToken(), "f");
    EXPECT_TRUE(first.FollowsIgnoredMacro());
    first.GetToken();
    EXPECT_EQ(first.PeekToken(), "g"); // the look-ahead leaves the current token's flag
    EXPECT_TRUE(first.FollowsIgnoredMacro());
    // "EXTRA" exists only in first's own additions, so first skips it and "g" again follows a
    // macro.
    EXPECT_EQ(first.NextToken(), "g");
    EXPECT_TRUE(first.FollowsIgnoredMacro());
    // second knows only the shared entries, so "EXTRA" comes through as an ordinary word.
    EXPECT_EQ(Tokens(second), (std::vector<std::string>{"f", "EXTRA", "g", E}));
    // The last read of second gave the end token, which follows "g" rather than a hidden macro.
    EXPECT_FALSE(second.FollowsIgnoredMacro());
    EXPECT_FALSE(shared->Matches("EXTRA"));
}

TEST(LexScan, NarrowDelimiterSetKeepsAngleBracketsInWords)
{
    NarrowScan scan;
    scan.SetText("List<String> a.b;");
    // "List<String>" holds no delimiter of the narrow set and stays one word, while "." splits
    // "a.b" into three tokens.
    EXPECT_EQ(Tokens(scan), (std::vector<std::string>{"List<String>", "a", ".", "b", ";", E}));
}

TEST(LexScan, EndTokenRepeatsAndErrorLineOfEmptyText)
{
    AX_LexScan scan;
    scan.SetText("");
    EXPECT_EQ(scan.NextToken(), E);
    EXPECT_EQ(scan.NextToken(), E);
    EXPECT_EQ(scan.PeekToken(), E);
    scan.SetErrorPos(0);
    EXPECT_EQ(scan.GetErrorLine(), 1);
}

struct RawCase
{
    const char* what;
    std::string text;
    int tokensFirst; // tokens read before the raw read
    // For 'u' the stop byte is passed as both stops of ReadUntil; for 'a' stop, open and close are
    // unused.
    char op;         // 'u' ReadUntil, 'b' ReadBalanced, 'a' ReadArgumentValue
    char stop, open, close;
    // result is also what GetToken must return after the read, and nextToken is the next token
    // read after it, which shows whether the stop byte was left unread.
    std::string result;
    std::string nextToken;
};

// Loads the case's text into scan and checks its raw read.
void ExpectRawRead(AX_LexScan& scan, const RawCase& c)
{
    scan.SetText(c.text);
    for (int i = 0; i < c.tokensFirst; ++i)
        scan.NextToken();
    std::string result;
    if (c.op == 'u')
        result = scan.ReadUntil(c.stop, c.stop);
    else if (c.op == 'b')
        result = scan.ReadBalanced(c.stop, c.open, c.close);
    else
        result = scan.ReadArgumentValue();
    EXPECT_EQ(result, c.result) << c.what;
    // A raw read becomes the current token, just as a token read does.
    EXPECT_EQ(scan.GetToken(), c.result) << c.what;
    EXPECT_EQ(scan.NextToken(), c.nextToken) << c.what;
}

TEST(LexScan, RawReadsTable)
{
    // Two rows show what a word does to the blanks after it. After "x" and "=" the read keeps the
    // leading blank (" \"a;b\""). After the word "a", the read of "a   b;" gives just "b", so
    // reading a word already used up its trailing blanks. In "close without open hides stop", the
    // stray ')' stops the ';' behind it from counting, so the read runs to the end.
    const std::vector<RawCase> cases = {
        {"stop in a literal does not count", "x = \"a;b\"; y", 2, 'u', ';', 0, 0, " \"a;b\"", ";"},
        {"blanks and line ends kept, comments dropped", "= a /*;*/ b\n c // ;\n;", 1, 'u', ';', 0, 0, " a  b\n c \n",
         ";"},
        {"directive dropped", "a\n#if X;\nb;", 0, 'u', ';', 0, 0, "a\n\nb", ";"},
        {"NUL stops never match", "f(x) { y; }", 0, 'u', 0, 0, 0, "f(x) { y; }", E},
        {"no stop runs to the end", "abc", 0, 'u', ';', 0, 0, "abc", E},
        {"word swallows its blanks", "a   b;", 1, 'u', ';', 0, 0, "b", ";"},
        {"balanced angle brackets", "vector<map<int,x> >;", 2, 'b', '>', '<', '>', "map<int,x> ", ">"},
        {"balanced parentheses", "f(a(b), \")\" c) d", 2, 'b', ')', '(', ')', "a(b), \")\" c", ")"},
        {"escaped bracket not counted", "{ a\\{ b } c", 1, 'b', '}', '{', '}', " a\\{ b ", "}"},
        {"close without open hides stop", "a) ; b", 0, 'b', ';', '(', ')', "a) ; b", E},
        {"argument value with nested call", "f(1, 2), y)", 0, 'a', 0, 0, 0, "f(1, 2)", ","},
        {"argument value before close", "3)", 0, 'a', 0, 0, 0, "3", ")"},
    };
    for (const auto& c : cases)
    {
        AX_LexScan scan;
        ExpectRawRead(scan, c);
    }
}

TEST(LexScan, ReadUntilStopsAtFirstOfTwo)
{
    AX_LexScan scan;
    scan.SetText("a : b = c { d }");
    // The read stops at whichever of the two stops comes first: here '=' comes before '{'.
    EXPECT_EQ(scan.ReadUntil('{', '='), "a : b ");
    EXPECT_EQ(scan.NextToken(), "=");
    // 0 as the second stop never matches, so only '}' ends this read.
    EXPECT_EQ(scan.ReadUntil('}', 0), " c { d ");
}

TEST(LexScan, PeekRunsAheadUntilGetTokenRestartsIt)
{
    AX_LexScan scan;
    scan.AddIgnoredMacro("M");
    scan.SetText("a b M c d");
    EXPECT_EQ(scan.NextToken(), "a");
    // GetToken returns the current token and restarts the look-ahead from it.
    EXPECT_EQ(scan.GetToken(), "a");
    EXPECT_EQ(scan.PeekToken(), "b");
    // The look-ahead passes over the ignored "M" just as NextToken would.
    EXPECT_EQ(scan.PeekToken(), "c");
    // The current token is still "a": peeking moved only the look-ahead, and this call sends it
    // back so the next peek gives "b" again.
    EXPECT_EQ(scan.GetToken(), "a");
    EXPECT_EQ(scan.PeekToken(), "b");
    EXPECT_EQ(scan.NextToken(), "b");
    // Without GetToken the look-ahead continues where it stopped.
    EXPECT_EQ(scan.PeekToken(), "c");
    EXPECT_EQ(scan.NextToken(), "c");
    EXPECT_EQ(scan.GetToken(), "c");
    EXPECT_EQ(scan.PeekToken(), "d");
    EXPECT_EQ(scan.PeekToken(), E);
}

TEST(LexScan, SkipCharsReportsWhetherItSkipped)
{
    AX_LexScan scan;
    scan.SetText(";; /*c*/ ;x y");
    // The run of ';' is skipped together with the comment and blanks inside it, and "x" becomes
    // the current token.
    EXPECT_TRUE(scan.SkipChars(';', true));
    EXPECT_EQ(scan.GetToken(), "x");
    // There is no ';' at the current position: the call reports false and the current token stays
    // "x".
    EXPECT_FALSE(scan.SkipChars(';', true));
    EXPECT_EQ(scan.GetToken(), "x");
    EXPECT_EQ(scan.NextToken(), "y");
}

TEST(LexScan, DirectiveFlagDescribesTheLastRead)
{
    AX_LexScan scan;
    scan.SetText("f()\n#ifdef X\nconst\n#endif\n; g");
    scan.NextToken();
    scan.NextToken();
    scan.NextToken();
    // Reading "f", "(" and ")" crossed no directive line.
    EXPECT_FALSE(scan.DirectiveCrossed());
    EXPECT_EQ(scan.NextToken(), "const");
    EXPECT_TRUE(scan.DirectiveCrossed());
    EXPECT_EQ(scan.NextToken(), ";");
    // The ";" after "#endif" also crossed a directive, since the flag covers everything skipped
    // before the token.
    EXPECT_TRUE(scan.DirectiveCrossed());
    EXPECT_EQ(scan.NextToken(), "g");
    // The flag describes only the last read, so "g", with nothing skipped before it, clears it.
    EXPECT_FALSE(scan.DirectiveCrossed());

    // A directive before a skipped macro still counts for the token behind it.
    AX_LexScan macros;
    macros.AddIgnoredMacro("M");
    macros.SetText("a M\n#if X\n(1) b");
    EXPECT_EQ(macros.NextToken(), "a");
    EXPECT_EQ(macros.NextToken(), "b");
    // Between "a" and "b" lie "M", a directive line and "(1)"; the directive still counts for "b".
    EXPECT_TRUE(macros.DirectiveCrossed());
}

TEST(LexScan, ErrorLineCountsNewlinesBeforeThePosition)
{
    AX_LexScan scan;
    scan.SetText("a\nb\n\nc d");
    for (int i = 0; i < 3; ++i)
        scan.NextToken();
    scan.SetErrorPos(0); // here: after "c "
    EXPECT_EQ(scan.GetErrorLine(), 4);
    scan.SetErrorPos(2);
    EXPECT_EQ(scan.GetErrorLine(), 2);
    scan.SetErrorPos(10000);
    // A position past the end is held to the last line.
    EXPECT_EQ(scan.GetErrorLine(), 4);
}

// The scanners of C and C++ join a line that ends in a backslash to the
// next before they read anything, as the compilers do.
class JoiningScan : public AX_LexScan
{
public:
    // With this set, a backslash followed by a newline is removed before any scanning.
    JoiningScan() { SetJoinsSplicedLines(true); }
};

TEST(LexScan, JoinedLinesTable)
{
    const std::vector<TokenCase> tokenCases = {
        {"between tokens",
         "template <typename T5, \\\n  typename T6>",
         {},
         {"template", "<", "typename", "T5", ",", "typename", "T6", ">", E}},
        {"inside a word", "unsig\\\nned x\\\n;", {}, {"unsigned", "x", ";", E}},
        {"blanks between the backslash and the newline", "a \\ \t\n b\\  \nc", {}, {"a", "bc", E}},
        {"at the very end", "a \\\n", {}, {"a", E}},
        {"backslash inside a line", "a\\b \\ c \\", {}, {"a\\b", "\\", "c", "\\", E}},
        {"a line comment goes on",
         "int x; // see C:\\temp\\\n#define LIMIT 10\nint y;",
         {},
         {"int", "x", ";", "int", "y", ";", E}},
        {"a directive goes on", "#define A \\\n  1 \\ \n  2\nB \\\nC", {}, {"B", "C", E}},
        {"no directive inside a joined line", "a \\\n#b c", {}, {"a", "#b", "c", E}},
        {"in a literal", "\"a\\\nb\" c", {}, {"\"ab\"", "c", E}},
        // One pass: the backslash left before the second newline joins
        // nothing, so the directive ends there.
        {"a backslash the joining leaves", "#define A x\\\\\n\nB", {}, {"B", E}},
    };
    for (const auto& c : tokenCases)
    {
        JoiningScan scan;
        scan.SetText(c.text);
        EXPECT_EQ(Tokens(scan), c.tokens) << c.what;
    }
    const std::vector<RawCase> rawCases = {
        {"raw text", "T5, \\\n typename T6>", 2, 'u', '>', 0, 0, "  typename T6", ">"},
        {"balanced text", "f(a, \\\n b) c", 2, 'b', ')', '(', ')', "a,  b", ")"},
        {"argument value", "1 + \\\n 2, y)", 0, 'a', 0, 0, 0, "1 +  2", ","},
    };
    for (const auto& c : rawCases)
    {
        JoiningScan scan;
        ExpectRawRead(scan, c);
    }
    JoiningScan skip;
    skip.SetText(";\\\n; z");
    // The joined ";\\\n;" is one run of ';' to skip, so "z" becomes the current token.
    EXPECT_TRUE(skip.SkipChars(';', true));
    EXPECT_EQ(skip.GetToken(), "z");
}

// Lines are told as the file has them, joined lines counted.
TEST(LexScan, JoinedLinesKeepTheirLineNumbers)
{
    JoiningScan scan;
    // The file lines are "a \", "b \", "", "c d\" and a final empty line. Line numbers come from
    // the file's own newlines, including those removed by joining.
    scan.SetText("a \\\nb \\\n\nc d\\\n");
    for (int i = 0; i < 3; ++i)
        scan.NextToken();
    scan.SetErrorPos(0); // after "c "
    EXPECT_EQ(scan.GetErrorLine(), 4);
    EXPECT_EQ(scan.LineAt(1), 1); // the blank after "a"
    EXPECT_EQ(scan.LineAt(2), 2); // "b"
    EXPECT_EQ(scan.LineAt(10000), 5);
}

TEST(LexScan, ReadFileKeepsEveryByteAndNormalisesLineEnds)
{
    TempDir dir;
    const std::string path = dir.File("a.h");
    // The file starts with a UTF-8 byte order mark, uses CRLF line ends and holds a 0xFF byte both
    // in code and in a comment.
    WriteFileBytes(path, std::string("\xEF\xBB\xBF#define A \\\r\n 1\r\nx\xFFy // \xFF\r\nz"));
    AX_LexScan scan;
    ASSERT_TRUE(scan.ReadFile(wxString::FromUTF8(path)));
    // The byte order mark is gone and CRLF became LF, while 0xFF is kept; without joining, the
    // directive line still ends in a backslash.
    EXPECT_EQ(scan.GetText(), "#define A \\\n 1\nx\xFFy // \xFF\nz");
    // The directive and its continued line are skipped, and 0xFF stays inside the word "x\xFFy".
    EXPECT_EQ(Tokens(scan), (std::vector<std::string>{"x\xFFy", "z", E}));

    EXPECT_FALSE(scan.ReadFile(wxString::FromUTF8(dir.File("missing.h"))));
    // A folder opens but cannot be read: refused like any unreadable file.
    EXPECT_FALSE(scan.ReadFile(wxString::FromUTF8(dir.Path())));
    // Failed reads leave the earlier text and its length in place.
    EXPECT_EQ(scan.GetLength(), scan.GetText().size());
    EXPECT_EQ(scan.GetText(), "#define A \\\n 1\nx\xFFy // \xFF\nz");
}

// A pipe has no size: the file is read on until its end, past the first step.
TEST(LexScan, ReadFileReadsAFileWithoutASize)
{
    TempDir dir;
    const std::string path = dir.File("pipe.h");
    // A FIFO reports no size, so ReadFile has to read until end of file.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "int a" + std::to_string(i) + ";\n";
    // Under POSIX, opening a FIFO blocks until the other end is also open, so the writer needs a
    // thread of its own while this thread reads.
    std::thread writer([&] { WriteFileBytes(path, text); });
    AX_LexScan scan;
    const bool read = scan.ReadFile(wxString::FromUTF8(path));
    // The writer is joined before any assertion, so a failed read never leaves the thread running.
    writer.join();
    ASSERT_TRUE(read);
    EXPECT_EQ(scan.GetText(), text);
}

TEST(LexScan, SplitDeclaratorAndNormalizeSpaces)
{
    NarrowScan scan;
    struct Case
    {
        // type and name are the arguments as given; wantType and wantName are what SplitDeclarator
        // must leave in them.
        std::string type, name, wantType, wantName;
    };
    const std::vector<Case> cases = {
        {"String args[", "]", "String", "args[]"}, {"int[", "]", "int[]", "_x"}, {" x[", "]", " x[]", "_x"},
        {"String", "args", "String", "args"},      {"int", "", "int", ""},
    };
    for (auto c : cases)
    {
        scan.SplitDeclarator(c.type, c.name);
        EXPECT_EQ(c.type, c.wantType);
        EXPECT_EQ(c.name, c.wantName);
    }

    std::string text = "  a\n\tb  ";
    AX_NormalizeSpaces(text);
    // Blanks at both ends are removed, and the "\n\t" between "a" and "b" leaves a single blank.
    EXPECT_EQ(text, "a b");
    text = "unsigned\tint  x\r";
    AX_NormalizeSpaces(text);
    EXPECT_EQ(text, "unsignedint  x");
    // Blanks at the ends alone, or none at all.
    text = " a  b ";
    AX_NormalizeSpaces(text);
    // Inner blanks are left as they are; only the ends change.
    EXPECT_EQ(text, "a  b");
    text = "a  b";
    AX_NormalizeSpaces(text);
    EXPECT_EQ(text, "a  b");
}

// Random bytes (biased towards the scanner's special characters) must always
// reach the end token, with every operation staying inside the text.
TEST(LexScan, RandomTextsTerminate)
{
    // A fixed seed makes a failing round repeat exactly.
    std::mt19937 random(4242);
    // "M" is registered as an ignored macro below, and ")" as an entry too, so random text also
    // exercises macro skipping.
    const std::string special = "/*#\\\"'\n ;(){}<>M";
    for (int round = 0; round < 3000; ++round)
    {
        // Texts run from 0 to 39 bytes, so the empty text is included.
        std::string text(random() % 40, ' ');
        for (auto& c : text)
            c = random() % 2 ? special[random() % special.size()] : static_cast<char>(random() % 256);
        AX_LexScan scan;
        scan.AddIgnoredMacro("M");
        scan.AddIgnoredMacro(")");
        scan.SetText(text);
        bool ended = false;
        for (int step = 0; step < 200 && !ended; ++step)
        {
            switch (random() % 5)
            {
            case 0: ended = scan.NextToken() == E; break;
            case 1:
                scan.GetToken();
                scan.PeekToken();
                break;
            case 2:
                scan.ReadUntil(';', 0);
                scan.NextToken();
                break;
            case 3:
                scan.ReadBalanced(')', '(', ')');
                scan.NextToken();
                break;
            default: scan.SkipChars(';', true); break;
            }
            // Neither the read position nor the look-ahead position may pass the end of the text,
            // whatever mix of reads came before.
            ASSERT_LE(scan.GetPos(), text.size());
            ASSERT_LE(scan.GetPeekPos(), text.size());
        }
        // A round stopped by the 200-step bound must still give the end token on the next read.
        EXPECT_TRUE(ended || scan.NextToken() == E) << "round " << round;
    }
}

// What a scanner that has read nothing yet gives at pos: the reference for
// reads a scanner may have kept from its look-ahead.
struct FreshRead
{
    std::string token;
    // end is GetPos after the read, the position where the next read starts.
    size_t end;
    bool crossed;
    bool followsMacro;
};

FreshRead ReadFresh(const std::string& text, const std::vector<std::string>& macros, size_t pos)
{
    AX_LexScan fresh;
    for (const auto& m : macros)
        fresh.AddIgnoredMacro(m);
    fresh.SetText(text);
    // SetPos puts the fresh scanner at pos before anything is read, so its result depends only on
    // text, macros and pos.
    fresh.SetPos(pos);
    const std::string token = fresh.NextToken();
    return {token, fresh.GetPos(), fresh.DirectiveCrossed(), fresh.FollowsIgnoredMacro()};
}

// Reads repeat and interleave as a parser's look-ahead tests make them, while
// the text, the position and the macro set change under them: every token
// read equals what a fresh scanner reads at that position.
TEST(LexScan, RepeatedReadsAgreeWithAFreshScan)
{
    std::mt19937 random(777);
    // The pieces cover ignored and argument-taking macros, a directive line, both comment kinds,
    // literals holding ';', and brackets, so random joins produce the cases that interact.
    const std::vector<std::string> pieces = {"a ",        "b",     " M ",    "N(x;y) ", "; ",  "(",  ")",    "{", "}",
                                             "\n#if X\n", "/*c*/", "// d\n", "\"s;\" ", "'q'", "  ", "w::v", "<", ">"};
    for (int round = 0; round < 400; ++round)
    {
        std::string text;
        for (int i = random() % 30; i > 0; --i)
            text += pieces[random() % pieces.size()];
        std::vector<std::string> macros = {"M"};
        AX_LexScan scan;
        scan.AddIgnoredMacro("M");
        scan.SetText(text);
        for (int step = 0; step < 120; ++step)
        {
            // Ops 0 to 4 peek, 5 to 7 read with NextToken, 8 restarts the look-ahead, 9 does a raw
            // read or a skip, 10 moves the position, and 11 changes the text or the macro set.
            const int op = random() % 12;
            if (op < 8)
            {
                const bool peek = op < 5;
                // The start position is taken before the read, because a fresh scanner must begin
                // exactly where this one did.
                const size_t from = peek ? scan.GetPeekPos() : scan.GetPos();
                const std::string token = peek ? scan.PeekToken() : scan.NextToken();
                const FreshRead want = ReadFresh(text, macros, from);
                const std::string where = "round " + std::to_string(round) + " step " + std::to_string(step);
                ASSERT_EQ(token, want.token) << where;
                // The peek and read positions are compared as well, so a kept look-ahead read that
                // ends in the wrong place fails here too.
                ASSERT_EQ(peek ? scan.GetPeekPos() : scan.GetPos(), want.end) << where;
                ASSERT_EQ(scan.DirectiveCrossed(), want.crossed) << where;
                // Only NextToken tells whether a macro was passed over.
                if (!peek)
                {
                    ASSERT_EQ(scan.FollowsIgnoredMacro(), want.followsMacro) << where;
                }
            }
            else if (op == 8)
                scan.GetToken();
            else if (op == 9 && random() % 2)
                scan.ReadUntil(';', ')');
            else if (op == 9)
                scan.SkipChars(' ', false);
            else if (op == 10)
                scan.SetPos(text.empty() ? 0 : random() % text.size());
            else if (random() % 2)
            {
                // Another text of the same length: kept reads of the old one
                // must not be given again.
                for (char& c : text)
                    c = c == 'a' ? 'M' : c == 'M' ? 'a' : c == 'b' ? '(' : c;
                scan.SetText(text);
            }
            else
            {
                // "b" or "N()" becomes hidden from now on; both are also added to macros so the
                // fresh reference scanner hides them as well.
                macros.push_back(random() % 2 ? "b" : "N()");
                scan.AddIgnoredMacro(macros.back());
            }
        }
    }
}

} // namespace
