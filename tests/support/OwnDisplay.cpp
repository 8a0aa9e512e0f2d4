// A virtual X display of the test process's own.
#include "support/OwnDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Reads what Xvfb writes to its -displayfd once it takes connections: the
// display number and a newline. Empty when Xvfb ends first.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    char c = 0;
    for (;;)
    {
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || c == '\n')
            return got <= 0 ? std::string() : number;
        number += c;
    }
}
} // namespace

OwnDisplay::OwnDisplay()
{
    int ready[2];
    if (pipe(ready) != 0)
    {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    m_pid = fork();
    if (m_pid == 0)
    {
        close(ready[0]);
        // Its notes on missing fonts and keymaps are of no use in a test's output.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    const std::string number = m_pid > 0 ? ReadDisplayNumber(ready[0]) : std::string();
    close(ready[0]);
    if (number.empty())
    {
        m_error = m_pid > 0 ? "Xvfb did not start (is it installed?)" : std::string("fork: ") + std::strerror(errno);
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

OwnDisplay::~OwnDisplay()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
    {}
}

bool WantsOwnDisplay()
{
    const char* own = std::getenv("TESSARON_OWN_DISPLAY");
    return own && std::strcmp(own, "1") == 0;
}
