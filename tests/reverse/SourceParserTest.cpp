// The look-ahead budget that keeps every parser linear in its text.
#include "reverse/SourceParser.h"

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
