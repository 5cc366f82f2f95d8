// TCP and UDP sockets over the system's BSD socket interface.
//
// Reads and writes block; writes never raise SIGPIPE. Failures return -1 / false and leave
// a text in socketError() (per thread). A socket may be read on one thread while another
// calls shutdown() to unblock that read; close() belongs to the owner once no other thread
// uses the socket.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Text of the last socket failure on the calling thread.
const std::string& socketError();

struct SockAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;

    int family() const { return storage.ss_family; }
    bool isV6() const { return storage.ss_family == AF_INET6; }
    std::string host() const;  // numeric form
    uint16_t port() const;
};

enum class SockKind { Tcp, Udp };

// Name lookup; numeric hosts too. With preferV6, IPv6 addresses come first (each family
// keeps the resolver's order). Empty on failure, with socketError() set.
std::vector<SockAddress> resolveHost(const std::string& host, uint16_t port, SockKind kind,
                                     bool preferV6 = false);

class TcpSocket {
public:
    TcpSocket() = default;
    explicit TcpSocket(int fd) : fd_(fd) {}
    ~TcpSocket();
    TcpSocket(TcpSocket&& o) noexcept : fd_(o.fd_.exchange(-1)) {}
    TcpSocket& operator=(TcpSocket&& o) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Tries the addresses in order until one connects within timeoutMs (per address).
    bool connect(const std::string& host, uint16_t port, int timeoutMs, bool preferV6 = false);
    bool connect(const SockAddress& address, int timeoutMs);

    bool isOpen() const { return fd_.load() >= 0; }
    int fd() const { return fd_.load(); }

    // > 0 bytes read, 0 when the peer closed, -1 on failure.
    long read(void* buffer, size_t size);
    // Reads exactly size bytes; false on close or failure.
    bool readExact(void* buffer, size_t size);
    // Writes everything; false on failure.
    bool writeAll(const void* data, size_t size);
    // Bytes that can be read without blocking; -1 on failure.
    int available() const;
    // Copies waiting bytes without taking them; blocks when none is waiting.
    long peek(void* buffer, size_t size);
    // Waits up to timeoutMs (0: none, -1: forever). Result: 1 ready, 0 not ready, -1 failure.
    // Readable includes "peer closed".
    int pollRead(int timeoutMs) const;
    int pollWrite(int timeoutMs) const;

    bool setNoDelay(bool on);
    // Ends both directions; a read blocked on another thread returns.
    void shutdown();
    void close();

    SockAddress localAddress() const;
    SockAddress peerAddress() const;

private:
    std::atomic<int> fd_{-1};
};

class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // port 0 picks an ephemeral port.
    bool listen(const std::string& host, uint16_t port, int backlog = 16);
    uint16_t port() const;
    // Waits up to timeoutMs (-1 forever); a closed socket on time-out or failure.
    TcpSocket accept(int timeoutMs);
    // Wakes a blocked accept (it then fails) and closes the socket.
    void shutdown();
    void close();
    bool isOpen() const { return fd_.load() >= 0; }

private:
    std::atomic<int> fd_{-1};
};

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& o) noexcept : fd_(o.fd_.exchange(-1)) {}
    UdpSocket& operator=(UdpSocket&&) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to a local address (port 0: ephemeral).
    bool bind(const std::string& host, uint16_t port);
    // Sets the default peer (first resolved address); no handshake.
    bool connect(const std::string& host, uint16_t port, bool preferV6 = false);

    bool isOpen() const { return fd_.load() >= 0; }
    bool isConnected() const { return connected_.load(); }

    // One datagram to the connected peer / to an address; bytes sent or -1.
    long send(const void* data, size_t size);
    long sendTo(const void* data, size_t size, const SockAddress& to);
    // One datagram (blocking); bytes received or -1. A longer datagram is cut to size.
    long receive(void* buffer, size_t size);
    long receiveFrom(void* buffer, size_t size, SockAddress* from);
    // Size of the next waiting datagram (0 when none); -1 on failure.
    int available() const;
    int pollRead(int timeoutMs) const;

    uint16_t localPort() const;
    void shutdown();
    void close();

private:
    std::atomic<int> fd_{-1};
    std::atomic<bool> connected_{false};
};

}  // namespace plat
