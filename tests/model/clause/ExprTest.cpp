// Expressions: attribute entries, typed getters with their conversions, the name index of long clauses.
#include "model/clause/Expr.h"
#include "model/clause/ExprWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Builds a clause with functor "shape" and one entry per value kind: an integer, a negative real,
// a real far beyond int range, a long above INT_MAX, a word, a string, an empty list and a real
// zero. The getter tests below rely on these exact names.
std::unique_ptr<wxExpr> SampleClause()
{
    auto clause = std::make_unique<wxExpr>(wxString("shape"));
    clause->AddAttributeValue("i", 7);
    clause->AddAttributeValue("r", -2.9);
    clause->AddAttributeValue("big", 1e20);
    clause->AddAttributeValue("long", 3000000000L);
    clause->AddAttributeValueWord("w", "word");
    clause->AddAttributeValueString("s", "text");
    clause->AddAttributeValue("l", std::make_unique<wxExpr>(wxExprList, wxString()));
    clause->AddAttributeValue("zero", 0.0);
    return clause;
}

TEST(ExprTest, GettersConvertOrLeaveTheTargetAlone)
{
    const auto clause = SampleClause();
    int i = -1;
    EXPECT_TRUE(clause->GetAttributeValue("i", i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(clause->GetAttributeValue("r", i));
    EXPECT_EQ(i, -2); // truncated toward zero
    // Each refused name is a number out of int range, a non-number kind, or an absent name.
    // Resetting the target to 99 before every call shows that a failed call writes nothing.
    for (const char* refused : {"big", "long", "w", "s", "l", "missing"})
    {
        i = 99;
        EXPECT_FALSE(clause->GetAttributeValue(refused, i)) << refused;
        EXPECT_EQ(i, 99) << refused;
    }

    long l = -1;
    EXPECT_TRUE(clause->GetAttributeValue("long", l));
    EXPECT_EQ(l, 3000000000L);
    // 1e20 is also beyond long range, so the long getter refuses it.
    EXPECT_FALSE(clause->GetAttributeValue("big", l));

    double d = -1;
    EXPECT_TRUE(clause->GetAttributeValue("i", d));
    EXPECT_EQ(d, 7.0);
    // The failed call leaves the 7.0 read from "i" in place.
    EXPECT_FALSE(clause->GetAttributeValue("s", d));
    EXPECT_EQ(d, 7.0);

    bool flag = true;
    // A real reads as a flag by comparison with zero, so 0.0 gives false.
    EXPECT_TRUE(clause->GetAttributeValue("zero", flag));
    EXPECT_FALSE(flag);

    wxString text = "kept";
    EXPECT_TRUE(clause->GetAttributeValue("w", text));
    EXPECT_EQ(text, "word");
    EXPECT_TRUE(clause->GetAttributeValue("s", text));
    EXPECT_EQ(text, "text");
    // Numbers are not turned into text, so the text from "s" survives.
    EXPECT_FALSE(clause->GetAttributeValue("i", text));
    EXPECT_EQ(text, "text");

    const wxExpr* value = nullptr;
    EXPECT_TRUE(clause->GetAttributeValue("l", value));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Type(), wxExprList);

    // AssignAttributeValue fills the pointer only for text entries. For the integer it returns
    // false and the pointer stays null.
    std::unique_ptr<wxString> copy;
    EXPECT_FALSE(clause->AssignAttributeValue("i", copy));
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(clause->AssignAttributeValue("s", copy));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, "text");
}

// Short clauses are scanned, long ones indexed: both must give the first
// entry of a repeated name and see entries appended after a lookup.
TEST(ExprTest, FirstEntryOfARepeatedNameWinsAtAnyLength)
{
    // With filler 0 the clause stays short. With filler 40, entries region0 to region39 come
    // first, so every lookup below runs on the long-clause path with the same expectations.
    for (int filler : {0, 40})
    {
        SCOPED_TRACE(filler);
        wxExpr clause(wxString("branch"));
        for (int k = 0; k < filler; ++k)
            clause.AddAttributeValue(wxString::Format("region%d", k), k);
        clause.AddAttributeValue("x", 1);
        // A second entry with the same name does not replace the first, so reading "x" gives 1 on
        // both paths.
        clause.AddAttributeValue("x", 2);
        long x = 0;
        EXPECT_TRUE(clause.GetAttributeValue("x", x));
        EXPECT_EQ(x, 1);
        EXPECT_EQ(clause.AttributeValue("y"), nullptr);
        // "y" was looked up and missed just before this append, so the lookup that follows fails
        // if the name index keeps stale state.
        clause.AddAttributeValue("y", 3);
        ASSERT_NE(clause.AttributeValue("y"), nullptr);
        EXPECT_EQ(clause.AttributeValue("y")->IntegerValue(), 3);
        // Names are matched by case, so "X" does not find "x".
        EXPECT_EQ(clause.AttributeValue("X"), nullptr);
        if (filler > 0)
        {
            EXPECT_EQ(clause.AttributeValue("region39")->IntegerValue(), 39);
        }
    }
}

