// A colour of four floats in 0..1, and conversions to and from 8-bit channels.
#pragma once

#include <cstdint>

namespace plat {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color& o) const = default;

    // Byte channels (0..255) to floats (b / 255): exact for 0 and 255. Branch-free
    // both ways, so whole-picture loops over them vectorise.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return Color(FromByte(r), FromByte(g), FromByte(b), FromByte(a));
    }
    static float FromByte(uint8_t v) { return static_cast<float>(v) / 255.0f; }
    // One channel to a byte, clamped and rounded to nearest (halves up); NaN gives 0.
    // Clamped after scaling: the steps of the texture's vector conversion.
    static uint8_t ToByte(float v) {
        float c = v * 255.0f + 0.5f;
        c = c > 0.0f ? c : 0.0f;
        c = c < 255.5f ? c : 255.0f;
        return static_cast<uint8_t>(static_cast<int>(c));
    }
};

}  // namespace plat
