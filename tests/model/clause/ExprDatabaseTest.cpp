// Clause files: exact written text, reading back, syntax errors, hostile input, searches and failed writes.
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <random>
#include <sstream>

namespace
{

using Maker = std::function<std::unique_ptr<wxExpr>()>;

// Each maker returns a fresh value on every call. One copy is moved into the clause and another is
// kept as the original to compare with.
Maker Str(const wxString& text)
{
    return [text] { return std::make_unique<wxExpr>(wxExprString, text); };
}

Maker Word(const wxString& text)
{
    return [text] { return std::make_unique<wxExpr>(wxExprWord, text); };
}

Maker Real(double value)
{
    return [value] { return std::make_unique<wxExpr>(value); };
}

// Takes a long, so the wxExpr built is the integer kind; Real passes a double and gets the real
// kind.
Maker Int(long value)
{
    return [value] { return std::make_unique<wxExpr>(value); };
}

// A database read from text; the outcome of the read is kept.
struct Parsed
{
    // db is declared before ok and so is constructed first. The initialiser of ok can therefore
    // call ReadFromString on it.
    explicit Parsed(const std::string& text) : ok(db.ReadFromString(text)) {}
    wxExprDatabase db;
    bool ok;
};

// A value case: a label for the trace, a maker, the exact text expected between "v = " and the
// clause's end, and the kind and number expected on reading back.
struct ValueCase
{
    const char* label;
    Maker make;
    std::string written; // the value's text in the file
    wxExprType readType; // the kind it reads back as
    double readNumber;   // for numbers: the value read back
};

// Each value is written into a clause, checked byte for byte, read back and
// written again unchanged.
TEST(ExprDatabaseTest, ValuesAreWrittenExactlyAndReadBack)
{
    // Built from UTF-8 bytes; the case expects those same bytes in the written file.
    const wxString nonAscii = wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F"
                                                 "e \xE2\x82\xAC");
    // The cases pin down the written forms. Quotes and backslashes in strings are escaped, while
    // percent signs are not. A line break is written as CR LF. Words are single-quoted when
    // capitalised, empty, holding a blank, starting with a digit, or "e" alone. A real with no
    // fraction, such as 100.0, is written as "100" and reads back as an integer. 1234567.0 keeps
    // six significant digits, "1.23457e+06", and reads back as 1234570.
    const ValueCase cases[] = {
        {"quote backslash percent", Str("\"\\%"), "\"\\\"\\\\%\"", wxExprString, 0},
        {"empty string", Str(""), "\"\"", wxExprString, 0},
        {"empty word", Word(""), "''", wxExprWord, 0},
        {"line break", Str("a\nb"), "\"a\r\nb\"", wxExprString, 0},
        {"trailing backslash", Str("C:\\dir\\"), "\"C:\\\\dir\\\\\"", wxExprString, 0},
        {"printf directives", Str("100% %d %s"), "\"100% %d %s\"", wxExprString, 0},
        {"non-ASCII", Str(nonAscii),
         "\"Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC\"",
         wxExprString, 0},
        {"capitalised word", Word("Class"), "'Class'", wxExprWord, 0},
        {"plain word", Word("pen_colour2"), "pen_colour2", wxExprWord, 0},
        {"word with blank", Word("a b"), "'a b'", wxExprWord, 0},
        {"exponent letter", Word("e"), "'e'", wxExprWord, 0},
        {"digit first", Word("1st"), "'1st'", wxExprWord, 0},
        {"half", Real(0.5), "0.5", wxExprReal, 0.5},
        {"integral real", Real(100.0), "100", wxExprInteger, 100},
        {"small real", Real(0.00001), "1e-05", wxExprReal, 0.00001},
        {"large real", Real(1234567.0), "1.23457e+06", wxExprReal, 1234570},
        {"negative real", Real(-2.5), "-2.5", wxExprReal, -2.5},
        {"leading zero fraction", Real(1.05), "1.05", wxExprReal, 1.05},
        {"negative fraction", Real(-0.25), "-0.25", wxExprReal, -0.25},
        {"negative integer", Int(-7), "-7", wxExprInteger, -7},
        {"largest integer", Int(2147483647), "2147483647", wxExprInteger, 2147483647},
        {"smallest integer", Int(-2147483647 - 1), "-2147483648", wxExprInteger, -2147483648.0},
        {"beyond 32 bits", Int(2147483648L), "2147483648", wxExprInteger, 2147483648.0},
        {"below 32 bits", Int(-2147483649L), "-2147483649", wxExprInteger, -2147483649.0},
        {"largest 64-bit integer", Int(INT64_MAX), "9223372036854775807", wxExprInteger, double(INT64_MAX)},
        {"smallest 64-bit integer", Int(INT64_MIN), "-9223372036854775808", wxExprInteger, double(INT64_MIN)},
    };
    // For each case: build c(v = value), write it, compare every byte, read it back, check kind
    // and value, then write again.
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        wxExprDatabase db;
        // A wxExpr made from a wxString is a clause whose functor is that text, here "c".
        auto clause = std::make_unique<wxExpr>(wxString("c"));
        clause->AddAttributeValue("v", c.make());
        const std::unique_ptr<wxExpr> original = c.make();
        db.Append(std::move(clause));
        const std::string text = db.WriteToString();
        // Every clause ends with a period and a blank line, both with CR LF.
        ASSERT_EQ(text, "c(v = " + c.written + ").\r\n\r\n");

