/*
 * Starts the TCP server, the HTTP stub and both relay nodes in a fixed order and stops them as a
 * unit. Loggers and the content folder are set before any part starts, so they are in place for
 * the first request.
 */
#include "tools/server/LocalServer.h"

#include "platform/io/Json.h"

namespace zrtools {

bool LocalServer::start(const LocalServerOptions& o, std::string* error) {
    auto failed = [&](const std::string& what) {
        if (error) *error = what;
        // Stops all four parts, whichever of them had started. The error names the requested port,
        // so it reads 0 when an ephemeral one was asked for.
        stop();
        return false;
    };
    if (o.logger) {
        tcp.setLogger(o.logger);
        http.setLogger(o.logger);
        node1.setLogger(o.logger);
        node2.setLogger(o.logger);
    }
    host_ = o.host;
    if (!o.contentFolder.empty()) http.setContentFolder(o.contentFolder);
    if (!tcp.start(o.tcpPort, o.host)) return failed("tcp port " + std::to_string(o.tcpPort));
    if (!http.start(o.httpPort, o.host)) return failed("http port " + std::to_string(o.httpPort));
    if (!node1.start(o.udpPort1, o.host)) return failed("udp port " + std::to_string(o.udpPort1));
    if (!node2.start(o.udpPort2, o.host)) return failed("udp port " + std::to_string(o.udpPort2));
    return true;
}

void LocalServer::stop() {
    tcp.stop();
    http.stop();
    node1.stop();
    node2.stop();
}

std::string LocalServer::portsJson() const {
    plat::Json j;
    j["tcp"] = tcp.port();
    j["http"] = http.port();
    j["udp1"] = node1.port();
    j["udp2"] = node2.port();
    return plat::dumpJson(j);
}

}  // namespace zrtools
