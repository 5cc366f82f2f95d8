// A colour of four floats in 0..1, and conversions to and from 8-bit channels.
#pragma once

#include <cstdint>

namespace plat {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color& o) const = default;

    // Byte channels (0..255) to floats (b / 255): exact for 0 and 255.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        const float* t = ByteTable();
        return Color(t[r], t[g], t[b], t[a]);
    }
    // One channel to a byte, clamped and rounded to nearest (halves up).
    static uint8_t ToByte(float v) {
        if (!(v > 0.0f)) return 0;  // also NaN
        if (v >= 1.0f) return 255;
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }

private:
    static const float* ByteTable() {
        static const struct T {
            float v[256];
            T() {
                for (int i = 0; i < 256; ++i) v[i] = static_cast<float>(i) / 255.0f;
            }
        } t;
        return t.v;
    }

public:
};

}  // namespace plat