        Parsed back(text);
        ASSERT_TRUE(back.ok);
        ASSERT_EQ(back.db.GetCount(), 1u);
        const wxExpr* value = back.db.Item(0)->AttributeValue("v");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Type(), c.readType);
        // Numbers are compared through RealValue, which serves integers too. Other kinds are
        // compared by their text against the kept original.
        if (c.readType == wxExprReal || c.readType == wxExprInteger)
            EXPECT_EQ(value->RealValue(), c.readNumber);
        else
            EXPECT_EQ(value->Text(), original->Text());
        // The read-back database must write the identical text, so nothing is lost on a second
        // save.
        EXPECT_EQ(back.db.WriteToString(), text);
    }
}

// Every integer the writer makes reads back; the int getter still refuses
// what does not fit 32 bits, while the long getter takes it.
TEST(ExprDatabaseTest, IntegersBeyond32BitsReadBackForTheLongGetter)
{
    // a and b are the ends of the 32-bit range; c and d each lie one beyond it.
    Parsed parsed("f(a = 2147483647, b = -2147483648, c = 2147483648, d = -2147483649).");
    ASSERT_TRUE(parsed.ok);
    const wxExpr* clause = parsed.db.Item(0);
    // i starts at 5 so a getter that leaves it alone can be seen. After the failed reads of c and
    // d it still holds INT32_MIN from b.
    int i = 5;
    EXPECT_TRUE(clause->GetAttributeValue("a", i));
    EXPECT_EQ(i, INT32_MAX);
    EXPECT_TRUE(clause->GetAttributeValue("b", i));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_FALSE(clause->GetAttributeValue("c", i));
    EXPECT_FALSE(clause->GetAttributeValue("d", i));
    EXPECT_EQ(i, INT32_MIN);
    // The same entries that the int getter refused are read by the long getter.
    long l = 0;
    EXPECT_TRUE(clause->GetAttributeValue("c", l));
    EXPECT_EQ(l, 2147483648L);
    EXPECT_TRUE(clause->GetAttributeValue("d", l));
    EXPECT_EQ(l, -2147483649L);
}

// The first entry follows "functor(" directly, and each further entry sits on its own line after
// ",\r\n" and two spaces. Lists stay on one line, and a clause with no entries is written as
// "empty()".
TEST(ExprDatabaseTest, ClausesAreLaidOutOneEntryPerLine)
{
    wxExprDatabase db;
    auto project = std::make_unique<wxExpr>(wxString("project"));
    project->AddAttributeValueString("title", "Tessaron Project File");
    project->AddAttributeValueString("projectDir", "C:\\work\\");
    project->AddAttributeValue("id", 3);
    // A list value is made with an empty functor; it holds an integer, an empty list and a string.
    auto list = std::make_unique<wxExpr>(wxExprList, wxString());
    list->Append(std::make_unique<wxExpr>(1L));
    list->Append(std::make_unique<wxExpr>(wxExprList, wxString()));
    list->Append(std::make_unique<wxExpr>(wxExprString, "x"));
    project->AddAttributeValue("arcs", std::move(list));
    db.Append(std::move(project));
    db.Append(std::make_unique<wxExpr>(wxString("empty")));

    const std::string text = db.WriteToString();
    EXPECT_EQ(text, "project(title = \"Tessaron Project File\",\r\n"
                    "  projectDir = \"C:\\\\work\\\\\",\r\n"
                    "  id = 3,\r\n"
                    "  arcs = [1, [], \"x\"]).\r\n"
                    "\r\n"
                    "empty().\r\n"
                    "\r\n");
    Parsed back(text);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.db.GetCount(), 2u);
    // A clause is itself a list whose first element is the functor. "empty()" therefore has one
    // element.
    EXPECT_EQ(back.db.Item(1)->Type(), wxExprList);
    EXPECT_EQ(back.db.Item(1)->Number(), 1u);
    EXPECT_EQ(back.db.Item(1)->Functor(), "empty");
    EXPECT_EQ(back.db.WriteToString(), text);
}

// Reals must come out exactly as C's %.6g, whichever way the writer takes.
TEST(ExprDatabaseTest, RealsAreWrittenAsPercentSixG)
{
    // A fixed seed keeps the run repeatable. The hand-picked values cover a halfway case
    // (999999.5, which goes to 1e+06), negative zero, the smallest denormal and the largest
    // double.
    std::mt19937 random(5);
    std::vector<double> values = {0.1,      0.3,      120.5, -1.0, 1e-4, 9.99999e-5, 999999.0, 999999.5,
                                  123456.5, 0.000123, 2.675, 1e6,  0.0,  -0.0,       5e-324,   1.7976931348623157e308};
    // Each pass adds two values: a decimal with up to 12 places, and a uniform real in ±1e7.
    for (int i = 0; i < 200000; ++i)
    {
        const double decimal = std::uniform_int_distribution<long>(-9999999, 9999999)(random) /
                               std::pow(10.0, std::uniform_int_distribution<int>(0, 12)(random));
        values.push_back(decimal);
        values.push_back(std::uniform_real_distribution<double>(-1e7, 1e7)(random));
    }
    for (const double value : values)
    {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.6g", value);
        std::string written;
        // The written text must match snprintf's exactly, character for character.
        AX_AppendExprText(written, wxExpr(value));
        ASSERT_EQ(written, expected) << value;
    }
}

