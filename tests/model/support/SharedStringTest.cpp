// Shared text values: short texts share one copy, long ones are held apart, and either behaves as a string value.
#include "model/support/SharedString.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST(SharedString, ShortTextsShareOneCopyLongOnesAreHeldApart)
{
    // The table is one per process and stops growing when full: tests that
    // read many random texts fill it when run in the same process.
    if (!AX_SharedString::Find(L"BLACK"))
        GTEST_SKIP() << "the process's table was filled by earlier tests";
    const std::wstring longText(AX_SharedString::kSharedLength + 1, L'x');
    const AX_SharedString a(L"BLACK"), b(wxString("BLACK")), empty;
    EXPECT_EQ(&a.Get(), &b.Get());
    EXPECT_EQ(&a.Get(), AX_SharedString::Find(L"BLACK"));
    EXPECT_EQ(empty.Get(), "");
    EXPECT_EQ(AX_SharedString::Find(longText), nullptr);

    const AX_SharedString first{wxString(longText)}, second{wxString(longText)};
    EXPECT_EQ(first.Get(), wxString(longText));
    EXPECT_NE(&first.Get(), &second.Get());

    // The table is one for the process: another thread finds the same copy.
    const wxString* there = nullptr;
    std::thread([&there] { there = AX_SharedString::Find(L"BLACK"); }).join();
    EXPECT_EQ(there, &a.Get());
}

TEST(SharedString, CopiesAndAssignmentsAreIndependentValues)
{
    const std::wstring longText(40, L'y');
    const std::wstring otherLong(50, L'z');
    AX_SharedString held{wxString(longText)};
    AX_SharedString copy(held);
    held = wxString(otherLong);
    EXPECT_EQ(copy.Get(), wxString(longText));
    EXPECT_EQ(held.Get(), wxString(otherLong));

    // Long to short, short to long, and a value set from its own text.
    copy = wxString("Middle1");
    EXPECT_EQ(copy.Get(), "Middle1");
    copy = held;
    EXPECT_EQ(copy.Get(), wxString(otherLong));
    EXPECT_NE(&copy.Get(), &held.Get());
    copy.Set(copy.Get());
    EXPECT_EQ(copy.Get(), wxString(otherLong));
    copy.Set(std::wstring_view(copy.Get().wx_str(), 3));
    EXPECT_EQ(copy.Get(), "zzz");
    copy = copy;
    EXPECT_EQ(copy.Get(), "zzz");
    copy = wxString();
    EXPECT_TRUE(copy.Get().empty());
}
