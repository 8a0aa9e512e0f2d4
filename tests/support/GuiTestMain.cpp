// Test main for tests that need wx's GUI: starts the toolkit, then runs the tests.
#include "support/DisplayProbe.h"
#include "support/OwnDisplay.h"
#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

// A test executable that needs the program's own application object
// defines this; the others run on a plain wxApp.
wxApp* TessaronCreateTestApp() __attribute__((weak));

namespace
{

// How many starts meet a display that refuses them, as a busy one now and
// then does: TESSARON_TEST_REFUSED_STARTS, for the test of this main.
int RefusedStarts()
{
    const char* count = std::getenv("TESSARON_TEST_REFUSED_STARTS");
    return count ? std::atoi(count) : 0;
}

// How long the toolkit's start is held before it begins, to stand for a
// machine so busy that the start is slow: TESSARON_TEST_SLOW_START
// milliseconds, for the test of the watchdog.
std::chrono::milliseconds SlowStart()
{
    const char* text = std::getenv("TESSARON_TEST_SLOW_START");
    const long milliseconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
}

// A display under heavy load may refuse a connection now and then: try a
// few times before giving up.
bool StartToolkit(int& argc, char** argv)
{
    std::this_thread::sleep_for(SlowStart());
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    const int refused = RefusedStarts();
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        if (attempt < refused)
            unsetenv("DISPLAY");
        else if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        // The application object is made before the start, so a message of
        // the start (why a display refused) would go to a log box made on
        // demand, shown at the start's end to wait for a click: it goes to
        // stderr instead (the start takes this target down when it is done).
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxApp::SetInstance(TessaronCreateTestApp ? TessaronCreateTestApp() : new wxApp);
        started = wxEntryStart(argc, argv);
    }
    return started;
}

// How long a display may take to answer a new client: ten seconds, which a
// display under heavy load meets; TESSARON_TEST_DISPLAY_WAIT seconds, for the
// test of this main.
std::chrono::milliseconds DisplayWait()
{
    const char* text = std::getenv("TESSARON_TEST_DISPLAY_WAIT");
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 10);
}

// How many displays of its own the test stops as soon as they run, to stand
// for displays that hang: TESSARON_TEST_FROZEN_DISPLAYS, for the test of this
// main.
int FrozenDisplays()
{
    const char* count = std::getenv("TESSARON_TEST_FROZEN_DISPLAYS");
    return count ? std::atoi(count) : 0;
}

// Displays of its own a test starts, one after the other, before it gives up.
constexpr int kOwnDisplayTries = 3;

// Leaves DISPLAY naming a display that answers a new client, as the toolkit's
// start would wait for its answer for ever: the shared one when it answers and
// the test needs none of its own, else one of the test's own, started afresh
// until one answers. Empty then; otherwise why none does. Without DISPLAY (and
// no wish for a display of its own) nothing is checked: the toolkit's start
// says what is missing.
std::string UseAnsweringDisplay(std::unique_ptr<OwnDisplay>& own)
{
    const char* shared = std::getenv("DISPLAY");
    if (!WantsOwnDisplay())
    {
        const std::string silence = shared ? ProbeDisplay(shared, DisplayWait()) : std::string();
        if (silence.empty())
            return silence;
        std::fprintf(stderr, "%s; the test starts a display of its own\n", silence.c_str());
    }
    std::string why;
    for (int attempt = 0; attempt < kOwnDisplayTries; ++attempt)
    {
        own.reset();
        own = std::make_unique<OwnDisplay>();
        if (attempt < FrozenDisplays())
            own->Freeze();
        why = own->Error().empty() ? ProbeDisplay(own->Name(), DisplayWait()) : own->Error();
        if (why.empty())
            return why;
        std::fprintf(stderr, "%s\n", why.c_str());
    }
    own.reset();
    return why;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests must work without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // A step that does not end shows where it stands in the test's output.
    TestWatchdog watchdog;
    // Tests that read the screen or move the pointer run on a display of
    // their own, so that ctest can run them beside the others.
    std::unique_ptr<OwnDisplay> display;
    const std::string noDisplay = UseAnsweringDisplay(display);
    if (!noDisplay.empty())
    {
        std::fprintf(stderr, "cannot get a display that answers: %s\n", noDisplay.c_str());
        return 2;
    }
    watchdog.EnterStart("the toolkit's start");
    const bool started = StartToolkit(argc, argv);
    if (!started)
    {
        std::fprintf(stderr, "cannot start the GUI toolkit (is DISPLAY set? run under xvfb-run -a)\n");
        return 2;
    }
    // Log to stderr: a GUI log target would show queued messages in a modal
    // box that nobody answers, and the run would hang at its end. Set only
    // now, as starting the toolkit deletes whatever target was set before;
    // and no target is ever made on demand, which would be that GUI one.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::DontCreateOnDemand();
    // A failed wx assertion fails the running test instead of opening a dialog
    // that nobody will answer.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
            ADD_FAILURE() << file << ":" << line << " " << func << ": " << cond << " " << msg;
        });
    // The listeners own what they hold when the program ends: the watchdog
    // is theirs only while the tests run.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&watchdog);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&watchdog);
    watchdog.Enter("the clean-up after the tests");
    wxEntryCleanup();
    return result;
}