// Narrow, wide, numbered and over-long names all name the same entries.
TEST(ExprTest, NamesOfEveryFormFindTheSameEntry)
{
    const std::string longName(100, 'k');
    wxExpr clause(wxString("shape"));
    clause.AddAttributeValue(AX_ExprName("region", -12), 1);
    clause.AddAttributeValue(longName.c_str(), 2);
    clause.AddAttributeValue(wxString(L"gr\u00FC\u00DFe"), 3);
    EXPECT_EQ(clause.Nth(1)->Nth(1)->Text(), "region-12");
    EXPECT_EQ(clause.AttributeValue("region-12")->IntegerValue(), 1);
    EXPECT_EQ(clause.AttributeValue(L"region-12")->IntegerValue(), 1);
    EXPECT_EQ(clause.AttributeValue(wxString(longName))->IntegerValue(), 2);
    // The long name with 7 appended was never stored, so the numbered form finds nothing even
    // though its prefix does.
    EXPECT_EQ(clause.AttributeValue(AX_ExprName(longName.c_str(), 7)), nullptr);
    EXPECT_EQ(clause.AttributeValue(L"gr\u00FC\u00DFe")->IntegerValue(), 3);
    // "region" is only a prefix of the stored name, so it does not match.
    EXPECT_EQ(clause.AttributeValue("region"), nullptr);
    // Numbered names spell the number in decimal over the whole range.
    for (const long number : {0L, 7L, 10L, 4096L, -1L, LONG_MAX, LONG_MIN})
    {
        const std::wstring expected = L"text" + std::to_wstring(number);
        // LONG_MIN and LONG_MAX test both ends of the range. std::to_wstring gives the expected
        // decimal spelling for the short base name and for the 100-character one.
        EXPECT_EQ(AX_ExprName("text", number).View(), expected);
        EXPECT_EQ(AX_ExprName(longName.c_str(), number).View(),
                  std::wstring(longName.begin(), longName.end()) + std::to_wstring(number));
    }
}

// Texts short and long, on several threads and past the point where short
// texts stop being shared, all keep their own value through copies.
TEST(ExprTest, TextsKeepTheirValueWhetherSharedOrNot)
{
    // The lambda builds words "w<k>" for k from first to first+count-1, copies each one, and
    // returns false at the first word whose text or kind differs.
    auto check = [](int first, int count) {
        for (int k = first; k < first + count; ++k)
        {
            const wxString text = wxString::Format("w%d", k);
            const wxExpr word(wxExprWord, text);
            const auto copy = word.Copy();
            if (word.Text() != text || copy->Text() != text || copy->Type() != wxExprWord)
                return false;
        }
        return true;
    };
    bool otherThread = false;
    // The two ranges, 0..19999 and 10000..29999, overlap on 10000..19999, so both threads make the
    // same texts at the same time. otherThread is read only after join.
    std::thread worker([&] { otherThread = check(0, 20000); });
    const bool thisThread = check(10000, 20000);
    worker.join();
    EXPECT_TRUE(otherThread);
    EXPECT_TRUE(thisThread);
    const wxString longText(L'x', 300);
    // A 300-character text is built from a pointer and a length rather than from a wxString.
    EXPECT_EQ(wxExpr(wxExprString, longText.wx_str(), longText.length()).Text(), longText);
    // The embedded null is kept, giving length 3, so the text is not cut at the first null.
    EXPECT_EQ(wxExpr(wxExprString, L"a\0b", 3).Text().length(), 3u);
    EXPECT_TRUE(wxExpr(wxExprString).Text().empty());
}

