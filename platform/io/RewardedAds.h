// Rewarded-video advertising, recorded and scriptable. The game loads one video for an
// ad unit and shows it; the outcome (loaded or not, rewarded or not) comes from the script
// and reaches the handlers through the main queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/io/MainQueue.h"

namespace plat {

class RewardedAds {
public:
    struct Script {
        bool loadSucceeds = true;
        std::string loadError = "no fill";
        bool rewardOnShow = true;  // the player watches to the end
    };

    explicit RewardedAds(MainQueue& queue) : queue_(queue) {}

    // Game side.
    void load(const std::string& adUnitId);
    bool isLoaded() const { return loaded_; }
    // Plays the loaded video: events rewarded (per script) then closed. False when none is loaded.
    bool show();
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;
    std::function<void()> onRewarded;
    std::function<void()> onClosed;

    // Test side.
    void setScript(Script s) { script_ = std::move(s); }
    const std::vector<ServiceCall>& calls() const { return calls_; }

private:
    MainQueue& queue_;
    Script script_;
    bool loaded_ = false;
    std::vector<ServiceCall> calls_;
};

}  // namespace plat
