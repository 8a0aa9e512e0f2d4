// A fake X display for tests: it takes connections and never answers them.
#include "support/FakeDisplay.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace
{
// The display numbers tried in turn; the first one whose abstract name binds becomes the fake
// display.
constexpr int kFirstNumber = 4000;
constexpr int kLastNumber = 4999;
} // namespace

FakeDisplay::FakeDisplay()
{
    // A failed bind or listen closes the socket, keeps its reason in m_error and tries the next
    // number. A failure of socket itself stops the search at once.
    for (int number = kFirstNumber; number <= kLastNumber; ++number)
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
        {
            m_error = std::string("socket: ") + std::strerror(errno);
            return;
        }
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract name: a zero byte, then the path's bytes.
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        // The length counts the leading zero byte and the path bytes with no terminating zero, the
        // same abstract address the display probe connects to.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        // Connections are never accepted, so clients queue up to the backlog of 16.
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, 16) == 0)
        {
            m_fd = fd;
            m_name = ":" + std::to_string(number);
            return;
        }
        m_error = std::string("bind or listen: ") + std::strerror(errno);
        close(fd);
    }
}

// Only a bound socket is closed.
FakeDisplay::~FakeDisplay()
{
    if (m_fd >= 0)
        close(m_fd);
}
