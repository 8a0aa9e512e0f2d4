// Holds the system clipboard of the test display for one test, against other test processes on the same display.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>

// Tests run in parallel processes on one X server share its clipboard: a test
// that places something there and reads it back holds this while it does, and
// so does every test that places anything. Waits for the lock when made.
class SystemClipboardLock
{
public:
    SystemClipboardLock()
    {
        const char* display = std::getenv("DISPLAY");
        std::string path = "/tmp/tessaron-tests-clipboard";
        for (const char* c = display ? display : ""; *c; ++c)
            path += (*c == '/' ? '_' : *c);
        m_handle = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_handle >= 0)
            ::flock(m_handle, LOCK_EX);
    }
    ~SystemClipboardLock()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    SystemClipboardLock(const SystemClipboardLock&) = delete;
    SystemClipboardLock& operator=(const SystemClipboardLock&) = delete;

private:
    int m_handle = -1;
};
