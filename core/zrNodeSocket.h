// A UDP client connected to one relay node (its default remote address set).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/io/Socket.h"

class zrNodeSocket {
public:
    // Resolves host and connects; null with err on failure.
    static std::shared_ptr<zrNodeSocket> Open(const std::string& host, int port, std::string& err);

    bool Send(const uint8_t* data, int n, std::string& err);
    // One waiting datagram into buf: its length, 0 when none waits, -1 with err.
    int Receive(uint8_t* buf, int cap, std::string& err);
    const std::string& Address() const { return _stAddr; }

private:
    plat::UdpSocket _Sock;
    std::string _stAddr;
};