TEST(ExprTest, OnlyWordEntriesOfListsAreAttributes)
{
    wxExpr clause(wxString("f"));
    // The entry list starts with the string "=" instead of a word. It therefore does not count as
    // an attribute, and "a" is not found.
    auto stringEquals = std::make_unique<wxExpr>(wxExprList, wxString());
    stringEquals->Append(std::make_unique<wxExpr>(wxExprString, "="));
    stringEquals->Append(std::make_unique<wxExpr>(wxExprWord, "a"));
    stringEquals->Append(std::make_unique<wxExpr>(1L));
    clause.Append(std::move(stringEquals));
    EXPECT_EQ(clause.AttributeValue("a"), nullptr);

    // A number expression ignores added entries and appended elements: it reports 0 elements and
    // no entry.
    wxExpr number(5L);
    number.AddAttributeValue("a", 1);
    number.Append(std::make_unique<wxExpr>(1L));
    EXPECT_EQ(number.Number(), 0u);
    EXPECT_EQ(number.AttributeValue("a"), nullptr);
    EXPECT_EQ(number.Nth(0), nullptr);
    // The clause holds only its functor at 0 and the appended list at 1, so index 2 is past the
    // end.
    EXPECT_EQ(clause.Nth(2), nullptr);

    wxExpr list(wxExprList, wxString());
    list.Append(std::make_unique<wxExpr>(2L));
    EXPECT_EQ(list.Functor(), "");
    // Only a word as the first element is a functor.
    wxExpr stringFirst(wxExprList, wxString());
    stringFirst.Append(std::make_unique<wxExpr>(wxExprString, wxString("shape")));
    EXPECT_FALSE(stringFirst.HasFunctor("shape"));
    EXPECT_FALSE(list.HasFunctor(""));
    EXPECT_FALSE(number.HasFunctor(""));
    EXPECT_FALSE(wxExpr(wxExprList, wxString()).HasFunctor(""));
    EXPECT_TRUE(wxExpr(wxString("shape")).HasFunctor(L"shape"));
    EXPECT_FALSE(wxExpr(wxString("shape")).HasFunctor("shap"));
    EXPECT_FALSE(wxExpr(wxString("shape")).HasFunctor("shapes"));
    EXPECT_EQ(wxExpr(2.5).IntegerValue(), 2);
    // 2.5 truncates to 2, while a real far outside the integer range gives 0.
    EXPECT_EQ(wxExpr(-1e300).IntegerValue(), 0);
}

TEST(ExprTest, CopyIsDeep)
{
    auto clause = SampleClause();
    int data = 0;
    clause->SetClientData(&data);
    const auto copy = clause->Copy();
    // The entry added after copying must not appear in the copy, and the copy's "s" is a different
    // object from the original's.
    clause->AddAttributeValue("added", 1);
    EXPECT_EQ(copy->AttributeValue("added"), nullptr);
    EXPECT_EQ(copy->Functor(), "shape");
    EXPECT_EQ(copy->AttributeValue("s")->Text(), "text");
    EXPECT_NE(copy->AttributeValue("s"), clause->AttributeValue("s"));
    // Client data is not carried into the copy.
    EXPECT_EQ(copy->GetClientData(), nullptr);
}

// A thread's pooled memory goes back only when every expression of the
// thread is free; expressions kept across the call stay whole, and those made
// after it work.
TEST(ExprTest, PooledMemoryGoesBackOnlyWhenAllIsFree)
{
    const auto whole = [](const wxExpr& clause) {
        long i = 0;
        wxString s;
        return clause.GetAttributeValue("i", i) && i == 7 && clause.GetAttributeValue("s", s) && s == "text";
    };
    // The test runs on its own thread, so only expressions made here count as that thread's
    // expressions.
    std::thread([&] {
        {
            // All 5000 clauses are destroyed when this block ends, so every expression of the
            // thread is free before the first call.
            std::vector<std::unique_ptr<wxExpr>> many;
            for (int i = 0; i < 5000; i++)
                many.push_back(SampleClause());
        }
        AX_GiveBackExprMemory();
        auto kept = SampleClause();
        AX_GiveBackExprMemory();
        std::vector<std::unique_ptr<wxExpr>> more;
        for (int i = 0; i < 5000; i++)
            more.push_back(SampleClause());
        EXPECT_TRUE(whole(*kept));
        EXPECT_TRUE(whole(*more.back()));
        // Everything is released before the third call, and a clause made after it must still
        // work.
        kept.reset();
        more.clear();
        AX_GiveBackExprMemory();
        EXPECT_TRUE(whole(*SampleClause()));
    }).join();
}

// A clause for writing holds no entries, yet writes every entry and list the
// same bytes as the clause built in full: each case fills both alike.
struct WrittenCase
{
    // Shown after a failed expectation to identify the case.
    const char* name;
    // Applied once to an ordinary clause and once to a clause for writing.
    std::function<void(wxExpr& clause)> fill;
};

