// A class's template parameter field: read, written back and read again, it means the same parameter.
#include "model/members/TemplateParam.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

AX_TemplateParam ReadParameter(const wxString& text)
{
    AX_TemplateParam parameter;
    EXPECT_TRUE(AX_ParseTemplateParam(parameter, text)) << text;
    return parameter;
}

// Whether text, read, written and read again, gives the same parameter and
// the same written text.
::testing::AssertionResult ReadsBackAsWritten(const wxString& text)
{
    const AX_TemplateParam first = ReadParameter(text);
    const wxString written = AX_TemplateParamText(first);
    const AX_TemplateParam again = ReadParameter(written);
    if (again.name == first.name && again.type == first.type && again.defaultValue == first.defaultValue &&
        AX_TemplateParamText(again) == written)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" reads name \"" << first.name << "\" type \""
                                         << first.type << "\" default \"" << first.defaultValue << "\", is written \""
                                         << written << "\" and reads again name \"" << again.name << "\" type \""
                                         << again.type << "\" default \"" << again.defaultValue << "\"";
}

// Random texts of 1 to 14 characters of the alphabet, each of which reads
// back as written.
void ExpectRandomTextsReadBack(unsigned seed, const std::string& alphabet)
{
    std::mt19937 random(seed);
    for (int round = 0; round < 5000; ++round)
    {
        std::string text;
        for (int i = std::uniform_int_distribution<int>(1, 14)(random); i > 0; --i)
            text += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        if (!wxString(text).Trim(true).Trim(false).empty())
        {
            EXPECT_TRUE(ReadsBackAsWritten(text));
        }
    }
}

} // namespace

// Texts typed in the parameters field and those Import code writes: each
// reads as its parts, is written in the one form and reads again the same.
TEST(TemplateParam, ReadsBackAsWritten)
{
    const struct
    {
        const char* text;
        const char* name;
        const char* type;
        const char* defaultValue;
        const char* written;
    } rows[] = {
        // A ";" ends the text, also within a default; not in quotes or braces.
        {"N : int = 4; note", "N", "int", "4", "N : int = 4"},
        {"N:int;x", "N", "int", "", "N : int"},
        {"A;B = 1", "A", "", "", "A"},
        {"; note", "T", "", "", "T"},
        {"C : char = ';'", "C", "char", "';'", "C : char = ';'"},
        {"S : const char* = \"a;b\"; note", "S", "const char*", "\"a;b\"", "S : const char* = \"a;b\""},
        {"F = decltype([] { return 1; }); note", "F", "", "decltype([] { return 1; })",
         "F = decltype([] { return 1; })"},
        // A ";" in a comment ends nothing. A closed comment stays in its part,
        // as a template head can hold it; a "//" comment, or a "/*" never
        // closed, runs to the end and is cut as a note (in a head it would
        // hide the ">").
        {"N : int = 4 /* max; see doc */", "N", "int", "4 /* max; see doc */", "N : int = 4 /* max; see doc */"},
        {"N : int = 4 /* max; see doc */; note", "N", "int", "4 /* max; see doc */", "N : int = 4 /* max; see doc */"},
        {"N : int = 4 /*/ ; */", "N", "int", "4 /*/ ; */", "N : int = 4 /*/ ; */"},
        {"N : int /* = 5; or 6 */ = 4", "N", "int /* = 5; or 6 */", "4", "N : int /* = 5; or 6 */ = 4"},
        {"N : int = 4 // max; see doc", "N", "int", "4", "N : int = 4"},
        {"N : int // = 5", "N", "int", "", "N : int"},
        {"N : int = 4 /* max; see doc", "N", "int", "4", "N : int = 4"},
        {"N : int = 8 / 2; note", "N", "int", "8 / 2", "N : int = 8 / 2"},
        {"S : const char* = \"/*\"; note", "S", "const char*", "\"/*\"", "S : const char* = \"/*\""},
        {"C : char = '/'; note", "C", "char", "'/'", "C : char = '/'"},
        // A "'" within a number separates digits and opens no literal; the
        // "8" of a "u8" prefix is no part of a number.
        {"N : long = 1'000; note", "N", "long", "1'000", "N : long = 1'000"},
        {"N : long = 1'000'000; note", "N", "long", "1'000'000", "N : long = 1'000'000"},
        {"N : long = 0xFF'FF; note", "N", "long", "0xFF'FF", "N : long = 0xFF'FF"},
        {"N : long = -1'0 * .5'0'1; note", "N", "long", "-1'0 * .5'0'1", "N : long = -1'0 * .5'0'1"},
        {"B : std::bitset<1'024> = {}; note", "B", "std::bitset<1'024>", "{}", "B : std::bitset<1'024> = {}"},
        {"C : char = u8'a'; note", "C", "char", "u8'a'", "C : char = u8'a'"},
        {"C : char = u8';'; note", "C", "char", "u8';'", "C : char = u8';'"},
        {"C : char = '\\''; note", "C", "char", "'\\''", "C : char = '\\''"},
        {"I : int = f(1,';'); note", "I", "int", "f(1,';')", "I : int = f(1,';')"},
        // ":=" is "=", and a ":" at the end of the type no part of it.
        {"T : int:=4", "T", "int", "4", "T : int = 4"},
        {"T : int: = 4", "T", "int", "4", "T : int = 4"},
        {"T : int :", "T", "int", "", "T : int"},
        {"T : int: : = 4", "T", "int", "4", "T : int = 4"},
        {"T := void", "T", "", "void", "T = void"},
        {"T : a::", "T", "a::", "", "T : a::"},
        {"T : a:::= 1", "T", "a::", "1", "T : a:: = 1"},
        // Spacing of ":" and "=", and empty parts.
        {"N:int=4", "N", "int", "4", "N : int = 4"},
        {"  N  :  int  =  4  ", "N", "int", "4", "N : int = 4"},
        {"N : = 4", "N", "", "4", "N = 4"},
        {"N :", "N", "", "", "N"},
        {": int", "T", "int", "", "T : int"},
        {"= 4", "T", "", "4", "T = 4"},
        {"N =", "N", "", "", "N"},
        {"N = = 4", "N", "", "= 4", "N = = 4"},
        {"B : bool = (1 > 2) == true", "B", "bool", "(1 > 2) == true", "B : bool = (1 > 2) == true"},
        {"K : ::std::size_t = 0", "K", "::std::size_t", "0", "K : ::std::size_t = 0"},
        // Type arguments with commas, packs and templates.
        {"M = std::map<int,long>", "M", "", "std::map<int,long>", "M = std::map<int,long>"},
        {"M : class = std::map<int, std::pair<int, long>>", "M", "class", "std::map<int, std::pair<int, long>>",
         "M : class = std::map<int, std::pair<int, long>>"},
        {"F : std::enable_if_t<N == 1, int> = 0", "F", "std::enable_if_t<N == 1, int>", "0",
         "F : std::enable_if_t<N == 1, int> = 0"},
        {"Ts : class...", "Ts", "class...", "", "Ts : class..."},
        {"Ns : int...", "Ns", "int...", "", "Ns : int..."},
        {"H : template <class, class> class", "H", "template <class, class> class", "",
         "H : template <class, class> class"},
        {"H : template <class, class> class = std::map", "H", "template <class, class> class", "std::map",
         "H : template <class, class> class = std::map"},
        // Texts of older imports keep their meaning.
        {"int N = 10", "int N", "", "10", "int N = 10"},
        {"Tag = void", "Tag", "", "void", "Tag = void"},
    };
    for (const auto& row : rows)
    {
        const AX_TemplateParam parameter = ReadParameter(row.text);
        EXPECT_EQ(parameter.name.utf8_string(), row.name) << row.text;
        EXPECT_EQ(parameter.type.utf8_string(), row.type) << row.text;
        EXPECT_EQ(parameter.defaultValue.utf8_string(), row.defaultValue) << row.text;
        EXPECT_EQ(AX_TemplateParamText(parameter).utf8_string(), row.written) << row.text;
        EXPECT_TRUE(ReadsBackAsWritten(row.text));
    }
}

