// A lock file per X display, taken for as long as a test uses the display's clipboard.
#include "support/SystemClipboardLock.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

SystemClipboardLock::SystemClipboardLock()
{
    const char* display = std::getenv("DISPLAY");
    std::string path = "/tmp/tessaron-tests-clipboard";
    for (const char* c = display ? display : ""; *c; ++c)
        path += (*c == '/' ? '_' : *c);
    m_handle = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_handle >= 0)
        ::flock(m_handle, LOCK_EX);
}

SystemClipboardLock::~SystemClipboardLock()
{
    if (m_handle >= 0)
        ::close(m_handle);
}
