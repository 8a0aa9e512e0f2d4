// A scope in which every write past a few hundred bytes of a file fails, as it does on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

// Nothing else may write while it lives (test output included): keep the
// scope to the one call under test.
class FileSizeLimit
{
public:
    FileSizeLimit() : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit tiny = m_old;
        tiny.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*m_signal)(int);
    rlimit m_old{};
};
