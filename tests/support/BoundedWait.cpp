// Waits of the test support that give up at a deadline, so that a stuck peer cannot hold a test run.
#include "support/BoundedWait.h"

#include <poll.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <thread>

bool WaitForDescriptor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    pollfd ready{fd, events, 0};
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int got = poll(&ready, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (got > 0)
            return true;
        if (got == 0 || errno != EINTR)
            return false;
    }
}

bool WaitForChild(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;)
    {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        // Not a child of ours (any more): nothing to wait for.
        if (ended == pid || (ended < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {}
    return false;
}
