// A colour of four floats in 0..1, and conversions to and from 8-bit channels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color& o) const = default;

    // Byte channels (0..255) to floats: exact for 0 and 255.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
    // One channel to a byte, clamped and rounded to nearest.
    static uint8_t ToByte(float v) {
        if (!(v > 0.0f)) return 0;  // also NaN
        if (v >= 1.0f) return 255;
        return static_cast<uint8_t>(std::lround(v * 255.0f));
    }
};

}  // namespace plat
