// Marks a file immutable (chattr +i) for a test's scope, where the file system and the process allow it.
#pragma once

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The file at path, immutable from Set until this goes: no process, its
// owner's and root's included, may remove, rename or change it meanwhile.
class ImmutableFile
{
public:
    explicit ImmutableFile(std::string path) : m_path(std::move(path)) {}
    ~ImmutableFile() { Change(false); }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    // Whether the file is now immutable: false where the file system has no
    // such flag or the process may not set it (it needs root); errno tells.
    bool Set()
    {
        m_set = Change(true);
        return m_set;
    }

private:
    bool Change(bool immutable)
    {
        if (!immutable && !m_set)
            return true;
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool changed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (changed)
        {
            flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            changed = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        const int error = errno;
        ::close(fd);
        errno = error;
        return changed;
    }

    std::string m_path;
    bool m_set = false;
};