// Reals must read as strtod reads them in the C locale, whichever way the reader takes.
TEST(ExprDatabaseTest, RealsAreReadAsStrtodReadsThem)
{
    // The hand-picked texts cover negative zero, mantissas of 15 to 17 digits, exponents beyond
    // double's reach, the smallest denormal, leading zeros and "-7e+0".
    std::mt19937 random(9);
    std::vector<std::string> texts = {"0.1",
                                      "-0.0",
                                      "1.05",
                                      "123456789012345.6",
                                      "1234567890123456.7",
                                      "0.000000000000000000001",
                                      "9.999999999999999e+22",
                                      "1.5e-22",
                                      "1.5e+23",
                                      "4.9e-324",
                                      "00012.50",
                                      "-7e+0"};
    for (int i = 0; i < 50000; ++i)
    {
        // Random texts: an integer part of up to eight digits, then a fraction of up to ten.
        std::string text = std::to_string(std::uniform_int_distribution<long>(-99999999, 99999999)(random));
        text += "." + std::to_string(std::uniform_int_distribution<long>(0, 9999999999L)(random));
        const int exponent = std::uniform_int_distribution<int>(-30, 30)(random);
        if (i % 2) // the exponent needs its sign: "e5" would be a word
            text += (exponent < 0 ? "e" : "e+") + std::to_string(exponent);
        texts.push_back(text);
    }
    for (const std::string& text : texts)
    {
        // As an entry's value, and in a list, which is read from its bytes.
        Parsed parsed("f(x = " + text + ", y = [" + text + "]).");
        ASSERT_TRUE(parsed.ok) << text;
        const wxExpr* list = parsed.db.Item(0)->AttributeValue("y");
        // strtod in the C locale gives the expected value for both readings.
        const double expected = std::strtod(text.c_str(), nullptr);
        // Both the entry's value and the list's first element are checked. A null from a missing
        // list is caught by the ASSERT.
        for (const wxExpr* value : {parsed.db.Item(0)->AttributeValue("x"), list ? list->Nth(0) : nullptr})
        {
            ASSERT_TRUE(value) << text;
            ASSERT_EQ(value->Type(), wxExprReal) << text;
            // Signs are compared on their own because -0.0 == 0.0 is true, so the value comparison
            // alone would not see a lost sign.
            ASSERT_EQ(std::signbit(value->RealValue()), std::signbit(expected)) << text;
            ASSERT_EQ(value->RealValue(), expected) << text;
        }
    }
}

// A syntax case: the input text, whether the read succeeds, and the database written again when it
// does.
struct SyntaxCase
{
    const char* input;
    bool ok;
    std::string rewritten; // the database written again, when ok
};

// The tokenizer's longest match and tie rules and the grammar's corners.
TEST(ExprDatabaseTest, SyntaxIsReadAsTheTokenRulesSay)
{
    // Read as the rules give it: 1.5e+03 and 12e-1 read as reals and are written as 1500 and 1.2.
    // "+5" is accepted. "e5" is a word, but "e" alone, "1e5" and "1." fail. A trailing comma is
    // allowed, a lone one is not. "f." reads as "f()". A nested term g(1, h) is rewritten as the
    // list [g, 1, h]. An unknown escape \q keeps its backslash, which is then written escaped. A
    // CR is refused before the period but kept inside a string. Integers past 64 bits and 1e+400
    // fail, while 1.0e-400 reads as 0.
    const SyntaxCase cases[] = {
        {"f(x = 1.5e+03).", true, "f(x = 1500).\r\n\r\n"},
        {"f(x = 12e-1).", true, "f(x = 1.2).\r\n\r\n"},
        {"f(x = +5, y = -0.5).", true, "f(x = 5,\r\n  y = -0.5).\r\n\r\n"},
        {"f(x = e5).", true, "f(x = e5).\r\n\r\n"},
        {"f(x = e).", false, ""},
        {"f(x = 1e5).", false, ""},
        {"f(x = 1.).", false, ""},
        {"f(a, b,).", true, "f(a,\r\n  b).\r\n\r\n"},
        {"f(,).", false, ""},
        {"f.", true, "f().\r\n\r\n"},
        {"'Big'(x = 'it''s').", false, ""},
        {"'Big'(x = 'a\r\nb').", true, "'Big'(x = 'a\r\nb').\r\n\r\n"},
        {"f(g(1, h), [a = 2]).", true, "f([g, 1, h],\r\n  [a = 2]).\r\n\r\n"},
        {"f(x = \"a\\qb\\\\\").", true, "f(x = \"a\\\\qb\\\\\").\r\n\r\n"},
        {"/* c */ f(x = 1). /* left open", true, "f(x = 1).\r\n\r\n"},
        {"f(x = 1)\r.", false, ""},
        {"f(x = \"a\rb\").", true, "f(x = \"a\rb\").\r\n\r\n"},
        {"f(x = \"left open).", false, ""},
        {"f(x = 2147483648).", true, "f(x = 2147483648).\r\n\r\n"},
        {"f(x = -9223372036854775808).", true, "f(x = -9223372036854775808).\r\n\r\n"},
        {"f(x = 9223372036854775808).", false, ""},
        {"f(x = -9223372036854775809).", false, ""},
        {"f(x = 99999999999999999999999).", false, ""},
        {"f(x = 1.5e4294967296).", false, ""},
        {"f(x = 1e+400).", false, ""},
        {"f(x = 1.0e-400).", true, "f(x = 0).\r\n\r\n"},
        {"f(x = 1) g(y = 2).", false, ""},
    };
    for (const SyntaxCase& c : cases)
    {
        SCOPED_TRACE(c.input);
        Parsed parsed(c.input);
        // The read's outcome must match. A failed read must also count at least one error.
        EXPECT_EQ(parsed.ok, c.ok);
        if (c.ok)
            EXPECT_EQ(parsed.db.WriteToString(), c.rewritten);
        else
            EXPECT_GT(parsed.db.GetErrorCount(), 0);
    }
}

