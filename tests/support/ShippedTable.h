// A data table file as the game ships it, made from its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/BZip2.h"

namespace zr::test {

// A bzip2 stream of text whose header bytes are disguised, cut bytes short.
inline std::vector<uint8_t> Shipped_Table(const std::string& text, size_t cut = 0) {
    plat::BZip2 bz;
    auto packed = bz.compress({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    for (size_t i : {0, 1, 2, 4, 5, 6, 7, 8, 9}) packed[i] = 0x7f;
    if (cut) packed.resize(packed.size() - cut);
    return packed;
}

}  // namespace zr::test
