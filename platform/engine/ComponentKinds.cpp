/*
 * Keeps the process-wide table from kind name to factory, and converts property values to and from
 * text. The parsers write their output only on success, so a caller's old value survives bad text.
 * The table does no locking.
 */
#include "platform/engine/ComponentKinds.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace plat {

namespace {
// A function-local static is built on first use, so kinds can be added even during static
// initialisation.
ComponentKinds::Registry& kinds() {
    static ComponentKinds::Registry m;
    return m;
}
}  // namespace

void ComponentKinds::add(const std::string& kind, Factory f) {
    kinds()[kind] = std::move(f);
}

bool ComponentKinds::has(const std::string& kind) {
    return kinds().count(kind) != 0;
}

std::shared_ptr<Component> ComponentKinds::make(const std::string& kind) {
    auto it = kinds().find(kind);
    return it == kinds().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentKinds::names() {
    std::vector<std::string> out;
    for (auto& [k, f] : kinds()) out.push_back(k);
    return out;
}

ComponentKinds::Registry ComponentKinds::snapshot() {
    return kinds();
}

void ComponentKinds::restore(Registry r) {
    kinds() = std::move(r);
}

namespace prop {

bool toInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    // strtoll reports overflow only through errno and never clears it, so an old error would
    // otherwise reject a good number. The *end test refuses trailing text such as "12x".
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

bool toInt(const std::string& s, int& out) {
    int64_t v;
    if (!toInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof accepts "inf" and "nan" and turns overflow into infinity; isfinite refuses them all.
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool toBool(const std::string& s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

bool toVec3(const std::string& s, Vec3& out) {
    float v[3];
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = s.find(',', pos);
        // The first two numbers must be followed by a comma and the third must not: "1,2" fails at
        // i = 1, "1,2,3,4" at i = 2.
        if ((i < 2) != (comma != std::string::npos)) return false;
        if (!toFloat(s.substr(pos, i < 2 ? comma - pos : std::string::npos), v[i])) return false;
        pos = comma + 1;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

std::string fromFloat(float f) {
    if (f == 0) return "0";
    char buf[32];
    // Nine significant digits always restore a float, so the loop ends with a faithful text.
    // 16777216 reads back wrong at 6 and 7 digits and right at 8.
    for (int prec = 6; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, double(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

std::string fromBool(bool b) {
    return b ? "true" : "false";
}

std::string fromVec3(const Vec3& v) {
    return fromFloat(v.x) + "," + fromFloat(v.y) + "," + fromFloat(v.z);
}

}  // namespace prop
}  // namespace plat