// Bytes that do not form valid UTF-8 are each read as one Latin-1 character, while the valid pair
// in the middle still decodes.
TEST(ExprDatabaseTest, InvalidUtf8BytesReadAsLatin1)
{
    Parsed parsed("f(x = \"caf\xE9 \xC3\xA9 \xED\xA0\x80\", 'w\xFF').");
    ASSERT_TRUE(parsed.ok);
    const wxExpr* clause = parsed.db.Item(0);
    EXPECT_EQ(clause->AttributeValue("x")->Text(), wxString(L"caf\u00E9 \u00E9 \u00ED\u00A0\u0080"));
    // Element 2 is the plain value after the functor and the x entry.
    EXPECT_EQ(clause->Nth(2)->Text(), wxString(L"w\u00FF"));
    // Writing always produces UTF-8, so each character above 0x7F read above takes two bytes in
    // the output.
    EXPECT_EQ(parsed.db.WriteToString(),
              "f(x = \"caf\xC3\xA9 \xC3\xA9 \xC3\xAD\xC2\xA0\xC2\x80\",\r\n  'w\xC3\xBF').\r\n\r\n");
}

TEST(ExprDatabaseTest, ByteOrderMarkBeforeTheFirstClauseIsSkipped)
{
    // The byte order mark is skipped only before the first clause, and the clause after it still
    // reads.
    Parsed parsed("\xEF\xBB\xBFproject(title = \"x\").\r\n");
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.db.GetCount(), 1u);
    EXPECT_EQ(parsed.db.Item(0)->Functor(), "project");
}

TEST(ExprDatabaseTest, RealsThatAreNotFiniteAreWrittenAsZero)
{
    // NaN of either sign and both infinities are all written as "0".
    for (const double value : {std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        std::string written;
        AX_AppendExprText(written, wxExpr(value));
        EXPECT_EQ(written, "0") << value;
    }
}

TEST(ExprDatabaseTest, SyntaxErrorDropsOnlyItsClause)
{
    TempDir dir;
    const std::string path = dir.File("stray.tdg");
    // The middle clause holds "#2". Read reports failure and counts errors, yet keeps clauses a
    // and c on either side of it.
    ASSERT_TRUE(WriteFileBytes(path, "a(x = 1).\r\n\r\nb(y = #2, z = 1.5, w = 2).\r\n\r\nc(x = 3).\r\n\r\n"));
    wxExprDatabase db;
    EXPECT_FALSE(db.Read(path));
    EXPECT_GT(db.GetErrorCount(), 0);
    ASSERT_EQ(db.GetCount(), 2u);
    EXPECT_EQ(db.Item(0)->Functor(), "a");
    EXPECT_EQ(db.Item(1)->Functor(), "c");
}

TEST(ExprDatabaseTest, HostileNestingAndNumbersAreErrors)
{
    // The first clause nests 100000 brackets and is refused, and the file ends with another 100000
    // unclosed ones. The clause between them must still be read.
    const std::string deep(100000, '[');
    Parsed tooDeep(deep + "1" + std::string(100000, ']') + ".\nok(x = 1).\n" + deep);
    EXPECT_FALSE(tooDeep.ok);
    ASSERT_EQ(tooDeep.db.GetCount(), 1u);
    EXPECT_EQ(tooDeep.db.Item(0)->Functor(), "ok");

    // 999 brackets inside the clause's own list: the deepest allowed.
    Parsed deepest("f(" + std::string(999, '[') + std::string(999, ']') + ").");
    // 999 brackets is the limit, and one more makes the read fail.
    EXPECT_TRUE(deepest.ok);
    Parsed oneMore("f(" + std::string(1000, '[') + std::string(1000, ']') + ").");
    EXPECT_FALSE(oneMore.ok);
}

TEST(ExprDatabaseTest, FindByFunctorWalksFromTheReadPosition)
{
    // "shape2" and, below, "Shape" must not match "shape": functors are compared exactly and with
    // case.
    Parsed parsed("diagram(). line(id = 1). shape(id = 2). line(id = 3). shape(id = 4). shape2(id = 5).");
    ASSERT_TRUE(parsed.ok);
    wxExprDatabase& db = parsed.db;
    // BeginFind sets the position back to the first clause, so both passes find the same clauses.
    for (int pass = 0; pass < 2; ++pass)
    {
        db.BeginFind();
        long id = 0;
        wxExpr* first = db.FindClauseByFunctor("shape");
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->GetAttributeValue("id", id));
        EXPECT_EQ(id, 2);
        // The second call finds the shape with id 4. The third finds nothing, because "shape2"
        // does not count.
        ASSERT_NE(db.FindClauseByFunctor("shape"), nullptr);
        EXPECT_EQ(db.FindClauseByFunctor("shape"), nullptr);
    }
    db.BeginFind();
    EXPECT_EQ(db.FindClauseByFunctor("Shape"), nullptr);
}

