/*
 * Update adds each frame's time to two pairs of counters, one for the open window and one for the
 * average. Closing a window empties only the first pair and refreshes rate, minimum, maximum and
 * average together, so between closings the results change only through the resets.
 */
#include "platform/engine/FrameRateCounter.h"

#include <cmath>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"

namespace plat {

bool FrameRateCounter::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "window") {
        float w = 0;
        if (!prop::toFloat(value, w) || w <= 0)
            return error = "expected seconds > 0, got '" + value + "'", false;
        windowSeconds_ = w;
        return true;
    }
    if (key == "showMinMax") {
        if (!prop::toBool(value, showMinMax_))
            return error = "expected true or false, got '" + value + "'", false;
        return true;
    }
    return Component::setProperty(key, value, error);
}

void FrameRateCounter::dumpProperties(PropertyList& out) const {
    // Only settings that differ from their defaults are written.
    if (windowSeconds_ != 1) out.emplace_back("window", prop::fromFloat(float(windowSeconds_)));
    if (showMinMax_) out.emplace_back("showMinMax", prop::fromBool(true));
}

std::string FrameRateCounter::text() const {
    std::string s = "FPS " + (rate_ < 0 ? std::string("-") : std::to_string(rate_));
    if (showMinMax_) s += " (min " + std::to_string(min_) + ", max " + std::to_string(max_) + ")";
    return s;
}

void FrameRateCounter::Update() {
    if (!engine()) return;
    // Whole microseconds keep long sums exact; a frame of 0.033 s adds 33000.
    const int64_t dt = llround(engine()->deltaTime() * 1e6);
    if (dt <= 0) return;  // a frame that moved no time measures nothing
    ++frames_, micros_ += dt;
    ++avgFrames_, avgMicros_ += dt;
    if (micros_ < llround(windowSeconds_ * 1e6)) return;
    // Divides by the time really measured, not the nominal window: 31 frames of 33000 make
    // 1023000, which gives 30.3 and so 30.
    rate_ = int(std::lround(double(frames_) * 1e6 / double(micros_)));
    frames_ = micros_ = 0;
    if (min_ < 0 || rate_ < min_) min_ = rate_;
    if (max_ < 0 || rate_ > max_) max_ = rate_;
    avg_ = int(std::lround(double(avgFrames_) * 1e6 / double(avgMicros_)));
}

}  // namespace plat
