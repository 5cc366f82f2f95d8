// Frame-rate counter (kind "fpsCounter"): counts frames on the engine's game
// time. Each window of `window` seconds (default 1) that closes gives one
// rate, frames / window length, rounded to an integer. The last minimum and
// maximum are the lowest and highest window rates since their reset; the
// average is all frames / all time since its reset, rounded. Each reads -1
// until a window has closed since its reset. The min/max display switch only
// changes the display text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace plat {

class FrameRateCounter : public Cloneable<FrameRateCounter> {
public:
    std::string kind() const override { return "fpsCounter"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

    double window() const { return windowSeconds_; }
    int lastMin() const { return min_; }
    int lastMax() const { return max_; }
    int lastAverage() const { return avg_; }
    int lastRate() const { return rate_; }

    void resetMinMax() { min_ = max_ = -1; }
    void resetAverage() { avg_ = -1, avgFrames_ = 0, avgMicros_ = 0; }
    bool showMinMax() const { return showMinMax_; }
    void setShowMinMax(bool on) { showMinMax_ = on; }
    // "FPS 30", or "FPS 30 (min 29, max 31)" with the switch on; "FPS -" before data.
    std::string text() const;

    void Update() override;

private:
    double windowSeconds_ = 1;
    bool showMinMax_ = false;
    int64_t frames_ = 0, micros_ = 0;        // the open window
    int64_t avgFrames_ = 0, avgMicros_ = 0;  // since the average's reset
    int rate_ = -1, min_ = -1, max_ = -1, avg_ = -1;
};

}  // namespace plat
