// Runs a step in a child process whose address space is limited, so that a test bounds what the step allocates.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>

// Runs fn in a child process under a limit of its address space of extra
// bytes above what the process has; whether it ended normally with 0 (fn
// throws, or ends the child with another code, to fail). The child never
// returns into the test program's own run.
inline bool RunsWithinMemory(size_t extra, const std::function<void()>& fn)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        size_t kilobytes = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0)
                kilobytes = std::stoul(line.substr(7));
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit memory{kilobytes * 1024 + extra, kilobytes * 1024 + extra};
        ::setrlimit(RLIMIT_AS, &memory);
        try
        {
            fn();
        }
        catch (...)
        {
            ::_exit(6);
        }
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