TEST(ExprDatabaseTest, HashFindUsesFunctorAndKey)
{
    // The index is keyed on the integer attribute "id".
    wxExprDatabase db(wxExprInteger, "id", 500);
    EXPECT_TRUE(db.ReadFromString(
        "shape(id = 7, n = 1). line(id = 7). shape(id = 7, n = 2). shape(id = \"8\"). shape(x = 1)."));
    // The lookup key joins functor and id. Of two "shape" clauses with id 7 the first, n = 1, is
    // found, while "line" with id 7 is a separate key. The string "8" is not found, either as
    // integer 8 or as text, in an integer-keyed database.
    const wxExpr* shape = db.HashFind("shape", 7);
    ASSERT_NE(shape, nullptr);
    long n = 0;
    EXPECT_TRUE(shape->GetAttributeValue("n", n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(db.HashFind("line", 7), db.Item(1));
    EXPECT_EQ(db.HashFind("shape", 8), nullptr);
    EXPECT_EQ(db.HashFind("shape", wxString("8")), nullptr);

    wxExprDatabase byName(wxExprString, "name");
    auto clause = std::make_unique<wxExpr>(wxString("class"));
    clause->AddAttributeValueString("name", "Order");
    // Append returns the stored clause, which can be found through the index straight away; an
    // integer key finds nothing in a database keyed on strings.
    wxExpr* added = byName.Append(std::move(clause));
    EXPECT_EQ(byName.HashFind("class", wxString("Order")), added);
    EXPECT_EQ(byName.HashFind("class", 0), nullptr);
}

TEST(ExprDatabaseTest, FailedReadsAndWritesReportFalse)
{
    TempDir dir;
    wxExprDatabase db;
    // Both a missing file and a directory fail, and the database stays empty.
    EXPECT_FALSE(db.Read(dir.File("missing.tdg")));
    EXPECT_FALSE(db.Read(dir.Path()));
    EXPECT_EQ(db.GetCount(), 0u);

    auto clause = std::make_unique<wxExpr>(wxString("shape"));
    clause->AddAttributeValueString("text", wxString('x', 100000));
    db.Append(std::move(clause));
    // /dev/full opens but refuses every write, so Write must report the failed writing, not the
    // open that succeeded.
    EXPECT_FALSE(db.Write("/dev/full"));
    EXPECT_FALSE(db.Write(dir.File("no/such/folder.tdg")));
    EXPECT_FALSE(db.WriteAtomically(dir.File("no/such/folder.tdg")));

    std::ostringstream stream;
    EXPECT_TRUE(db.Write(stream));
    EXPECT_EQ(stream.str(), db.WriteToString());
    // A stream already in a bad state makes Write report false.
    stream.setstate(std::ios::badbit);
    EXPECT_FALSE(db.Write(stream));

    const std::string path = dir.File("saved.tdg");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    // An existing file is replaced whole by both WriteAtomically and Write.
    EXPECT_TRUE(db.WriteAtomically(path));
    EXPECT_EQ(ReadFileBytes(path), db.WriteToString());
    EXPECT_TRUE(db.Write(path));
    EXPECT_EQ(ReadFileBytes(path), db.WriteToString());
}

// Random clauses written and read back must write the same text again.
class RandomClauses
{
public:
    // The engine is seeded, so a given seed always yields the same clauses.
    explicit RandomClauses(unsigned seed) : m_random(seed) {}

    std::unique_ptr<wxExpr> Clause()
    {
        auto clause = std::make_unique<wxExpr>(RandomWord());
        // Up to 30 entries, each under a random name and with a value that starts at depth 0.
        const int entries = Pick(0, 30);
        for (int i = 0; i < entries; ++i)
            clause->AddAttributeValue(RandomWord(), Value(0));
        return clause;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Appends length characters, each picked uniformly from the first size characters of the
    // alphabet.
    wxString RandomText(const wchar_t* alphabet, size_t size, int length)
    {
        wxString text;
        for (int i = 0; i < length; ++i)
            text += alphabet[Pick(0, int(size) - 1)];
        return text;
    }

    // Words never hold a quote or a backslash: the syntax has no escape for them.
    wxString RandomWord()
    {
        static const wchar_t letters[] = L"abcexyzABCZ_019 -\u00e9\u20ac\r\n";
        return RandomText(letters, wcslen(letters), Pick(0, 8));
    }

    std::unique_ptr<wxExpr> Value(int depth)
    {
        // Strings draw on quotes, backslashes, comment and bracket marks, control characters and a
        // character outside the Basic Multilingual Plane, to exercise escaping.
        static const wchar_t characters[] = L"ab \"\\'%\n\r\t.,()=[]/*\u00e9\u20ac\U0001F600";
        // Pick 4 makes a list. Past depth 3 only 0 to 3 can come up, so nesting stops at depth 4.
        switch (Pick(0, depth > 3 ? 3 : 4))
        {
        case 0: return std::make_unique<wxExpr>(static_cast<long>(Pick(INT32_MIN, INT32_MAX)));
        case 1:
            // Uniform reals in ±1e7, divided by a power of ten of up to 12.
            return std::make_unique<wxExpr>(std::uniform_real_distribution<double>(-1e7, 1e7)(m_random) /
                                            std::pow(10.0, Pick(0, 12)));
        case 2: return std::make_unique<wxExpr>(wxExprWord, RandomWord());
        case 3: return std::make_unique<wxExpr>(wxExprString, RandomText(characters, wcslen(characters), Pick(0, 12)));
        default:
        {
            auto list = std::make_unique<wxExpr>(wxExprList, wxString());
            for (int n = Pick(0, 4); n > 0; --n)
                list->Append(Value(depth + 1));
            return list;
        }
        }
    }

    std::mt19937 m_random;
};

TEST(ExprDatabaseTest, RandomClausesRoundTrip)
{
    // Two hundred rounds of 20 clauses each. The read-back database must write the same text and
    // hold the same number of clauses.
    RandomClauses random(20261214);
    for (int round = 0; round < 200; ++round)
    {
        wxExprDatabase db;
        for (int i = 0; i < 20; ++i)
            db.Append(random.Clause());
        const std::string text = db.WriteToString();
        Parsed back(text);
        ASSERT_TRUE(back.ok) << text;
        ASSERT_EQ(back.db.GetCount(), db.GetCount());
        ASSERT_EQ(back.db.WriteToString(), text);
    }
}

// Damaged files: the reader must neither crash nor hang, and what it keeps
// must survive a save.
TEST(ExprDatabaseTest, DamagedFilesAreSurvived)
{
    RandomClauses random(7);
    wxExprDatabase source;
    for (int i = 0; i < 30; ++i)
        source.Append(random.Clause());
    const std::string text = source.WriteToString();
    std::mt19937 damage(11);
    for (int round = 0; round < 300; ++round)
    {
        // Eight bytes are overwritten with random values, then the text is cut to a random length
        // from 0 to its full size.
        std::string damaged = text;
        for (int n = 0; n < 8; ++n)
            damaged[damage() % damaged.size()] = static_cast<char>(damage());
        damaged.resize(damage() % (damaged.size() + 1));
        // Whatever was read is written so that it reads back the same.
        wxExprDatabase db;
        // The read's result is ignored: only what it kept matters, and that must write text that
        // reads without error and writes the same again.
        db.ReadFromString(damaged);
        const std::string rewritten = db.WriteToString();
        Parsed back(rewritten);
        ASSERT_TRUE(back.ok) << rewritten;
        ASSERT_EQ(back.db.WriteToString(), rewritten);
    }
}

// The text of a value, or "-" when there is none.
std::string ValueText(const wxExpr* value)
{
    // "-" marks a missing value, so a missing entry and a present one compare as different.
    std::string text = "-";
    if (value)
        AX_AppendExprText(text, *value);
    return text;
}

// A compact read keeps only some entries in memory and reads the rest from
// the file when asked: whatever the bytes, it must read exactly as a full
// read does, and compacting again must lose nothing.
void ExpectCompactReadAsFull(const std::string& path)
{
    // Both databases are keyed on the integer attribute "b", so their lookups can be compared too.
    wxExprDatabase full(wxExprInteger, "b"), compact(wxExprInteger, "b");
    const bool fullOk = full.Read(path);
    // The compact read keeps "a" and "x". Its result, its error count and its clause count must
    // all match the full read's.
    ASSERT_EQ(compact.ReadCompactly(path, {"a", "x"}), fullOk);
    ASSERT_EQ(compact.GetErrorCount(), full.GetErrorCount());
    ASSERT_EQ(compact.GetCount(), full.GetCount());
    for (size_t i = 0; i < full.GetCount(); ++i)
    {
        wxExpr& clause = *compact.Item(i);
        // The compacted state is noted before the queries, to show that asking for "a", "x" and
        // "b" does not re-read the clause.
        const bool compacted = clause.IsCompacted();
        EXPECT_EQ(clause.Functor(), full.Item(i)->Functor());
        // Kept names (present or not) answer without reading the clause again.
        for (const char* name : {"a", "x", "b"})
            EXPECT_EQ(ValueText(clause.AttributeValue(name)), ValueText(full.Item(i)->AttributeValue(name))) << name;
        EXPECT_EQ(clause.IsCompacted(), compacted);
        long key = 0;
        // Only clauses whose "b" is an integer are looked up, since integers are the index's key
        // kind.
        if (full.Item(i)->GetAttributeValue("b", key) && full.Item(i)->AttributeValue("b")->Type() == wxExprInteger)
        {
            const wxExpr* found = compact.HashFind(clause.Functor(), key);
            ASSERT_TRUE(found);
            EXPECT_EQ(ValueText(found), ValueText(full.HashFind(clause.Functor(), key)));
        }
    }
    // The compact database must write what the full one does, and again after every clause is
    // compacted once more.
    const std::string written = full.WriteToString();
    EXPECT_EQ(compact.WriteToString(), written);
    for (size_t i = 0; i < compact.GetCount(); ++i)
        compact.Item(i)->Compact();
    EXPECT_EQ(compact.WriteToString(), written);
}

TEST(ExprDatabaseTest, CompactReadsAnswerAsFullReads)
{
    TempDir dir;
    const std::string path = dir.File("compact.tdg");
    // A clause without a functor, a quoted functor, a repeated kept name, a
    // kept name inside a nested list, errors in skipped and in kept entries.
    ASSERT_TRUE(WriteFileBytes(path,
                               "[a = 1, 2].\r\n'Odd'(a = \"x\", b = 4, a = 2).\r\nf(y = g(a = 1), x = [a = 3]).\r\n"
                               "bad(y = 99999999999, a = 1).\r\nbad(a = 99999999999).\r\nbad(y = [[).\r\n"
                               "/* note */ last(b = 7, y = \"long text that is not kept\")."));
    ExpectCompactReadAsFull(path);
    RandomClauses random(424242);
    for (int round = 0; round < 100; ++round)
    {
        wxExprDatabase db;
        for (int i = 0; i < 20; ++i)
            db.Append(random.Clause());
        std::string text = db.WriteToString();
        ASSERT_TRUE(WriteFileBytes(path, text));
        ExpectCompactReadAsFull(path);
        // Damaged bytes: the same clauses and the same errors as a full read.
        std::mt19937 damage(round);
        for (int n = 0; n < 8; ++n)
            text[damage() % text.size()] = static_cast<char>(damage());
        text.resize(damage() % (text.size() + 1));
        ASSERT_TRUE(WriteFileBytes(path, text));
        ExpectCompactReadAsFull(path);
    }
}

// Entries a compact read skips are checked straight from their bytes when of
// a plain form: each form near the edge of that must still read, fail and
// count errors exactly as a full read does.
TEST(ExprDatabaseTest, SkippedEntriesAreCheckedAsFullReadsCheckThem)
{
    // Every case keeps "a" after entries a compact read skips. The "g(a = 2)" that often follows
    // shows reading carries on after an error, and the last cases break off mid-file.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    const std::string cases[] = {
        "f(y = 1 . 5, z = 2 e 3, w = 1.5e-3, a = 1).",                           // reals spread over tokens
        "f(y = [0.678571, -1.5e+3], z = 1.5e-99999999999, a = 1).\r\ng(a = 2).", // reals from their bytes
        "f(y = 1.e+5, z = [1.5e5], w = 1.-5, v = 1e+400, a = 1).\r\ng(a = 2).",
        "f(y = 1234567890123456789, a = 1).",                    // the longest integers
        "f(y = 99999999999999999999, a = 1).\r\ng(a = 2).",      // out of range
        "f(y = [1, \"a\\\"b\\\\\", [], [2,],], z = -3, a = 1).", // escapes, trailing commas
        "f(y /* c */ = 1, z = [1 /* c */, 2], w /* c */ (1), a = 1).",
        "f(y = [1, 2), a = 1).\r\ng(a = 2).",
        "f(y = \"open, a = 1).",
        "f(y\r= 1, a = 1).\r\ng(a = 2).",
        "f(y = +, z = -, a = 1).\r\ng(a = 2).",
        "f(y = [a = 1, g(2), 'q'], z = 1a, a = 1).\r\ng(a = 2).",
        "f(y, z, a = 1). g(y). h(y = 1\r\n, z = \"x\"\r\n, b = 3).",
        "f(y = " + deep + ", a = 1).",
        "f(a = 1, y = [1, [2, \"",
        "f(y = 1",
    };
    TempDir dir;
    const std::string path = dir.File("skipped.tdg");
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        ASSERT_TRUE(WriteFileBytes(path, text));
        ExpectCompactReadAsFull(path);
    }
}

// Entries whose values are numbers, strings or lists of those are built
// straight from their bytes; a comment after the entry's name and after each
// bracket sends the same entry through the tokens. Both must give the same
// values, errors included.
TEST(ExprDatabaseTest, PlainValuesReadAsValuesReadThroughTokens)
{
    // Each case becomes the value of "a" and is read both from its bytes and through the tokens.
    const std::string cases[] = {
        "[]",
        "[1, -2, +3, 9223372036854775807, -9223372036854775808,]",
        "[999999999999999999, -999999999999999999, +000000000000000012, -0, 0000000000000000001]",
        "[\"\", \"a\\\"b\\\\c\\d\", \"it's\", \"\xC3\xA9\xE2\x82\xAC\xFF\", \"line\r\nbreak\r\"]",
        "[[], [[4]], [5, \"x\"],\r\n\t[6 ,7 ] ]",
        "[1, 2",
        "[1, [2, 3), 4]",
        // Lists found not plain only after values were built from their bytes.
        "[1, \"a\", 2.5, [3]]",
        "[[1, 2], [\"b\", [4, x]], 5]",
        "[1, [2, [3, 1e5]], \"c\"]",
        "[1, 2 3]",
        "[1, \"open]",
        // Reals: the forms read from their bytes, and their near misses.
        "[0.5, -0.25, +1.05, 00012.50, 1e-05, 12e-1, -7e+0, 1.5e+22, 123456789012345.6]",
        "[[78.5, 40], [121.5, -40.25], [0, 0.678571]]",
        "[1.5e+23, 1234567890123456.7, 4.9e-324, 1.5e-0000000005]",
        "[1.5 e-3, 1 . 5, 2. 5, 3 .5]",
        "[1.-5, 1.+5]",
        "[1.]",
        "[1.e+5]",
        "[1.5e5]",
        "[1.5e]",
        "[1.5e-]",
        "[.5]",
        "[1.5.5]",
        "[1.5x]",
        "[1.5e-3e-3]",
        "[1.5e-99999999999]",
        "[1e+400]",
        // Values of their own.
        "1.5",
        "-7e+0",
        "\"it's\"",
        "\"a\\\"b\"",
        "\"\xC3\xA9\"",
        "1e5",
        "1.",
        "1 . 5",
        "12345678901234567890",
        "\"open",
        "2 3",
        "x",
        "g(1)",
        "1.5]",
    };
    for (const std::string& list : cases)
    {
        SCOPED_TRACE(list);
        std::string throughTokens;
        // A comment after each '[' and after the entry's name leaves the meaning unchanged but
        // sends the entry through the tokens.
        for (const char c : list)
            throughTokens += c == '[' ? std::string("[/**/") : std::string(1, c);
        Parsed quick("f(a = " + list + ")."), slow("f(a /**/ = " + throughTokens + ").");
        EXPECT_EQ(quick.ok, slow.ok);
        EXPECT_EQ(quick.db.GetErrorCount(), slow.db.GetErrorCount());
        ASSERT_EQ(quick.db.GetCount(), slow.db.GetCount());
        // When the clause was dropped there are no values left to compare.
        if (quick.db.GetCount() == 0)
            continue;
        EXPECT_EQ(ValueText(quick.db.Item(0)->AttributeValue("a")), ValueText(slow.db.Item(0)->AttributeValue("a")));
        EXPECT_EQ(quick.db.WriteToString(), slow.db.WriteToString());
    }
}

} // namespace

