// A virtual X display of the test process's own.
#include "support/OwnDisplay.h"

#include "support/BoundedWait.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Xvfb takes connections within a second on an idle machine; a loaded one may
// take many, one that never does must not hold the test.
constexpr std::chrono::seconds kStartLimit(30);
// Xvfb ends within moments of being asked; one that does not is killed.
constexpr std::chrono::seconds kStopLimit(5);

// Reads what Xvfb writes to its -displayfd once it takes connections: the
// display number and a newline. Empty when Xvfb ends first or deadline passes.
std::string ReadDisplayNumber(int fd, std::chrono::steady_clock::time_point deadline)
{
    std::string number;
    char c = 0;
    while (WaitForDescriptor(fd, POLLIN, deadline))
    {
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (c == '\n')
            return number;
        number += c;
    }
    return std::string();
}

// Why Xvfb, started as pid, gave no display number.
std::string WhyNoDisplay(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
        return "Xvfb ended before it took connections (is it installed?)";
    return "Xvfb took no connections within " + std::to_string(kStartLimit.count()) + " s";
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
    // Made before the fork: the child of a process with threads may only
    // call what is safe in a signal handler until it runs Xvfb.
    const std::string fd = std::to_string(ready[1]);
    const pid_t test = getpid();
    m_pid = fork();
    if (m_pid < 0)
    {
        m_error = std::string("fork: ") + std::strerror(errno);
        close(ready[0]);
        close(ready[1]);
        return;
    }
    if (m_pid == 0)
    {
        // A test that dies (a crash, a kill at its timeout) takes its display
        // along instead of leaving it to load the machine.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test)
            _exit(1);
        close(ready[0]);
        // Its notes on missing fonts and keymaps are of no use in a test's output.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    const std::string number = ReadDisplayNumber(ready[0], std::chrono::steady_clock::now() + kStartLimit);
    close(ready[0]);
    if (number.empty())
    {
        m_error = WhyNoDisplay(m_pid);
        Stop();
        return;
    }
    m_name = ":" + number;
    setenv("DISPLAY", m_name.c_str(), 1);
}

OwnDisplay::~OwnDisplay()
{
    Stop();
}

void OwnDisplay::Freeze()
{
    if (m_pid > 0)
        kill(m_pid, SIGSTOP);
}

void OwnDisplay::Stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // A stopped server ends only once it runs again.
    kill(m_pid, SIGCONT);
    WaitForChild(m_pid, kStopLimit);
    m_pid = -1;
}

bool WantsOwnDisplay()
{
    const char* own = std::getenv("TESSARON_OWN_DISPLAY");
    return own && std::strcmp(own, "1") == 0;
}
