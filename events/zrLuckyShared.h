// Helpers the lucky-draw forms share: widget names by id and the 64-bit
// payload integers of the draw results.
#pragma once

#include <cstdint>
#include <string>

#include "core/zrPayload.h"

namespace zrLucky {

// prefix and id padded to five digits ("WI_" and 305 give "WI_00305").
inline std::string Id_Name(const char* prefix, int32_t id) {
    std::string n = std::to_string(id);
    return prefix + std::string(n.size() < 5 ? 5 - n.size() : 0, '0') + n;
}

// A 64-bit integer of the payload, 0 when absent (zrPayload::IntOr stops at 32 bits).
inline int64_t Int64Or(const plat::Json& j, const char* key) {
    return zrPayload::Int64(j, key).value_or(0);
}

}  // namespace zrLucky
