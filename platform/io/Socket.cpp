/*
 * Blocking TCP and UDP sockets over the POSIX calls, for IPv4 and IPv6. Names go through
 * resolveHost(), and waits with a time limit go through pollFd(). Each socket keeps its descriptor
 * in an atomic, with -1 meaning closed, and methods load it once at the start. Failures are
 * signalled by the return value, with the text left in a per-thread string that socketError()
 * returns.
 */
#include "platform/io/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

// Per thread, so sockets used on different threads do not overwrite each other's messages.
thread_local std::string tError;

void fail(const std::string& what) {
    tError = what;
}
// Must run before another system call can change errno.
void failErrno(const char* what) {
    tError = std::string(what) + ": " + std::strerror(errno);
}

// Returns 1 when ready, 0 on time-out and -1 on error. A time-out leaves the error text unchanged,
// so callers that want one set it themselves.
int pollFd(int fd, short events, int timeoutMs) {
    if (fd < 0) {
        fail("socket closed");
        return -1;
    }
    pollfd p{fd, events, 0};
    int rc;
    // A signal can interrupt the wait; that is not a failure, so it polls again.
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        failErrno("poll");
        return -1;
    }
    if (rc == 0) return 0;
    if (p.revents & POLLNVAL) {
        fail("poll: invalid socket");
        return -1;
    }
    // Error and hang-up states count as ready too: the caller's next socket call then reports the
    // actual cause.
    return 1;
}

void closeFd(std::atomic<int>& fd) {
    // The exchange lets one caller get the descriptor, so two threads closing at once cannot close
    // the same number twice.
    int old = fd.exchange(-1);
    if (old >= 0) ::close(old);
}

SockAddress addressOf(int fd, bool peer) {
    SockAddress a;
    a.length = sizeof(a.storage);
    int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&a.storage), &a.length)
                  : ::getsockname(fd, reinterpret_cast<sockaddr*>(&a.storage), &a.length);
    // Drops whatever the failed call left, including the length set above.
    if (rc != 0) a = SockAddress{};
    return a;
}

}  // namespace

// Meaningful only after a call has failed, since success does not clear it. The reference is to
// this thread's string, which the next failure overwrites.
const std::string& socketError() {
    return tError;
}

std::string SockAddress::host() const {
    // Zero-filled, so an address of another family gives an empty string.
    char buf[INET6_ADDRSTRLEN] = {0};
    if (family() == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr, buf, sizeof(buf));
    else if (family() == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr, buf, sizeof(buf));
    return buf;
}

uint16_t SockAddress::port() const {
    // Ports are stored in network byte order.
    if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
    if (family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
    return 0;
}

// Returns the IPv4 and IPv6 addresses in the resolver's order, or an empty list with the error
// text set.
std::vector<SockAddress> resolveHost(const std::string& host, uint16_t port, SockKind kind, bool preferV6) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps the resolver from listing an address once per type.
    hints.ai_socktype = kind == SockKind::Tcp ? SOCK_STREAM : SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    std::vector<SockAddress> out;
    if (rc != 0) {
        fail("resolve " + host + ": " + ::gai_strerror(rc));
        return out;
    }
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET && ai->ai_family != AF_INET6) continue;
        SockAddress a;
        // Copied because freeaddrinfo() below releases the resolver's list.
        std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
        a.length = static_cast<socklen_t>(ai->ai_addrlen);
        out.push_back(a);
    }
    ::freeaddrinfo(list);
    // Two passes keep the resolver's order within each family: A4, B6, C4, D6 becomes B6, D6, A4,
    // C4. IPv4 stays as a fallback.
    if (preferV6) {
        std::vector<SockAddress> sorted;
        for (auto& a : out)
            if (a.isV6()) sorted.push_back(a);
        for (auto& a : out)
            if (!a.isV6()) sorted.push_back(a);
        out.swap(sorted);
    }
    if (out.empty()) fail("resolve " + host + ": no address");
    return out;
}

// ---------------------------------------------------------------- TCP

TcpSocket::~TcpSocket() {
    close();
}

TcpSocket& TcpSocket::operator=(TcpSocket&& o) noexcept {
    if (this != &o) {
        close();
        // Takes the descriptor and leaves the source closed, so its destructor does not close it
        // as well.
        fd_.store(o.fd_.exchange(-1));
    }
    return *this;
}

// Tries the addresses in turn until one connects. The time limit applies to each attempt, so three
// addresses at 5000 ms can take about 15 seconds, besides name resolution.
bool TcpSocket::connect(const std::string& host, uint16_t port, int timeoutMs, bool preferV6) {
    auto list = resolveHost(host, port, SockKind::Tcp, preferV6);
    if (list.empty()) return false;
    std::string errors;
    for (const auto& a : list) {
        if (connect(a, timeoutMs)) return true;
        if (!errors.empty()) errors += "; ";
        // Collected per address because the next attempt overwrites tError.
        errors += tError;
    }
    fail(errors);
    return false;
}

