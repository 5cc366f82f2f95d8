/*
 * Turns the text of race messages into plain structs and vectors without touching any race state.
 * Each reader first gets the JSON object through Object, then checks its members and builds a
 * local result, which is returned only when complete. A missing key is normal and leaves the
 * default, while a malformed number or array refuses the whole message, except where integers fall
 * back to 0.
 */
#include "race/zrRaceMsg.h"

#include <cmath>
#include <limits>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

namespace {

std::optional<plat::Json> Object(const std::string* StrJson, const char* stFunc) {
    if (!StrJson) {
        zrObjectManager::Error_Log(std::string(stFunc) + " StrJson == null");
        return std::nullopt;
    }
    std::string error;
    auto j = zrPayload::Parse(*StrJson, &error);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string(stFunc) + " parse error: " + (j ? "no object" : error));
        return std::nullopt;
    }
    return j;
}

// A number in single precision; none (logged) when it is not finite there.
std::optional<float> Number(const plat::Json& v, const char* stFunc, const char* key) {
    if (!v.is_number()) {
        zrObjectManager::Error_Log(std::string(stFunc) + " " + key + " not a number");
        return std::nullopt;
    }
    const double d = v.get<double>();
    // The range is tested in double before the cast: 1e39 is finite as a double but lies above the
    // largest float, about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
        zrObjectManager::Error_Log(std::string(stFunc) + " " + key + " not finite");
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<std::vector<float>> Floats(const plat::Json& j, const char* stFunc, const char* key) {
    std::vector<float> out;
    const plat::Json* a = zrPayload::Member(j, key);
    // An absent key gives an empty vector, which callers can tell from the empty optional of a bad
    // array.
    if (!a) return out;
    if (!a->is_array()) {
        zrObjectManager::Error_Log(std::string(stFunc) + " " + key + " not an array");
        return std::nullopt;
    }
    out.reserve(a->size());
    for (const auto& v : *a) {
        auto f = Number(v, stFunc, key);
        // One bad element refuses the whole array; leaving it out would shift the later values to
        // the wrong runners.
        if (!f) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}

}  // namespace

std::optional<zrRaceMsg::Ability> zrRaceMsg::Read_BoidData(const std::string* StrJson) {
    auto j = Object(StrJson, "Recv_BoidData");
    if (!j) return std::nullopt;
    Ability a;
    const std::pair<const char*, float*> keys[] = {{"power", &a.fPower},    {"temper", &a.fTemper},
                                                   {"cur_s", &a.fCurSpeed}, {"min_s", &a.fMinSpeed},
                                                   {"max_s", &a.fMaxSpeed}, {"max_e", &a.fMaxEnergy}};
    for (const auto& [key, field] : keys) {
        const plat::Json* m = zrPayload::Member(*j, key);
        if (!m) continue;
        auto f = Number(*m, "Recv_BoidData", key);
        // Keys read before this one have already filled a, but a is local, so the caller gets
        // nothing of a half-read message.
        if (!f) return std::nullopt;
        *field = *f;
    }
    return a;
}

std::optional<std::vector<int64_t>> zrRaceMsg::Read_Flags(const std::string* StrJson, const char* key) {
    const std::string func = std::string("Recv_Ai ") + key;
    auto j = Object(StrJson, func.c_str());
    if (!j) return std::nullopt;
    std::vector<int64_t> out;
    const plat::Json* a = zrPayload::Member(*j, key);
    if (!a) return out;
    if (!a->is_array()) {
        zrObjectManager::Error_Log(func + " not an array");
        return std::nullopt;
    }
    // An element that cannot be read becomes 0 and keeps its place, so the flags after it still
    // belong to their runners. This is milder than Floats, which gives up on the first bad value.
    for (size_t k = 0; k < a->size(); ++k) out.push_back(zrPayload::Int64At(*a, k, key).value_or(0));
    return out;
}

std::optional<zrRaceMsg::Speed> zrRaceMsg::Read_Speed(const std::string* StrJson) {
    auto j = Object(StrJson, "Recv_Speed");
    if (!j) return std::nullopt;
    auto s = Floats(*j, "Recv_Speed", "s");
    // The second array is read only when the first one passed, which keeps a bad message to one
    // log line.
    auto e = s ? Floats(*j, "Recv_Speed", "e") : std::nullopt;
    if (!s || !e) return std::nullopt;
    return Speed{std::move(*s), std::move(*e)};
}

std::optional<zrRaceMsg::BoidBar> zrRaceMsg::Read_BoidBar(const std::string* StrJson) {
    auto j = Object(StrJson, "Recv_BoidBar");
    if (!j) return std::nullopt;
    BoidBar b;
    for (const auto& [key, field] : {std::pair{"c_sp", &b.fCurSpeed}, std::pair{"c_en", &b.fCurEnergy}}) {
        const plat::Json* m = zrPayload::Member(*j, key);
        if (!m) continue;
        auto f = Number(*m, "Recv_BoidBar", key);
        if (!f) return std::nullopt;
        *field = *f;
    }
    // The whip count falls back to 0 and never refuses the message, unlike the two floats above.
    b.iSpHit = zrPayload::Int<int32_t>(*j, "c_shit", zrPayload::NUMBER, zrPayload::Fit::CLAMP).value_or(0);
    return b;
}