const WrittenCase kWrittenCases[] = {
    {"nothing", [](wxExpr&) {}},
    {"numbers",
     [](wxExpr& c) {
         c.AddAttributeValue("i", 7);
         // One below INT_MIN, so it needs a long.
         c.AddAttributeValue("negative", -2147483649L);
         c.AddAttributeValue("r", -120.5);
         c.AddAttributeValue("whole", 3.0);
         c.AddAttributeValue("small", 1.0 / 3.0);
         c.AddAttributeValue("huge", 1e20);
         c.AddAttributeValue("nan", std::nan(""));
     }},
    {"texts",
     [](wxExpr& c) {
         // Double quotes and a backslash, both of which must be escaped when written.
         c.AddAttributeValueString("s", "say \"hi\" C:\\x");
         c.AddAttributeValueString("lines", "one\ntwo");
         c.AddAttributeValueString("empty", "");
         c.AddAttributeValueString("wide", wxString::FromUTF8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
         c.AddAttributeValueWord("plain", "word_1");
         // Words that may need quoting: empty, capitalised, single letter, leading digit,
         // containing a space. All share the repeated name "w".
         for (const char* word : {"", "Capital", "e", "9lives", "two words"})
             c.AddAttributeValueWord("w", word);
     }},
    {"quoted names",
     [](wxExpr& c) {
         c.AddAttributeValue("Name", 1);
         c.AddAttributeValue(AX_ExprName("region", 12), 2);
         c.AddAttributeValueString("a b", "x");
     }},
    {"lists",
     [](wxExpr& c) {
         c.AddAttributeValue("empty", c.NewList());
         auto list = c.NewList();
         list->AppendInteger(-1);
         list->AppendReal(0.25);
         list->AppendText(wxExprString, "t\"");
         list->AppendText(wxExprWord, "Word");
         auto inner = list->NewList();
         inner->AppendReal(1.5);
         inner->Append(inner->NewList());
         list->Append(std::move(inner));
         list->AddAttributeValue("entry", 3);
         // The null element leaves no trace in the pinned text below.
         list->Append(nullptr);
         c.AddAttributeValue("list", std::move(list));
     }},
    {"built expressions",
     [](wxExpr& c) {
         // Lists made with make_unique rather than NewList must still be written alike when added
         // to a clause for writing.
         auto built = std::make_unique<wxExpr>(wxExprList);
         built->Append(std::make_unique<wxExpr>(2L));
         built->Append(std::make_unique<wxExpr>(wxExprString, "b"));
         c.AddAttributeValue("built", std::move(built));
         c.Append(std::make_unique<wxExpr>(5L));
         c.AddAttributeValue("after", 6);
         // An entry with a null value.
         c.AddAttributeValue("null", std::unique_ptr<wxExpr>());
     }},
    {"elements of the clause",
     [](wxExpr& c) {
         // Plain elements of the clause rather than named entries.
         c.AppendInteger(1);
         c.AppendReal(2.5);
         c.AppendText(wxExprString, "three");
     }},
};

std::string ClauseText(const wxExpr& clause)
{
    std::string text;
    // The text is appended to an empty string, so this returns just this clause's written form.
    AX_AppendClauseText(text, clause);
    return text;
}

TEST(ExprTest, AClauseForWritingWritesWhatTheBuiltClauseWrites)
{
    // Each case fills both clauses the same way. Only the second may report IsForWriting, and both
    // must yield identical text.
    for (const WrittenCase& c : kWrittenCases)
    {
        wxExpr built(wxString("shape"));
        c.fill(built);
        const auto written = wxExpr::ClauseForWriting("shape");
        c.fill(*written);
        EXPECT_FALSE(built.IsForWriting());
        EXPECT_TRUE(written->IsForWriting()) << c.name;
        EXPECT_EQ(ClauseText(*written), ClauseText(built)) << c.name;
    }
    // Pinned, so that both cannot go wrong alike.
    const auto written = wxExpr::ClauseForWriting("shape");
    // Index 4 is the "lists" case. The expected text shows ",\r\n  " between top-level entries,
    // escaped double quotes in strings, the capitalised word in single quotes, the in-list entry
    // as "entry = 3", and ".\r\n\r\n" ending the clause.
    kWrittenCases[4].fill(*written);
    EXPECT_EQ(ClauseText(*written),
              "shape(empty = [],\r\n  list = [-1, 0.25, \"t\\\"\", 'Word', [1.5, []], entry = 3]).\r\n\r\n");
}

TEST(ExprTest, AClauseForWritingKeepsOnlyItsFunctor)
{
    const auto written = wxExpr::ClauseForWriting("line");
    written->AddAttributeValue("id", 4);
    written->AddAttributeValue("controls", written->NewList());
    EXPECT_TRUE(written->HasFunctor("line"));
    // Only the functor is kept as an element, so the count is 1 and "id" cannot be found. The
    // entries exist only as the text that WrittenText returns.
    EXPECT_EQ(written->Number(), 1u);
    EXPECT_EQ(written->AttributeValue("id"), nullptr);
    EXPECT_EQ(written->WrittenText(), "id = 4,\r\n  controls = []");
    // Lists made for an ordinary clause are ordinary lists.
    wxExpr built(wxString("line"));
    EXPECT_FALSE(built.NewList()->IsForWriting());
    // An ordinary clause keeps its entries as elements, so its WrittenText stays empty.
    EXPECT_TRUE(built.WrittenText().empty());
}

} // namespace
