// Test main for tests that need wx's GUI: starts the toolkit, then runs the tests.
#include "support/OwnDisplay.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

// A test executable that needs the program's own application object
// defines this; the others run on a plain wxApp.
wxApp* TessaronCreateTestApp() __attribute__((weak));

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests must work without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Tests that read the screen or move the pointer run on a display of
    // their own, so that ctest can run them beside the others.
    std::unique_ptr<OwnDisplay> display;
    if (WantsOwnDisplay())
    {
        display = std::make_unique<OwnDisplay>();
        if (!display->Error().empty())
        {
            std::fprintf(stderr, "cannot start a display of the test's own: %s\n", display->Error().c_str());
            return 2;
        }
    }
    // A display under heavy load may refuse a connection now and then: try a
    // few times before giving up, and say why when it fails for good.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        wxApp::SetInstance(TessaronCreateTestApp ? TessaronCreateTestApp() : new wxApp);
        started = wxEntryStart(argc, argv);
    }
    if (!started)
    {
        std::fprintf(stderr, "cannot start the GUI toolkit (is DISPLAY set? run under xvfb-run -a)\n");
        return 2;
    }
    // Log to stderr: a GUI log target would show queued messages in a modal
    // box that nobody answers, and the run would hang at its end. Set only
    // now, as starting the toolkit deletes whatever target was set before.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A failed wx assertion fails the running test instead of opening a dialog
    // that nobody will answer.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
            ADD_FAILURE() << file << ":" << line << " " << func << ": " << cond << " " << msg;
        });
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
