/*
 * Draws random numbers; integer draws use up scripted values before turning to the generator.
 */
#include "platform/engine/Device.h"

#include <algorithm>

namespace plat {

int Random::range(int lo, int hi) {
    // An empty range returns here without using up a scripted draw.
    if (hi <= lo) return lo;
    if (!scripted_.empty()) {
        const int v = scripted_.front();
        scripted_.pop_front();
        return std::clamp(v, lo, hi - 1);
    }
    return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(gen_);
}

}  // namespace plat