// Files are read into buffers laid out by huge pages: sizes on either side
// of a huge page's edge, and of the point where the last one is taken whole,
// read every clause to the file's last byte.
TEST(ExprDatabaseTest, FilesAroundHugePageSizesReadWhole)
{
    TempDir dir;
    const std::string path = dir.File("large.tdg");
    const std::string clause = "c(v = \"" + std::string(90, 'x') + "\").\n"; // 100 bytes
    // 2 << 20 is 2097152 bytes, taken as the huge page size here.
    constexpr size_t kHuge = size_t(2) << 20;
    // Just below, at and just above one huge page, at 1.75 pages, and just over three.
    for (const size_t size : {kHuge - 100, kHuge - 1, kHuge, kHuge + 1, 2 * kHuge - kHuge / 8, 3 * kHuge + 7})
    {
        std::string text;
        // Only whole clauses are added while they fit. count records how many before blanks pad
        // the text to the exact size.
        while (text.size() + clause.size() <= size)
            text += clause;
        const size_t count = text.size() / clause.size();
        text += std::string(size - text.size(), ' ');
        // The last padding byte becomes a newline. The final clause then follows, ending at the
        // file's last byte with no newline after it.
        text.back() = '\n';
        ASSERT_TRUE(WriteFileBytes(path, text + "last(n = 1)."));
        for (const bool compactly : {false, true})
        {
            wxExprDatabase db(wxExprInteger, "n");
            // Each size is read in full and compactly with no kept names, and both must succeed.
            EXPECT_TRUE(compactly ? db.ReadCompactly(path, {}) : db.Read(path)) << size;
            ASSERT_EQ(db.GetCount(), count + 1) << size;
            // The closing clause must be found by its key n = 1, which proves the file's last
            // bytes were read.
            EXPECT_EQ(db.HashFind("last", 1), db.Item(count)) << size;
            // Element 1 of the clause is the v entry, and that entry's element 2 is its string.
            EXPECT_EQ(db.Item(count - 1)->Nth(1)->Nth(2)->StringValue(), wxString(std::string(90, 'x'))) << size;
        }
    }
}

