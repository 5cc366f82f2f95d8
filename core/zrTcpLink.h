#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/io/Socket.h"

// One TCP connection. Shutdown unblocks reads and writes of other threads; the
// socket is closed when the last holder lets go.
class zrTcpLink {
public:
    explicit zrTcpLink(plat::TcpSocket s) : _Sock(std::move(s)) {}

    bool Connected() const { return !_bShut.load() && _Sock.isOpen(); }
    void Shutdown() {
        if (!_bShut.exchange(true)) _Sock.shutdown();
    }
    // Bytes waiting, or -1.
    int Available(std::string& err) {
        int n = _Sock.available();
        if (n < 0) err = plat::socketError();
        return n;
    }
    // Blocking read of up to n bytes: >0 bytes, 0 peer closed, -1 failure.
    int Read(uint8_t* buf, int n, std::string& err) {
        long r = _Sock.read(buf, size_t(n));
        if (r < 0) err = plat::socketError();
        return int(r);
    }
    bool Write_All(const uint8_t* buf, int n, std::string& err) {
        if (_bShut.load()) {
            err = "socket closed";
            return false;
        }
        if (!_Sock.writeAll(buf, size_t(n))) {
            err = plat::socketError();
            return false;
        }
        return true;
    }
    // Copies up to n waiting bytes without taking them: the count, or -1.
    int Peek(uint8_t* buf, int n) { return int(_Sock.peek(buf, size_t(n))); }
    // 1 readable, 0 not, -1 failure; on readable, a peek tells whether the peer closed.
    int Poll(bool& bPeerClosed) {
        bPeerClosed = false;
        int r = _Sock.pollRead(0);
        if (r <= 0) return r;
        uint8_t b;
        long k = _Sock.peek(&b, 1);
        if (k < 0) return -1;
        bPeerClosed = k == 0;
        return 1;
    }

private:
    plat::TcpSocket _Sock;
    std::atomic<bool> _bShut{false};
};
