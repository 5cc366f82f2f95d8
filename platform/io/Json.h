// The platform JSON reader and writer (nlohmann-json). Parsing never throws: it returns
// nothing plus an error text, and refuses texts nested deeper than a limit before parsing.
// OrderedJson keeps members in insertion order, for objects whose key order is fixed.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

inline constexpr int kJsonMaxDepth = 256;

// Deepest array/object nesting of the text (strings skipped); stops counting past `limit`.
int jsonDepth(std::string_view text, int limit);

std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr,
                              int maxDepth = kJsonMaxDepth);
std::optional<OrderedJson> parseOrderedJson(std::string_view text, std::string* error = nullptr,
                                            int maxDepth = kJsonMaxDepth);

// Compact text; invalid UTF-8 in strings is replaced rather than thrown.
std::string dumpJson(const Json& value);
std::string dumpJson(const OrderedJson& value);

}  // namespace plat
