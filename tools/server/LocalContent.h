// Files that point a fresh client at a running LocalServer on whatever ports
// it got: the HTTP content (server list naming the TCP port, node list naming
// the relay nodes, patch set) and a deployment override file.
//
//   zrtools::LocalContentOptions o{.contentOut = "build/content", .deployOut = "build/deploy.json"};
//   if (!zrtools::applyLocalContent(server, o, &err)) ...
//   zrclient --deploy build/deploy.json ...
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/content/ContentGen.h"
#include "tools/server/LocalServer.h"

namespace zrtools {

// Base of every address of the default deployment served by the HTTP stub.
inline constexpr const char* kDefaultStubBase = "http://127.0.0.1:8081/";

struct LocalContentOptions {
    std::filesystem::path contentOut;                                // empty: no content written
    std::filesystem::path textures = "assets/textures";              // layer pictures of the content
    std::filesystem::path deployOut;                                 // empty: no deployment file
    std::filesystem::path deployBase = "assets/config/deploy.json";  // default deployment
};

struct LocalPorts {
    std::string host = "127.0.0.1";
    uint16_t tcp = 0, http = 0, udp1 = 0, udp2 = 0;
};

// The ports a started server listens on, with the host a client dials
// (a wildcard bind address becomes loopback).
LocalPorts localPorts(const LocalServer& server);

// The deployment override for the ports, from the text of a default
// deployment: each of its keys whose value starts with kDefaultStubBase,
// moved to the stub's host and port, and the game-server and relay-node
// hosts and ports. Compact JSON object text, or false with the reason (the
// base is no JSON object or names no stub address).
bool deployOverride(const std::string& baseText, const LocalPorts& ports, std::string& out,
                    std::string* error = nullptr);

// Reads the base file and writes the override to out in one step (temporary
// file, then renamed), so a reader never sees half of it.
bool writeDeployOverride(const LocalPorts& ports, const std::filesystem::path& base,
                         const std::filesystem::path& out, std::string* error = nullptr);

// Writes the content for the server's ports into dir (with "ok" answers to the
// client's reports under each log address of the default deployment) and has
// the stub serve it. Scripted routes still win over these files.
inline bool makeContent(LocalServer& server, const std::filesystem::path& dir,
                        const std::filesystem::path& textures, std::string* error = nullptr) {
    const LocalPorts p = localPorts(server);
    zrcontent::Options o;
    o.host = p.host;
    o.port = p.tcp;
    o.nodePort = p.udp1;
    o.nodePort2 = p.udp2;
    std::string why;
    if (!zrcontent::Write_Content(dir, textures, o, &why)) {
        if (error) *error = "cannot write content into " + dir.string() + ": " + why;
        return false;
    }
    server.http.setContentFolder(dir);
    return true;
}

// What the options ask for on a started server: the content first, then the
// deployment file, so that a script waiting for the file finds both ready.
inline bool applyLocalContent(LocalServer& server, const LocalContentOptions& o,
                              std::string* error = nullptr) {
    if (!o.contentOut.empty() && !makeContent(server, o.contentOut, o.textures, error)) return false;
    return o.deployOut.empty() || writeDeployOverride(localPorts(server), o.deployBase, o.deployOut, error);
}

}  // namespace zrtools
