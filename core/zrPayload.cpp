/*
 * Turns JSON text and single JSON members into typed optional values. The integer reads by key and
 * by index both end in Int64Of, which chooses its conversion by the member's JSON kind and the
 * kinds the caller allows. Decimal text goes through Parse64, which keeps "not a number" apart
 * from "too large", so that only the second is logged through Refuse.
 */
#include "core/zrPayload.h"

#include <charconv>
#include <cmath>

#include "core/zrObjectManager.h"

namespace zrPayload {

namespace {

// Returning nullopt_t lets one call end both the integer and the float reads, since it converts to
// either optional.
std::nullopt_t Refuse(const char* key, const std::string& value) {
    zrObjectManager::Error_Log(std::string("Payload \"") + key + "\" = " + value + " out of range, ignored");
    return std::nullopt;
}

// The digits after an optional sign, and whether they fit: nullopt for no decimal integer.
std::optional<std::errc> Parse64(std::string_view s, int64_t& v) {
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand. Without
    // the check for a minus behind it, "+-5" would read as -5.
    std::string_view d = s;
    const bool plus = !d.empty() && d[0] == '+';
    if (plus) d.remove_prefix(1);
    if (d.empty() || (plus && d[0] == '-')) return std::nullopt;
    auto r = std::from_chars(d.data(), d.data() + d.size(), v);
    // Text left over, as in "12a", means no integer. On overflow from_chars still consumes every
    // digit, so a too long number passes this test and is reported by its error code.
    if (r.ptr != d.data() + d.size()) return std::nullopt;
    if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) return std::nullopt;
    return r.ec;
}

}  // namespace

std::optional<plat::Json> Object(std::string_view text, const std::string& stWhat) {
    std::string why;
    auto j = Parse(text, &why);
    if (j && j->is_object()) return j;
    zrObjectManager::Error_Log(stWhat + " error : " + (j ? std::string("not an object") : why));
    return std::nullopt;
}

std::optional<int64_t> Decimal64(std::string_view s) {
    int64_t v = 0;
    auto ec = Parse64(s, v);
    if (!ec || *ec != std::errc()) return std::nullopt;
    return v;
}

// The pointer leads into j, so it is valid only while j lives unchanged.
const plat::Json* Member(const plat::Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::optional<int64_t> Int64(const plat::Json& j, const char* key, unsigned kinds) {
    return Int64Of(Member(j, key), key, kinds);
}

std::optional<int64_t> Int64At(const plat::Json& a, size_t index, const char* key, unsigned kinds) {
    return Int64Of(a.is_array() && index < a.size() ? &a[index] : nullptr, key, kinds);
}

std::optional<int64_t> Int64Of(const plat::Json* m, const char* key, unsigned kinds) {
    if (!m) return std::nullopt;
    // Tested before the signed case because an unsigned number also counts as an integer there,
    // and one above 2^63-1 would turn negative.
    if (m->is_number_unsigned()) {
        if (!(kinds & INTEGER)) return std::nullopt;
        const uint64_t u = m->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return Refuse(key, std::to_string(u));
        return int64_t(u);
    }
    if (m->is_number_integer()) {
        if (!(kinds & INTEGER)) return std::nullopt;
        return m->get<int64_t>();
    }
    if (m->is_number_float()) {
        if (!(kinds & FLOAT)) return std::nullopt;
        const double d = m->get<double>();
        // [-2^63, 2^63): the doubles whose truncation is a 64-bit integer.
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return Refuse(key, plat::dumpJson(*m));
        // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. The range test must come first, as
        // casting a double that does not fit is undefined.
        return static_cast<int64_t>(d);
    }
    if (m->is_string()) {
        if (!(kinds & TEXT)) return std::nullopt;
        const std::string& s = m->get_ref<const std::string&>();
        int64_t v = 0;
        auto ec = Parse64(s, v);
        if (!ec) return std::nullopt;
        if (*ec != std::errc()) return Refuse(key, plat::dumpJson(*m));
        return v;
    }
    return std::nullopt;
}

std::optional<float> Float(const plat::Json& j, const char* key) {
    const plat::Json* m = Member(j, key);
    if (!m || !m->is_number()) return std::nullopt;
    // Any 64-bit integer lies within float range, so no range test is needed, but precision can be
    // lost: 16777217 becomes 16777216.
    if (m->is_number_unsigned()) return static_cast<float>(m->get<uint64_t>());
    if (m->is_number_integer()) return static_cast<float>(m->get<int64_t>());
    const double d = m->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        return Refuse(key, plat::dumpJson(*m));
    return static_cast<float>(d);
}

// Both bounds are inclusive. An empty result passes through as it is, so a number already refused
// is not logged twice.
std::optional<float> Float(const plat::Json& j, const char* key, double lo, double hi) {
    auto v = Float(j, key);
    if (!v || (*v >= lo && *v <= hi)) return v;
    return Refuse(key, plat::dumpJson(*Member(j, key)));
}

std::optional<bool> Bool(const plat::Json& j, const char* key) {
    const plat::Json* m = Member(j, key);
    if (!m || !m->is_boolean()) return std::nullopt;
    return m->get<bool>();
}

std::optional<std::string> Text(const plat::Json& j, const char* key) {
    const plat::Json* m = Member(j, key);
    if (!m || !m->is_string()) return std::nullopt;
    return m->get<std::string>();
}

const plat::Json* Array(const plat::Json& j, const char* key) {
    const plat::Json* m = Member(j, key);
    return m && m->is_array() ? m : nullptr;
}

}  // namespace zrPayload