// Odd texts made of the characters the parser acts on read back as written.
TEST(TemplateParam, RandomTextsReadBackAsWritten)
{
    ExpectRandomTextsReadBack(74, "Tn1 :;=<>()[]{},.'\"!?-");
}

// So do odd texts with comments among them.
TEST(TemplateParam, RandomCommentedTextsReadBackAsWritten)
{
    ExpectRandomTextsReadBack(75, "Tn1 :;=<>(){},'\"/*");
}

// And odd texts with numbers and character literals.
TEST(TemplateParam, RandomNumberTextsReadBackAsWritten)
{
    ExpectRandomTextsReadBack(76, "u8aF0x. :;=<>(){},'\\");
}

// A field is split and each part read as code generation does: a comma in
// a comment or a literal splits nothing, one after a number does.
TEST(TemplateParam, FieldReadsAsItsParameters)
{
    const struct
    {
        const char* text;
        std::vector<const char*> written;
    } rows[] = {
        {"N : int = 4; a note, M", {"N : int = 4", "M"}},
        {"N : int = 4 /* max, see doc */, M", {"N : int = 4 /* max, see doc */", "M"}},
        {"N : int = 4 // max, see doc\nM", {"N : int = 4", "M"}},
        {"N : long = 1'000, M", {"N : long = 1'000", "M"}},
        {"C : char = u8'a', M", {"C : char = u8'a'", "M"}},
        {"C : char = ',', M", {"C : char = ','", "M"}},
    };
    for (const auto& row : rows)
    {
        std::vector<std::string> written;
        for (const wxString& part : AX_SplitTemplateParams(row.text))
            written.push_back(AX_TemplateParamText(ReadParameter(part)).utf8_string());
        EXPECT_EQ(written, std::vector<std::string>(row.written.begin(), row.written.end())) << row.text;
    }
}