// Any earlier connection is closed first, even if the new attempt then fails.
bool TcpSocket::connect(const SockAddress& address, int timeoutMs) {
    close();
    // Non-blocking, so that connect returns at once and the wait can be limited by poll.
    int fd = ::socket(address.family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        failErrno("socket");
        return false;
    }
    std::string where = address.host() + ":" + std::to_string(address.port());
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length);
    // EINPROGRESS means the handshake is under way, not that it failed.
    if (rc != 0 && errno != EINPROGRESS) {
        failErrno(("connect " + where).c_str());
        ::close(fd);
        return false;
    }
    if (rc != 0) {
        int ready = pollFd(fd, POLLOUT, timeoutMs);
        if (ready <= 0) {
            if (ready == 0) fail("connect " + where + ": timed out");
            ::close(fd);
            return false;
        }
        // Writable only means the attempt has ended; SO_ERROR tells whether it succeeded.
        int soErr = 0;
        socklen_t len = sizeof(soErr);
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &len) != 0 || soErr != 0) {
            // The connect error arrives in soErr, so it is moved to errno for failErrno() to
            // describe.
            errno = soErr ? soErr : errno;
            failErrno(("connect " + where).c_str());
            ::close(fd);
            return false;
        }
    }
    // Back to blocking mode, which lets read() and writeAll() wait for the peer.
    int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Stored only once connected, so a failed attempt leaves this object closed.
    fd_.store(fd);
    return true;
}

// Returns what has arrived, possibly less than size; 0 means the peer has finished sending, and -1
// is an error.
long TcpSocket::read(void* buffer, size_t size) {
    int fd = fd_.load();
    if (fd < 0) {
        fail("socket closed");
        return -1;
    }
    for (;;) {
        ssize_t n = ::recv(fd, buffer, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failErrno("read");
        return static_cast<long>(n);
    }
}

// Loops because TCP keeps no message boundaries: asking for 10 bytes may give 4 and then 6. On
// failure, bytes already read stay in the buffer but their count is not reported.
bool TcpSocket::readExact(void* buffer, size_t size) {
    auto* p = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        long n = read(p + done, size - done);
        // read() sets no text for an orderly close, so it is added here.
        if (n == 0) fail("connection closed by peer");
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool TcpSocket::writeAll(const void* data, size_t size) {
    int fd = fd_.load();
    if (fd < 0) {
        fail("socket closed");
        return false;
    }
    auto* p = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that could end the process. A send may take part of the data, hence the loop.
        ssize_t n = ::send(fd, p + done, size - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failErrno("write");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Bytes that can be read without waiting. 0 does not tell an idle connection from a closed one.
int TcpSocket::available() const {
    int fd = fd_.load();
    int n = 0;
    if (fd < 0) {
        fail("socket closed");
        return -1;
    }
    if (::ioctl(fd, FIONREAD, &n) != 0) {
        failErrno("available");
        return -1;
    }
    return n;
}

// Like read(), but the bytes stay queued and the next read() returns them again. It waits if
// nothing has arrived.
long TcpSocket::peek(void* buffer, size_t size) {
    int fd = fd_.load();
    if (fd < 0) {
        fail("socket closed");
        return -1;
    }
    for (;;) {
        ssize_t n = ::recv(fd, buffer, size, MSG_PEEK);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failErrno("peek");
        return static_cast<long>(n);
    }
}

int TcpSocket::pollRead(int timeoutMs) const {
    return pollFd(fd_.load(), POLLIN, timeoutMs);
}
int TcpSocket::pollWrite(int timeoutMs) const {
    return pollFd(fd_.load(), POLLOUT, timeoutMs);
}

bool TcpSocket::setNoDelay(bool on) {
    int v = on ? 1 : 0;
    return ::setsockopt(fd_.load(), IPPROTO_TCP, TCP_NODELAY, &v, sizeof(v)) == 0;
}

// Ends traffic both ways but keeps the descriptor, so a thread blocked in read() wakes up while
// the number cannot yet be reused by another socket. close() is still needed.
void TcpSocket::shutdown() {
    int fd = fd_.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void TcpSocket::close() {
    closeFd(fd_);
}

SockAddress TcpSocket::localAddress() const {
    return addressOf(fd_.load(), false);
}
SockAddress TcpSocket::peerAddress() const {
    return addressOf(fd_.load(), true);
}

// ---------------------------------------------------------------- listener

TcpListener::~TcpListener() {
    close();
}

bool TcpListener::listen(const std::string& host, uint16_t port, int backlog) {
    close();
    auto list = resolveHost(host, port, SockKind::Tcp);
    if (list.empty()) return false;
    // Only the first resolved address is bound.
    const SockAddress& a = list.front();
    int fd = ::socket(a.family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        failErrno("socket");
        return false;
    }
    // Allows binding again while old connections on the port are still in TIME_WAIT.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length) != 0 ||
        ::listen(fd, backlog) != 0) {
        failErrno("listen");
        ::close(fd);
        return false;
    }
    fd_.store(fd);
    return true;
}

// Asks the system, so after listening on port 0 this gives the port that was actually assigned.
uint16_t TcpListener::port() const {
    return addressOf(fd_.load(), false).port();
}

// Time-out and failure both return a closed socket; only failure sets the error text.
TcpSocket TcpListener::accept(int timeoutMs) {
    int fd = fd_.load();
    if (pollFd(fd, POLLIN, timeoutMs) <= 0) return TcpSocket();
    int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) {
        failErrno("accept");
        return TcpSocket();
    }
    // The new socket owns the accepted descriptor.
    return TcpSocket(c);
}

void TcpListener::shutdown() {
    int fd = fd_.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void TcpListener::close() {
    closeFd(fd_);
}

// ---------------------------------------------------------------- UDP

UdpSocket::~UdpSocket() {
    close();
}

UdpSocket& UdpSocket::operator=(UdpSocket&& o) noexcept {
    if (this != &o) {
        close();
        fd_.store(o.fd_.exchange(-1));
        // The flag moves with the descriptor, since send() depends on both.
        connected_.store(o.connected_.exchange(false));
    }
    return *this;
}

bool UdpSocket::bind(const std::string& host, uint16_t port) {
    close();
    auto list = resolveHost(host, port, SockKind::Udp);
    if (list.empty()) return false;
    const SockAddress& a = list.front();
    int fd = ::socket(a.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        failErrno("socket");
        return false;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length) != 0) {
        failErrno("bind");
        ::close(fd);
        return false;
    }
    fd_.store(fd);
    return true;
}

// Sets the default peer for send(); no packets are exchanged, so success does not show that the
// peer is reachable.
bool UdpSocket::connect(const std::string& host, uint16_t port, bool preferV6) {
    auto list = resolveHost(host, port, SockKind::Udp, preferV6);
    if (list.empty()) return false;
    const SockAddress& a = list.front();
    // An open descriptor is reused, so a port chosen by an earlier bind() is kept.
    int fd = fd_.load();
    if (fd < 0) {
        fd = ::socket(a.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            failErrno("socket");
            return false;
        }
        fd_.store(fd);
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length) != 0) {
        failErrno(("connect " + host).c_str());
        return false;
    }
    connected_.store(true);
    return true;
}

long UdpSocket::send(const void* data, size_t size) {
    int fd = fd_.load();
    // Checked here because a bound but unconnected socket has no destination; sendTo() serves that
    // case.
    if (fd < 0 || !connected_.load()) {
        fail("udp socket not connected");
        return -1;
    }
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0) failErrno("udp send");
    return static_cast<long>(n);
}

long UdpSocket::sendTo(const void* data, size_t size, const SockAddress& to) {
    int fd = fd_.load();
    if (fd < 0) {
        fail("socket closed");
        return -1;
    }
    ssize_t n =
        ::sendto(fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to.storage), to.length);
    if (n < 0) failErrno("udp send");
    return static_cast<long>(n);
}

