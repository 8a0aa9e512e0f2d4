// Holds the system clipboard of the test display for one test, against other test processes on the same display.
#pragma once

// Tests run in parallel processes on one X server share its clipboard: a test
// that places something there and reads it back holds this while it does, and
// so does every test that places anything. Waits for the lock when made.
class SystemClipboardLock
{
public:
    SystemClipboardLock();
    ~SystemClipboardLock();
    SystemClipboardLock(const SystemClipboardLock&) = delete;
    SystemClipboardLock& operator=(const SystemClipboardLock&) = delete;

private:
    int m_handle = -1;
};
