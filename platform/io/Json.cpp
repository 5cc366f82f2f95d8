/*
 * Wraps nlohmann-json so that bad input gives an empty result instead of an exception. Both parse
 * functions go through parseAny(), which measures nesting with jsonDepth() before the parser runs,
 * and both dump functions go through dumpAny().
 */
#include "platform/io/Json.h"

namespace plat {

// Counts brackets without checking that they match; malformed text is left to the parser. For
// [{"a":[1]}] the result is 3.
int jsonDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                // Stops at the first level past the limit, so the result is then limit + 1 and the
                // rest goes unread.
                if (deepest > limit) return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

namespace {

template <class J>
std::optional<J> parseAny(std::string_view text, std::string* error, int maxDepth) {
    if (jsonDepth(text, maxDepth) > maxDepth) {
        if (error) *error = "JSON nested deeper than " + std::to_string(maxDepth);
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // Both handlers fall through to the empty return at the end.
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "JSON parse failed";
    }
    return std::nullopt;
}

template <class J>
std::string dumpAny(const J& value) {
    try {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string* error, int maxDepth) {
    return parseAny<Json>(text, error, maxDepth);
}

std::optional<OrderedJson> parseOrderedJson(std::string_view text, std::string* error, int maxDepth) {
    return parseAny<OrderedJson>(text, error, maxDepth);
}

std::string dumpJson(const Json& value) {
    return dumpAny(value);
}
std::string dumpJson(const OrderedJson& value) {
    return dumpAny(value);
}

}  // namespace plat
