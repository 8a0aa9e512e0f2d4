// Whether an X display answers a new client, asked without the toolkit and with a deadline.
#include "support/DisplayProbe.h"

#include "support/BoundedWait.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// Display n listens on this TCP port plus n.
constexpr int kTcpBasePort = 6000;

// A socket descriptor, closed with its owner.
class Socket
{
public:
    explicit Socket(int fd = -1) : m_fd(fd) {}
    Socket(Socket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Socket& operator=(Socket&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Socket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

struct Address
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
};

// Splits [host]:number[.screen]; false when display names none.
bool ParseDisplay(const std::string& display, std::string& host, int& number)
{
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || colon + 1 >= display.size() ||
        !std::isdigit(static_cast<unsigned char>(display[colon + 1])))
        return false;
    char* end = nullptr;
    const long value = std::strtol(display.c_str() + colon + 1, &end, 10);
    if ((*end != '\0' && *end != '.') || value > 65535 - kTcpBasePort)
        return false;
    host = display.substr(0, colon);
    number = static_cast<int>(value);
    return true;
}

// The local socket of display number: its abstract name first, then the file, as libxcb tries them.
std::vector<Address> LocalAddresses(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    std::vector<Address> addresses;
    for (const std::size_t nameStart : {1, 0})
    {
        Address address;
        sockaddr_un local{};
        local.sun_family = AF_UNIX;
        std::memcpy(local.sun_path + nameStart, path.data(), path.size());
        // An abstract name (a leading zero byte) is as long as its bytes; a file name ends in a zero.
        address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
        address.family = AF_UNIX;
        std::memcpy(&address.storage, &local, sizeof local);
        addresses.push_back(address);
    }
    return addresses;
}

// The TCP addresses of display number on host; empty, with why set, when the host is not found.
std::vector<Address> TcpAddresses(const std::string& host, int number, std::string& why)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int error = getaddrinfo(host.c_str(), std::to_string(kTcpBasePort + number).c_str(), &hints, &found);
    std::vector<Address> addresses;
    if (error != 0)
    {
        why = std::string("cannot find host ") + host + ": " + gai_strerror(error);
        return addresses;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    for (const addrinfo* at = found; at; at = at->ai_next)
    {
        Address address;
        std::memcpy(&address.storage, at->ai_addr, at->ai_addrlen);
        address.length = at->ai_addrlen;
        address.family = at->ai_family;
        addresses.push_back(address);
    }
    return addresses;
}

// Connects the non-blocking socket fd to address: empty, or why not.
std::string Connect(int fd, const Address& address, Clock::time_point deadline)
{
    while (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0)
    {
        // A local socket whose queue of waiting connections is full refuses
        // at once instead of completing later: ask again until the deadline.
        if (errno == EAGAIN && Clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        if (errno != EINPROGRESS && errno != EINTR)
            return std::strerror(errno);
        if (!WaitForDescriptor(fd, POLLOUT, deadline))
            return "the connection was not accepted in time";
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        return error == 0 ? std::string() : std::strerror(error);
    }
    return std::string();
}

// The first address that takes a connection; no socket, with why set, when none does.
Socket ConnectFirst(const std::vector<Address>& addresses, Clock::time_point deadline, std::string& why)
{
    for (const Address& address : addresses)
    {
        // Keep the reason of the address that used up the time.
        if (Clock::now() >= deadline)
            break;
        Socket socket(::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (socket.Fd() < 0)
        {
            why = std::strerror(errno);
            continue;
        }
        why = Connect(socket.Fd(), address, deadline);
        if (why.empty())
            return socket;
    }
    return Socket();
}

// The connection setup of a client that offers no authorisation, in this
// machine's byte order: a server answers it at once, even if only to refuse.
std::array<unsigned char, 12> SetupRequest()
{
    std::array<unsigned char, 12> request{};
    const std::uint16_t one = 1;
    unsigned char lowByte = 0;
    std::memcpy(&lowByte, &one, 1);
    request[0] = lowByte ? 'l' : 'B';
    const std::uint16_t majorVersion = 11;
    std::memcpy(&request[2], &majorVersion, sizeof majorVersion);
    return request;
}

// Sends the setup and waits for the first byte of the answer: empty, or why none came.
std::string AwaitAnswer(int fd, std::chrono::milliseconds limit, Clock::time_point deadline)
{
    const std::array<unsigned char, 12> request = SetupRequest();
    // A fresh connection's buffer takes the twelve bytes in one piece.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return std::string("took the connection but not its setup: ") + std::strerror(errno);
    if (!WaitForDescriptor(fd, POLLIN, deadline))
        return "took the connection but did not answer within " + std::to_string(limit.count()) + " ms";
    unsigned char answer = 0;
    const ssize_t got = recv(fd, &answer, 1, 0);
    if (got == 1)
        return std::string();
    return got == 0 ? "closed the connection without an answer" : std::string("failed: ") + std::strerror(errno);
}

} // namespace

std::string ProbeDisplay(const std::string& display, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    std::string host;
    int number = 0;
    if (!ParseDisplay(display, host, number))
        return "\"" + display + "\" names no X display";
    std::string why;
    std::vector<Address> addresses;
    if (host.empty() || host == "unix")
        addresses = LocalAddresses(number);
    // Without a host libxcb tries the local machine over TCP when its socket fails.
    if (host != "unix")
    {
        const std::vector<Address> tcp = TcpAddresses(host.empty() ? "localhost" : host, number, why);
        addresses.insert(addresses.end(), tcp.begin(), tcp.end());
    }
    const Socket socket = ConnectFirst(addresses, deadline, why);
    if (socket.Fd() < 0)
        return "display " + display + " cannot be reached: " + why;
    why = AwaitAnswer(socket.Fd(), limit, deadline);
    return why.empty() ? why : "display " + display + " " + why;
}
