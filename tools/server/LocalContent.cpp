/*
 * Turns a running server's addresses into a deployment file for a client. localPorts() collects
 * host and ports, deployOverride() builds the JSON text from them and a default deployment, and
 * writeDeployOverride() wraps that with reading and writing files. The server must have started
 * first, since the ports are read from its parts.
 */
#include "tools/server/LocalContent.h"

#include <span>

#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace zrtools {

LocalPorts localPorts(const LocalServer& server) {
    LocalPorts p;
    const std::string& h = server.host();
    p.host = (h.empty() || h == "0.0.0.0") ? "127.0.0.1" : (h == "::" ? "::1" : h);
    p.tcp = server.tcp.port();
    p.http = server.http.port();
    p.udp1 = server.node1.port();
    p.udp2 = server.node2.port();
    return p;
}

bool deployOverride(const std::string& baseText, const LocalPorts& ports, std::string& out,
                    std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string why;
    auto base = plat::parseOrderedJson(baseText, &why);
    if (!base) return fail("default deployment is no JSON: " + why);
    if (!base->is_object()) return fail("default deployment is no JSON object");
    const std::string from = kDefaultStubBase;
    // An IPv6 host needs brackets inside a URL, while the plain host keys below take it without
    // them.
    const std::string host = ports.host.find(':') != std::string::npos ? "[" + ports.host + "]" : ports.host;
    const std::string to = "http://" + host + ":" + std::to_string(ports.http) + "/";
    plat::OrderedJson j = plat::OrderedJson::object();
    for (auto it = base->begin(); it != base->end(); ++it) {
        // Keys starting with "_" and values that are not strings are left out of the override.
        if (it.key().starts_with("_") || !it->is_string()) continue;
        const std::string& v = it->get_ref<const std::string&>();
        if (v.starts_with(from)) j[it.key()] = to + v.substr(from.size());
    }
    // This test has to come before the host and port keys are added, because after them j is never
    // empty.
    if (j.empty()) return fail(std::string("default deployment names no address under ") + kDefaultStubBase);
    j["ZR_DEBUG_HOST"] = ports.host;
    j["ZR_DEBUG_PORT"] = ports.tcp;
    j["ZR_NODE_HOST1"] = ports.host;
    j["ZR_NODE_PORT1"] = ports.udp1;
    j["ZR_NODE_HOST2"] = ports.host;
    j["ZR_NODE_PORT2"] = ports.udp2;
    j["ZR_TRAIL_HOST"] = ports.host;
    out = plat::dumpJson(j);
    return true;
}

bool writeDeployOverride(const LocalPorts& ports, const std::filesystem::path& base,
                         const std::filesystem::path& out, std::string* error) {
    std::string why;
    auto bytes = plat::Files::readAll(base, &why);
    if (!bytes) {
        if (error) *error = why;
        return false;
    }
    std::string text;
    // out is written only once the whole text has been built, so a bad base file leaves an
    // existing override untouched.
    if (!deployOverride(std::string(bytes->begin(), bytes->end()), ports, text, &why)) {
        if (error) *error = base.string() + ": " + why;
        return false;
    }
    text += "\n";
    if (!plat::Files::writeAtomic(out, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                  &why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

}  // namespace zrtools
