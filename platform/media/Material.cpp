/*
 * Looks up the tinted colour of a material at one point of its surface.
 */
#include "platform/media/Material.h"

#include <cmath>

namespace plat {

Color Material::Sample(float u, float v) const {
    if (!mainTexture_) return color_;
    float tu = u * scale_.x + offset_.x;
    float tv = v * scale_.y + offset_.y;
    // Taking off the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    tu -= std::floor(tu);
    tv -= std::floor(tv);
    const int w = mainTexture_->width(), h = mainTexture_->height();
    int x = static_cast<int>(tu * w), y = static_cast<int>(tv * h);
    // A tiny negative coordinate can round to exactly 1 after wrapping, which would index one past
    // the last pixel.
    if (x >= w) x = w - 1;
    if (y >= h) y = h - 1;
    Color c = mainTexture_->GetPixel(x, y);
    return Color(c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a);
}

}  // namespace plat
