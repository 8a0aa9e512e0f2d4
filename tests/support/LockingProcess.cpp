// A child process that holds a flock on a file until the object is destroyed.
#include "support/LockingProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

LockingProcess::LockingProcess(const std::string& path, int operation)
{
    int ready[2];
    if (::pipe(ready) != 0)
    {
        ADD_FAILURE() << "pipe() failed";
        return;
    }
    m_pid = ::fork();
    if (m_pid < 0)
    {
        ADD_FAILURE() << "fork() failed";
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    if (m_pid == 0)
    {
        const int fd = ::open(path.c_str(), O_RDONLY);
        const char c = fd >= 0 && ::flock(fd, operation) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 'n';
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
}

LockingProcess::~LockingProcess()
{
    if (m_pid <= 0)
        return; // no child: the constructor reported why
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}
