// Test main for tests that need wx's GUI: starts the toolkit, then runs the tests.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests must work without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    // A failed wx assertion fails the running test instead of opening a dialog
    // that nobody will answer.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
        ADD_FAILURE() << file << ":" << line << " " << func << ": " << cond << " " << msg;
    });
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
