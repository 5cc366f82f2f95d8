// MD5 digest as 32 lowercase hexadecimal digits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plat {

std::string md5Hex(std::string_view text);
std::string md5Hex(std::span<const uint8_t> bytes);

}  // namespace plat
