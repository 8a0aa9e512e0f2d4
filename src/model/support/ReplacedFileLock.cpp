// AX_ReplacedFileLock: the lock of a file that saves replace, held on a lock file beside it.
#include "model/support/ReplacedFileLock.h"

#include "model/support/AtomicFile.h"
#include "model/support/FileHelpers.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{

// The canonical form of an existing folder; the folder as given otherwise.
std::string CanonicalFolder(const std::string& folder)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : folder;
}

} // namespace

AX_ReplacedFileLock::~AX_ReplacedFileLock()
{
    Release();
}

AX_ReplacedFileLock::AX_ReplacedFileLock(AX_ReplacedFileLock&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_path(std::move(other.m_path)),
      m_lockFile(std::move(other.m_lockFile))
{
    other.m_path.clear();
    other.m_lockFile.clear();
}

AX_ReplacedFileLock& AX_ReplacedFileLock::operator=(AX_ReplacedFileLock&& other) noexcept
{
    if (this == &other)
        return *this;
    Release();
    m_handle = std::exchange(other.m_handle, -1);
    m_path = std::move(other.m_path);
    m_lockFile = std::move(other.m_lockFile);
    other.m_path.clear();
    other.m_lockFile.clear();
    return *this;
}

wxString AX_ReplacedFileLock::LockFileOf(const wxString& path)
{
    // Beside the file a save really replaces, under the folder's one
    // spelling, so that every name of the file meets the same lock.
    const std::string target = AX_ReplacedTarget(std::string(path.utf8_str()));
    const size_t slash = target.rfind('/');
    const std::string folder =
        CanonicalFolder(slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash));
    if (::access(folder.c_str(), W_OK) != 0)
        return wxString();
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return wxString::FromUTF8(folder + (folder == "/" ? "" : "/") + "." + name + ".lock");
}

bool AX_ReplacedFileLock::Acquire(const wxString& path, const wxString& label)
{
    errno = 0;
    const wxString lockFile = LockFileOf(path);
    // Why no lock file can be made: the folder is missing or not writable.
    const int folderError = errno;
    int handle = -1;
    if (!lockFile.empty())
        handle = AX_OpenLockedFile(lockFile, O_RDWR | O_CREAT, AX_ShareMode::DenyAll, label);
    else
        handle = AX_OpenLockedFile(path, ::access(path.utf8_str(), W_OK) == 0 ? O_RDWR : O_RDONLY,
                                   AX_ShareMode::DenyAll, label);
    if (handle < 0)
    {
        // A file that is not there yet cannot be made where the lock file could not.
        if (errno == ENOENT && folderError != 0)
            errno = folderError;
        return false;
    }
    Release();
    m_handle = handle;
    m_path = path;
    m_lockFile = lockFile;
    return true;
}

void AX_ReplacedFileLock::Release()
{
    if (m_handle < 0)
        return;
    // Removed while still held: an opener that meets the old file after
    // this finds it gone from its name and opens the name anew.
    if (!m_lockFile.empty())
        ::unlink(m_lockFile.utf8_str());
    AX_CloseLockedFile(m_handle);
    m_handle = -1;
    m_path.clear();
    m_lockFile.clear();
}

bool AX_ReplacedFileLock::IsFree(const wxString& path)
{
    const wxString lockFile = LockFileOf(path);
    return AX_IsFileLockFree(lockFile.empty() ? path : lockFile);
}
