// The whole local game server: the TCP game server, the HTTP stub and two UDP relay nodes,
// all on loopback. Each part keeps its own scripting API (GameServer.h, HttpStub.h,
// RelayNode.h); this only starts and stops them together and reports their ports.
//
//   zrtools::LocalServer local;
//   local.start({.contentFolder = dir});   // every port ephemeral unless given
//   local.tcp.onMessage(...);  local.http.route(...);  local.node1.setEcho(true);
//   local.portsJson()  ->  {"http":41234,"tcp":41233,"udp1":41235,"udp2":41236}
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/server/GameServer.h"
#include "tools/server/HttpStub.h"
#include "tools/server/RelayNode.h"

namespace zrtools {

struct LocalServerOptions {
    std::string host = "127.0.0.1";
    uint16_t tcpPort = 0;
    uint16_t httpPort = 0;
    uint16_t udpPort1 = 0;
    uint16_t udpPort2 = 0;
    std::filesystem::path contentFolder;  // served by the HTTP stub when set
    std::function<void(const std::string&)> logger;
};

class LocalServer {
public:
    GameServer tcp;
    HttpStub http;
    RelayNode node1;
    RelayNode node2;

    ~LocalServer() { stop(); }
    // False (with the failing part in error) when a part cannot start; nothing stays running.
    bool start(const LocalServerOptions& o = {}, std::string* error = nullptr);
    void stop();
    std::string portsJson() const;
    // The host the parts were started on.
    const std::string& host() const { return host_; }

private:
    std::string host_ = "127.0.0.1";
};

}  // namespace zrtools