long UdpSocket::receive(void* buffer, size_t size) {
    return receiveFrom(buffer, size, nullptr);
}

// Receives one datagram. A result of 0 is an empty datagram, not a closed connection, and data
// beyond size is lost.
long UdpSocket::receiveFrom(void* buffer, size_t size, SockAddress* from) {
    int fd = fd_.load();
    if (fd < 0) {
        fail("socket closed");
        return -1;
    }
    SockAddress a;
    // Tells the system how much room there is; on return it holds the sender's actual address
    // length.
    a.length = sizeof(a.storage);
    for (;;) {
        ssize_t n = ::recvfrom(fd, buffer, size, 0, reinterpret_cast<sockaddr*>(&a.storage), &a.length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failErrno("udp receive");
        // Left untouched on failure; null means the caller does not want the sender.
        if (n >= 0 && from) *from = a;
        return static_cast<long>(n);
    }
}

int UdpSocket::available() const {
    int fd = fd_.load();
    if (fd < 0) {
        fail("socket closed");
        return -1;
    }
    // A zero time-out checks without waiting, and returns 0 when nothing is queued.
    int ready = pollFd(fd, POLLIN, 0);
    if (ready <= 0) return ready;
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) != 0) {
        failErrno("available");
        return -1;
    }
    return n;
}

int UdpSocket::pollRead(int timeoutMs) const {
    return pollFd(fd_.load(), POLLIN, timeoutMs);
}

// Also gives the port the system picked when bind() was called with 0.
uint16_t UdpSocket::localPort() const {
    return addressOf(fd_.load(), false).port();
}

void UdpSocket::shutdown() {
    int fd = fd_.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void UdpSocket::close() {
    // Cleared so that a later bind() on this object does not start out marked as connected.
    connected_.store(false);
    closeFd(fd_);
}

}  // namespace plat
