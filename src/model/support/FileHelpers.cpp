// Shared file, text and program helpers.
#include "model/support/FileHelpers.h"

#include "model/support/Prompt.h"

#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

const wxString AX_LineBreak = "\r\n";

namespace
{

constexpr int kLockAttempts = 10;
// How often one attempt opens a name again that changed under it.
constexpr int kRelockRounds = 10;
std::chrono::milliseconds g_retryDelay{1000};

// Whether path still names the open file: the holder of a lock file removes
// it, and another makes it anew, between someone else's open and lock.
bool StillNamed(int fd, const wxString& path)
{
    struct stat opened
    {};
    struct stat named
    {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.utf8_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// One open plus lock; -1 with errno set on failure.
int OpenAndLock(const wxString& path, int openFlags, AX_ShareMode mode)
{
    const int op = (mode == AX_ShareMode::DenyAll ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (int round = 0; round < kRelockRounds; ++round)
    {
        const int fd = ::open(path.utf8_str(), openFlags | O_CLOEXEC, 0666);
        if (fd < 0)
            return -1;
        if (::flock(fd, op) != 0)
        {
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return -1;
        }
        if (StillNamed(fd, path))
            return fd;
        ::close(fd);
    }
    errno = EWOULDBLOCK;
    return -1;
}

constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i)
    {
        unsigned c = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 0x8000) ? ((c << 1) ^ 0x1021) : (c << 1);
        table[i] = static_cast<uint16_t>(c & 0xFFFF);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

template <class Text>
Text CrLfToLf(const Text& text)
{
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'))
        {
            out += '\n';
            if (i + 1 < text.size())
                ++i;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

template <class Text>
Text LfToCrLf(const Text& text)
{
    Text out;
    out.reserve(text.size() + text.size() / 16);
    for (auto c : text)
    {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

int AX_OpenLockedFile(const wxString& path, int openFlags, AX_ShareMode mode, const wxString& label)
{
    for (int attempt = 1;; ++attempt)
    {
        const int fd = OpenAndLock(path, openFlags, mode);
        if (fd >= 0)
            return fd;
        const int error = errno;
        // Only a lock held by another opener goes away by waiting.
        if (error != EWOULDBLOCK || attempt >= kLockAttempts)
        {
            errno = error;
            return -1;
        }
        const wxString question = wxString::Format("%s locked or unaccessible. (%d/%d) [code=%d]\nTry again?", label,
                                                   attempt, kLockAttempts, error);
        if (!AX_GetPrompt().AskYesNo(question, "Tessaron"))
        {
            errno = error;
            return -1;
        }
        std::this_thread::sleep_for(g_retryDelay);
    }
}

wxString AX_FileErrorText(int error)
{
    if (error == EWOULDBLOCK)
        return "The file is locked by another program.";
    return wxString::FromUTF8(std::strerror(error)) + ".";
}

wxString AX_FileFailureMessage(const wxString& text, const wxString& path, const wxString& reason)
{
    wxString message = text + "\n" + path;
    if (!reason.empty())
        message += "\n" + reason;
    return message;
}

wxString AX_TextFromFileBytes(const char* bytes, size_t size)
{
    if (size == 0)
        return wxString();
    // Most stored texts are ASCII, which needs no decoder (every byte kept,
    // a null byte too, as the decoder keeps it).
    if (std::all_of(bytes, bytes + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return wxString(std::wstring(bytes, bytes + size));
    // The toolkit's decoder takes four-byte sequences beyond U+10FFFF.
    const wxString text = wxString::FromUTF8(bytes, size);
    const bool valid =
        !text.empty() && std::none_of(text.begin(), text.end(), [](wxUniChar c) { return c.GetValue() > 0x10FFFF; });
    return valid ? text : wxString(bytes, wxConvISO8859_1, size);
}

bool AX_IsFileLockFree(const wxString& path)
{
    // A file that cannot be opened holds no lock anyone could see; what
    // keeps it from being opened is for the open or save itself to report.
    const int handle = ::open(path.utf8_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return true;
    const bool free = ::flock(handle, LOCK_EX | LOCK_NB) == 0;
    ::close(handle);
    return free;
}

void AX_CloseLockedFile(int handle)
{
    AX_CloseFile(handle);
}

void AX_CloseFile(int handle)
{
    if (handle >= 0)
        ::close(handle);
}

void AX_SetLockRetryDelay(std::chrono::milliseconds delay)
{
    g_retryDelay = delay;
}

long AX_ReadAt(int handle, void* buffer, size_t length, int64_t offset)
{
    if (handle < 0 || offset < 0)
        return -1;
    size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < length)
    {
        const ssize_t n = ::pread(handle, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

long AX_WriteAt(int handle, const void* buffer, size_t length, int64_t offset)
{
    if (handle < 0 || offset < 0)
        return -1;
    size_t done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < length)
    {
        const ssize_t n = ::pwrite(handle, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done > 0 ? static_cast<long>(done) : -1;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

wxString AX_ConvertCrLfToLf(const wxString& text)
{
    return CrLfToLf(text);
}
std::string AX_ConvertCrLfToLf(const std::string& text)
{
    return CrLfToLf(text);
}
wxString AX_ConvertLfToCrLf(const wxString& text)
{
    return LfToCrLf(text);
}
std::string AX_ConvertLfToCrLf(const std::string& text)
{
    return LfToCrLf(text);
}

void AX_WrapText(wxString& text, size_t limit)
{
    const long length = static_cast<long>(text.length());
    if (length <= static_cast<long>(limit))
        return;
    const long middle = length / 2;
    const size_t rightBlank = text.find(' ', middle);
    const long right = rightBlank == wxString::npos ? length : static_cast<long>(rightBlank);
    const size_t leftBlank = text.rfind(' ', middle);
    const long left = leftBlank == wxString::npos ? -1 : static_cast<long>(leftBlank);
    const long cut = (middle - left < right - middle) ? left : right;
    text = text.Left(cut) + AX_LineBreak + text.Mid(cut);
}

uint16_t AX_UpdateCrc16(const void* data, size_t length, uint16_t start)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    unsigned c = start;
    for (size_t i = 0; i < length; ++i)
        c = ((c << 8) ^ kCrcTable[(c >> 8) & 0xFF] ^ bytes[i]) & 0xFFFF;
    return static_cast<uint16_t>(c);
}

bool AX_CheckCrc16(const void* data, size_t length, uint16_t expected)
{
    return AX_UpdateCrc16(data, length, 0) == expected;
}

void AX_StripTrailingBackslash(wxString& path)
{
    if (!path.empty() && (path.Last() == '\\' || path.Last() == '/'))
        path.RemoveLast();
}

void AX_NormalizeExtension(wxString& extension, const wxString& defaultExtension)
{
    if (extension.empty())
        extension = defaultExtension;
    if (!extension.StartsWith("."))
        extension.Prepend(".");
}

bool AX_SpawnProgram(const wxString& program, const wxString& argument)
{
    if (program.empty())
        return false;
    const wxScopedCharBuffer path = program.utf8_str();
    const wxScopedCharBuffer arg = argument.utf8_str();
    std::vector<char*> argv{const_cast<char*>(path.data()), const_cast<char*>(arg.data()), nullptr};
    // Double fork so the program is never left as our zombie: the middle child
    // exits at once and the program is adopted by init.
    const pid_t middle = ::fork();
    if (middle < 0)
        return false;
    if (middle == 0)
    {
        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
        ::_exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR)
    {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool AX_ReadFileBytes(const wxString& path, std::string& bytes)
{
    const int handle = ::open(path.utf8_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // Read straight into the result, sized one byte beyond the file's size
    // when it is known, so that one read fills it and the next meets the
    // end: no buffer between, no copy. A file without a size (a pipe) or
    // one that grows meanwhile is read on in doubling steps.
    struct stat info
    {};
    const bool sized = ::fstat(handle, &info) == 0 && info.st_size > 0;
    std::string read(sized ? static_cast<size_t>(info.st_size) + 1 : size_t{1} << 12, '\0');
    size_t filled = 0;
    ssize_t count = 0;
    do
    {
        if (filled == read.size())
            read.resize(read.size() * 2);
        count = ::read(handle, read.data() + filled, read.size() - filled);
        if (count > 0)
            filled += static_cast<size_t>(count);
    } while (count > 0 || (count < 0 && errno == EINTR));
    AX_CloseFile(handle);
    if (count < 0)
        return false;
    read.resize(filled);
    bytes = std::move(read);
    return true;
}
