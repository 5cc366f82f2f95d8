/*
 * Fills the settings record from a JSON object. Set_Data expands the settings list into one Read
 * call per entry, and the entry's rule picks the reader at compile time. The readers start from
 * the member's present value, so a message may carry just some of the keys. List and pair texts
 * are split first and their numbers then parsed one by one.
 */
#include "core/zrSetting.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

namespace {
// Entries of a list text, separated by ", ".
std::vector<std::string> split_list(const std::string& s) {
    // The separator is comma plus space, so "1, 2" gives two entries but "1,2" stays one. An empty
    // text gives a single empty entry, so the result is never empty.
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(", ", start);
        if (pos == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + 2;
    }
}

// ---- the reading rules ----

void Read_Int(const nlohmann::json& j, const char* key, int32_t& v) {
    v = zrPayload::Int<int32_t>(j, key).value_or(v);
}

void Read_Int(const nlohmann::json& j, const char* key, std::atomic<int32_t>& v) {
    // An atomic needs its own overload: it is stored once, and only when the key has a value, so a
    // reader on another thread sees either the old or the new number.
    if (auto n = zrPayload::Int<int32_t>(j, key)) v.store(*n);
}

void Read_DrawText(const nlohmann::json& j, const char* key, std::string& v) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return;
    v = zrConvert::Line_Breaks(*t);
}

template <size_t N>
void Read_IntList(const nlohmann::json& j, const char* key, int32_t (&v)[N]) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return;
    std::vector<std::string> e = split_list(*t);
    // An entry that is no integer becomes 0, while places past the end of the list keep their
    // values: "5, x" over {1, 2, 3, 4} gives {5, 0, 3, 4}. Surplus entries are dropped.
    for (size_t i = 0; i < N && i < e.size(); ++i) v[i] = zrPayload::Decimal<int32_t>(e[i]).value_or(0);
}

template <size_t N>
void Read_FloatList(const nlohmann::json& j, const char* key, float (&v)[N]) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return;
    const std::string& s = *t;
    std::vector<std::string> e = split_list(s);
    for (size_t i = 0; i < N && i < e.size(); ++i) {
        // Parsed into a local because Try_ParseFloat zeroes its result even when it fails; v[i]
        // would lose its old value otherwise.
        float f = 0;
        if (zrSetting::Try_ParseFloat(e[i], f)) {
            v[i] = f;
        } else {
            zrObjectManager::Error_Log(std::string(key) + " entry " + std::to_string(i) + " \"" + e[i] +
                                       "\" is not a number in " + s);
        }
    }
}

// Both entries of a pair text, or none (with an error line).
std::optional<std::pair<float, float>> Read_Pair(const nlohmann::json& j, const char* key) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return std::nullopt;
    const std::string& s = *t;
    std::vector<std::string> e = split_list(s);
    float x = 0, y = 0;
    // Both numbers are checked before anything is returned, so a caller can't end up with one new
    // bound beside an old one.
    if (e.size() != 2 || !zrSetting::Try_ParseFloat(e[0], x) || !zrSetting::Try_ParseFloat(e[1], y)) {
        zrObjectManager::Error_Log(std::string(key) + " " + s + " error");
        return std::nullopt;
    }
    return std::pair{x, y};
}

using Rule = zrSetting::Rule;

// One member by its rule. `pair` carries a PAIR_A's reading to the PAIR_B after it.
template <Rule R, class M>
void Read(const nlohmann::json& j, const char* key, M& v, std::optional<std::pair<float, float>>& pair) {
    // The branches must be if constexpr: those not chosen are discarded for this M, so code that
    // would not compile for its type, such as indexing a plain float, does no harm.
    if constexpr (R == Rule::INT) {
        Read_Int(j, key, v);
    } else if constexpr (R == Rule::SHORT) {
        v = zrPayload::Int<int16_t>(j, key).value_or(v);
    } else if constexpr (R == Rule::FLOAT) {
        v = zrPayload::Float(j, key).value_or(v);
    } else if constexpr (R == Rule::BOOL) {
        v = zrPayload::Bool(j, key).value_or(v);
    } else if constexpr (R == Rule::FLAG) {
        if (auto n = zrPayload::Int64(j, key)) v = *n != 0;
    } else if constexpr (R == Rule::TEXT) {
        if (auto t = zrPayload::Text(j, key)) v = std::move(*t);
    } else if constexpr (R == Rule::DRAW) {
        Read_DrawText(j, key, v);
    } else if constexpr (R == Rule::INTS) {
        Read_IntList(j, key, v);
    } else if constexpr (R == Rule::FLOATS) {
        Read_FloatList(j, key, v);
    } else if constexpr (R == Rule::PAIR) {
        if (auto p = Read_Pair(j, key)) v[0] = p->first, v[1] = p->second;
    } else if constexpr (R == Rule::PAIR_A) {
        // Assigned even when the reading fails, so an empty pair tells the PAIR_B that follows to
        // keep its value too. With "0.6, 0.9" this member gets 0.6 and the next one 0.9.
        pair = Read_Pair(j, key);
        if (pair) v = pair->first;
    } else if constexpr (R == Rule::PAIR_B) {
        if (pair) v = pair->second;
        // Cleared after use, so that a later PAIR_B can't pick up an old reading.
        pair.reset();
    } else {
        static_assert(R == Rule::NONE);
    }
}

}  // namespace

void zrSetting::Set_Data(const nlohmann::json& j) {
    // Lives across all the reads below, since a PAIR_A and its PAIR_B are separate calls; the two
    // must stay neighbours in the list, in that order.
    std::optional<std::pair<float, float>> pair;
#define ZR_SETTING_READ(rule, type, member, key, ...) Read<Rule::rule>(j, key, member, pair);
    ZR_SETTING_LIST(ZR_SETTING_READ)
#undef ZR_SETTING_READ
}

// Gathers all digits as one whole number, counts those after the point, and divides by that power
// of ten at the end: "-12.50" collects 1250 with 2 decimals, is divided by 100 and negated to
// -12.5.
bool zrSetting::Try_ParseFloat(const std::string& input, float& result) {
    result = 0;
    if (input.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (input[0] == '-') {
        neg = true;
        ++i;
    }
    bool point = false;
    int decimals = 0;
    int digits = 0;
    for (; i < input.size(); ++i) {
        char c = input[i];
        if (c == '.') {
            if (point) return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        // Counts only digits after the point; the ninth one rejects the text.
        if (point && ++decimals > 8) return false;
        result = result * 10.0f + float(c - '0');
        ++digits;
    }
    // Rejects "-", "." and "-.", which pass the loop without a digit; "5." and ".5" are accepted.
    if (digits == 0) return false;
    float scale = 1.0f;
    for (int k = 0; k < decimals; ++k) scale *= 10.0f;
    result /= scale;
    if (neg) result = -result;
    return true;
}
