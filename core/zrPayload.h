// Typed reads of one member of a JSON object parsed by the platform JSON reader (server
// payloads, stored files). Every read answers std::optional: has_value() says the member is
// present and of a kind the read takes, value_or(fallback) gives the field's fallback.
// A member that is missing, of another kind, or that the object is no object reads as absent
// without a word; a number the target cannot hold (a float outside 64 bits or not finite, a
// float beyond single precision, decimal text outside 64 bits) reads as absent with one
// error line naming the key. Decimal text everywhere is read by Decimal.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/io/Json.h"

namespace zrPayload {

// The one parser of server, file and configuration texts (the platform reader, with
// its nesting limit); none when the text is no JSON, with the reason in `why`.
inline std::optional<plat::Json> Parse(std::string_view text, std::string* why = nullptr) {
    return plat::parseJson(text, why);
}
inline std::optional<plat::OrderedJson> ParseOrdered(std::string_view text, std::string* why = nullptr) {
    return plat::parseOrderedJson(text, why);
}
// The text as a JSON object; none, with one error line "stWhat error : reason", when it
// is no JSON or no object.
std::optional<plat::Json> Object(std::string_view text, const std::string& stWhat);

// The JSON kinds an integer read takes: integer numbers, float numbers (truncated toward zero),
// strings holding a decimal integer.
enum Kinds : unsigned { INTEGER = 1, FLOAT = 2, TEXT = 4, NUMBER = INTEGER | FLOAT, ANY = NUMBER | TEXT };

// How a 64-bit value becomes a narrower integer: CUT keeps the low bits (two's complement),
// RANGE reads a value outside the type as absent, CLAMP saturates at the type's ends.
enum class Fit { CUT, RANGE, CLAMP };

// A whole decimal integer of type T: an optional sign, then digits only; nothing else, and
// within T. std::from_chars underneath.
std::optional<int64_t> Decimal64(std::string_view s);
template <class T>
std::optional<T> Decimal(std::string_view s) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    auto v = Decimal64(s);
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(*v);
}

// The member itself, or null when j is no object or has no such key.
const plat::Json* Member(const plat::Json& j, const char* key);

std::optional<int64_t> Int64(const plat::Json& j, const char* key, unsigned kinds = INTEGER);
// Entry `index` of an array (absent when a is no array or too short); key names it in the error line.
std::optional<int64_t> Int64At(const plat::Json& a, size_t index, const char* key, unsigned kinds = INTEGER);
// The value itself (null: absent).
std::optional<int64_t> Int64Of(const plat::Json* value, const char* key, unsigned kinds = INTEGER);

template <class T>
std::optional<T> Narrow(std::optional<int64_t> v, Fit fit) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) <= 4);
    if (!v) return std::nullopt;
    constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    switch (fit) {
        case Fit::CUT:
            return static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<uint64_t>(*v)));
        case Fit::RANGE:
            if (*v < lo || *v > hi) return std::nullopt;
            return static_cast<T>(*v);
        case Fit::CLAMP:
        default:
            return static_cast<T>(std::clamp(*v, lo, hi));
    }
}

template <class T>
std::optional<T> Int(const plat::Json& j, const char* key, unsigned kinds = INTEGER, Fit fit = Fit::CUT) {
    return Narrow<T>(Int64(j, key, kinds), fit);
}
template <class T>
std::optional<T> IntAt(const plat::Json& a, size_t index, const char* key, unsigned kinds = INTEGER,
                       Fit fit = Fit::CUT) {
    return Narrow<T>(Int64At(a, index, key, kinds), fit);
}

// Any number, in single precision.
std::optional<float> Float(const plat::Json& j, const char* key);
// The same within [lo, hi]: a number outside reads as absent with the error line.
std::optional<float> Float(const plat::Json& j, const char* key, double lo, double hi);
std::optional<bool> Bool(const plat::Json& j, const char* key);
std::optional<std::string> Text(const plat::Json& j, const char* key);
// The member when it is an array, else null.
const plat::Json* Array(const plat::Json& j, const char* key);

// Value forms for a field a screen shows: the value, or `def` when it is
// absent or of another kind (integers cut to T as Int does).
template <class T = int32_t>
T IntOr(const plat::Json& j, const char* key, T def = 0) {
    return Int<T>(j, key).value_or(def);
}
inline std::string TextOr(const plat::Json& j, const char* key, const std::string& def = "") {
    return Text(j, key).value_or(def);
}

}  // namespace zrPayload
