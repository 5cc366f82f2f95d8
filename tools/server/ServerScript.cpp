/*
 * Turns a JSON text into message replies and web routes and registers them on a local server. The
 * text is parsed and checked section by section, each rule being built into a Reply or an
 * HttpRoute and kept in a local list. The lists are handed to the server only after both sections
 * have passed. The first bad value ends the work with false and a text that names the rule it was
 * found in.
 */
#include "tools/server/ServerScript.h"

#include <charconv>
#include <limits>
#include <utility>
#include <vector>

#include "platform/io/Json.h"

namespace zrtools {

namespace {

using plat::Json;

// Returns false so that a check can report and leave in one statement; a null error only drops the
// text.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// A string goes out as its bare characters, since dumping it would put quotes around it.
std::string textOf(const Json& v) {
    return v.is_string() ? v.get<std::string>() : plat::dumpJson(v);
}

// A missing key counts as success and leaves out alone, so the default already in the field
// stands. The range comes from T: for a uint16_t both 70000 and -1 are refused instead of
// wrapping. A number written as 3.0 is not an integer here.
template <class T>
bool readInt(const Json& obj, const char* key, T& out, const std::string& where, std::string* error) {
    if (!obj.contains(key)) return true;
    const Json& v = obj[key];
    if (!v.is_number_integer()) return fail(error, where + ": \"" + key + "\" must be an integer");
    auto n = v.get<int64_t>();
    if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        n > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return fail(error, where + ": \"" + key + "\" out of range");
    out = static_cast<T>(n);
    return true;
}

bool parseType(const std::string& key, uint16_t& type) {
    unsigned v = 0;
    // The parse must consume the whole key: "300" passes, while "300x", " 300" and an empty key
    // fail. The limit keeps 70000 from being cut down to another message type.
    auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    if (ec != std::errc() || p != key.data() + key.size() || v > 0xFFFF) return false;
    type = static_cast<uint16_t>(v);
    return true;
}

}  // namespace

bool applyScript(LocalServer& server, const std::string& jsonText, std::string* error) {
    std::string err;
    auto root = plat::parseJson(jsonText, &err);
    if (!root) return fail(error, "script is not JSON: " + err);
    if (!root->is_object()) return fail(error, "script must be an object");

    // Rules wait here until everything is checked, so an error in the last route leaves the
    // replies before it unregistered.
    std::vector<std::pair<uint16_t, Reply>> tcp;
    std::vector<std::pair<std::string, HttpRoute>> http;

    if (root->contains("tcp")) {
        const Json& t = (*root)["tcp"];
        if (!t.is_object()) return fail(error, "\"tcp\" must be an object");
        for (const auto& [key, rule] : t.items()) {
            std::string where = "tcp " + key;
            uint16_t type = 0;
            if (!parseType(key, type)) return fail(error, where + ": not a message type");
            if (!rule.is_object()) return fail(error, where + ": must be an object");
            Reply r;
            if (rule.contains("reply")) {
                if (!rule["reply"].is_array()) return fail(error, where + ": \"reply\" must be an array");
                for (const auto& m : rule["reply"]) {
                    if (!m.is_object()) return fail(error, where + ": each reply must be an object");
                    Message msg;
                    // The chain stops at the first bad field, and readInt has already written the
                    // error, so a plain false is enough.
                    if (!readInt(m, "type", msg.type, where, error) ||
                        !readInt(m, "data", msg.data, where, error) ||
                        !readInt(m, "da1", msg.da1, where, error) ||
                        !readInt(m, "count", msg.count, where, error))
                        return false;
                    if (m.contains("payload")) msg.payload = textOf(m["payload"]);
                    // Measured in bytes on the final text, after a JSON payload has been dumped.
                    if (msg.payload.size() > 0xFFFF) return fail(error, where + ": payload too long");
                    r.messages.push_back(std::move(msg));
                }
            }
            // Read through an int because readInt compares limits as int64_t, where the maximum of
            // a 64-bit size_t turns into -1 and would refuse every value. The sign is checked
            // before the cast, which would make -1 a huge chunk.
            int chunk = 0;
            if (!readInt(rule, "chunk", chunk, where, error) ||
                !readInt(rule, "pauseMs", r.options.pauseMs, where, error) ||
                !readInt(rule, "delayMs", r.options.delayMs, where, error))
                return false;
            if (chunk < 0) return fail(error, where + ": \"chunk\" must not be negative");
            r.options.chunk = static_cast<size_t>(chunk);
            r.batch = rule.value("batch", false);
            r.drop = rule.value("drop", false);
            tcp.emplace_back(type, std::move(r));
        }
    }
    if (root->contains("http")) {
        const Json& h = (*root)["http"];
        if (!h.is_object()) return fail(error, "\"http\" must be an object");
        for (const auto& [path, rule] : h.items()) {
            std::string where = "http " + path;
            if (path.empty() || path[0] != '/') return fail(error, where + ": path must start with /");
            if (!rule.is_object()) return fail(error, where + ": must be an object");
            HttpRoute r;
            int chunk = 0;
            if (!readInt(rule, "status", r.status, where, error) ||
                !readInt(rule, "delayMs", r.delayMs, where, error) ||
                !readInt(rule, "chunk", chunk, where, error))
                return false;
            if (r.status < 100 || r.status > 599) return fail(error, where + ": bad status");
            if (chunk < 0) return fail(error, where + ": \"chunk\" must not be negative");
            r.chunk = static_cast<size_t>(chunk);
            if (rule.contains("body")) {
                r.body = textOf(rule["body"]);
                // Set before the "contentType" key is looked at, so a type given in the script
                // wins over this one.
                if (!rule["body"].is_string()) r.contentType = "application/json";
            }
            if (rule.contains("contentType") && rule["contentType"].is_string())
                r.contentType = rule["contentType"].get<std::string>();
            http.emplace_back(path, std::move(r));
        }
    }

    for (auto& [type, reply] : tcp) server.tcp.onMessage(type, std::move(reply));
    for (auto& [path, route] : http) server.http.route(path, std::move(route));
    if (root->contains("silent")) server.tcp.setSilent(root->value("silent", false));
    return true;
}

}  // namespace zrtools