// A clause without a name (its first element no word, or no element at all)
// reads back as the same clause: with every element, and still without a name.
TEST(ExprDatabaseTest, ClausesWithoutNameReadBackAsTheSameClause)
{
    // The first element is a number, a string, a list, or there is none.
    const char* texts[] = {"[1, 2, 3].", "[\"a\", x = 2].", "[[1], y = 5].", "[]."};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        Parsed first(text);
        ASSERT_TRUE(first.ok);
        ASSERT_EQ(first.db.GetCount(), 1u);
        const wxExpr& clause = *first.db.Item(0);
        const std::string written = first.db.WriteToString();
        Parsed back(written);
        ASSERT_TRUE(back.ok) << written;
        ASSERT_EQ(back.db.GetCount(), 1u) << written;
        const wxExpr& read = *back.db.Item(0);
        EXPECT_EQ(read.Functor(), clause.Functor()) << written;
        EXPECT_EQ(read.Number(), clause.Number()) << written;
        EXPECT_EQ(back.db.WriteToString(), written);
        // The elements are compared up to the shorter count. A difference in count is already
        // reported by the check above.
        for (size_t i = 0; i < clause.Number() && i < read.Number(); ++i)
        {
            std::string readText, clauseText;
            AX_AppendExprText(readText, *read.Nth(i));
            AX_AppendExprText(clauseText, *clause.Nth(i));
            EXPECT_EQ(readText, clauseText) << written;
        }
    }
}
