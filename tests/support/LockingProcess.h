// A child process that holds a flock on a file until the object is destroyed.
#pragma once

#include <string>
#include <sys/types.h>

class LockingProcess
{
public:
    // Opens path in the child and takes operation (LOCK_SH or LOCK_EX) on it;
    // returns once the lock is held. Failures (also of pipe or fork) show as
    // test failures.
    LockingProcess(const std::string& path, int operation);
    ~LockingProcess();
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;

private:
    pid_t m_pid = -1;
};
