// A virtual X display of the test process's own, for tests that must not share the screen with others.
#pragma once

#include <string>
#include <sys/types.h>

// Starts an Xvfb that picks a free display number itself (so that processes
// started side by side never race for one), waits until it takes connections
// (half a minute at most) and points DISPLAY at it; stops it when destroyed
// (killed when it does not end within seconds). Screen 1280x1024 at 24 bits,
// as xvfb-run gives.
class OwnDisplay
{
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // Empty once the display runs; otherwise why it does not.
    const std::string& Error() const { return m_error; }
    // What DISPLAY is set to once the display runs, as ":7".
    const std::string& Name() const { return m_name; }
    // Stops the display's server where it stands (SIGSTOP): it still takes
    // connections and answers none, as a display that hangs; for tests.
    void Freeze();

private:
    void Stop();

    pid_t m_pid = -1;
    std::string m_name;
    std::string m_error;
};

// True when the environment asks the test for a display of its own
// (TESSARON_OWN_DISPLAY=1, set by the build on the tests that need it).
bool WantsOwnDisplay();
