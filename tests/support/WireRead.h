// Reading the local server's wire messages off a test's own loopback socket,
// without moving game time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Socket.h"
#include "tests/support/Eventually.h"
#include "tools/server/WireMessage.h"

namespace zr::test {

// Appends the bytes the stream holds now to bytes; every message they decode to.
inline std::vector<zrtools::Message> DrainWire(plat::TcpSocket& tcp, std::string& bytes) {
    char buf[4096];
    while (tcp.pollRead(0) == 1) {
        const long n = tcp.read(buf, sizeof buf);
        if (n <= 0) break;
        bytes.append(buf, size_t(n));
    }
    return zrtools::decodeAll(bytes);
}

// Appends the messages of the datagrams the socket holds now to got.
inline void DrainWire(plat::UdpSocket& udp, std::vector<zrtools::Message>& got) {
    char buf[65536];
    while (udp.pollRead(0) == 1) {
        const long n = udp.receive(buf, sizeof buf);
        if (n <= 0) break;
        for (auto& m : zrtools::decodeAll(std::string(buf, size_t(n)))) got.push_back(std::move(m));
    }
}

// The stream's messages up to one of the given type (false after seconds).
inline bool ReadWireUntil(plat::TcpSocket& tcp, uint16_t usType, std::vector<zrtools::Message>& got,
                          double seconds) {
    std::string bytes;
    return plat::test::Eventually(
        [&] {
            got = DrainWire(tcp, bytes);
            return !got.empty() && got.back().type == usType;
        },
        seconds);
}

// The datagrams' messages up to one of the given type (false after seconds).
inline bool ReadWireUntil(plat::UdpSocket& udp, uint16_t usType, std::vector<zrtools::Message>& got,
                          double seconds) {
    return plat::test::Eventually(
        [&] {
            DrainWire(udp, got);
            return !got.empty() && got.back().type == usType;
        },
        seconds);
}

}  // namespace zr::test
