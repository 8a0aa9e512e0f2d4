// What the parsers share: the look-ahead budget that keeps every parser linear
// in its text, and the declarator lists of C and C++.
#include "ParseHelpers.h"

#include "reverse/SourceParser.h"
#include "reverse/c/LegacyCParse.h"
#include "reverse/c/LegacyCScan.h"
#include "reverse/cpp/CppParse.h"
#include "reverse/cpp/CppScan.h"

#include "model/scan/LexScan.h"

#include <gtest/gtest.h>

namespace
{
// A parser that does nothing but look ahead from the start, again and again.
class LookAheadOnly : public AX_SourceParser
{
public:
    using AX_SourceParser::AX_SourceParser;
    // Returns the number of look-ahead rounds until the budget ran out.
    int LookAheadUntilSpent()
    {
        Next();
        int rounds = 0;
        while (!BudgetSpent() && rounds < 1000000)
        {
            ++rounds;
            for (std::string token = After(); !IsEnd(token); token = Peek())
            {}
        }
        return rounds;
    }

protected:
    bool ParseMember(AN_Class&) override { return true; }
    bool ParseArgument(AN_Method&, int) override { return true; }
};
} // namespace

TEST(SourceParser, LookAheadIsBudgeted)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "word ";
    AX_LexScan scanner;
    scanner.SetText(text);
    LookAheadOnly parser(&scanner);
    // Each round reads 20000 tokens; the budget allows a few rounds, not a million.
    const int rounds = parser.LookAheadUntilSpent();
    EXPECT_GT(rounds, 1);
    EXPECT_LT(rounds, 100);
}

// Each declarator of a list takes the type before the first one and its own
// "*", "&" and "[]"; the lines are cut from the installed wx 3.2 headers.
TEST(SourceParser, FurtherDeclaratorsTakeTheSharedType)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        // wx/html/htmlcell.h
        {"class wxHtmlSelection\n{\nprivate:\n    const wxHtmlCell *m_fromCell, *m_toCell;\n};\n",
         "class wxHtmlSelection [public]\n  a -m_fromCell : const wxHtmlCell*\n"
         "  a -m_toCell : const wxHtmlCell*\n"},
        {"class P { int *m_p, m_n, *m_q, **m_pp, &m_r, m_a[2]; };",
         "class P [public]\n  a -m_p : int*\n  a -m_n : int\n  a -m_q : int*\n  a -m_pp : int**\n"
         "  a -m_r : int&\n  a -m_a[2] : int\n"},
        {"class T { std::map<int, char*> *m_map, m_copy; wxChar * const m_name, m_c; };",
         "class T [public]\n  a -m_map : std::map<int,char*>*\n  a -m_copy : std::map<int,char*>\n"
         "  a -m_name : wxChar*const\n  a -m_c : wxChar\n"},
    });
    ExpectClasses<AX_LegacyCScan, AX_LegacyCParse>({
        {"int *m_p, m_n, *m_q;", "class LGlobal [public]\n  a +m_p : int*\n  a +m_n : int\n  a +m_q : int*\n"},
        {"struct s { const char *name, *value; char **argv, c; };",
         "class LGlobal [public]\nclass s [public]\n  a +name : const char*\n  a +value : const char*\n"
         "  a +argv : char**\n  a +c : char\n"},
    });
}
