/*
 * Records ad calls and posts their scripted outcomes to the queue, where handlers run at the next
 * pump.
 */
#include "platform/io/RewardedAds.h"

namespace plat {

void RewardedAds::load(const std::string& adUnitId) {
    calls_.push_back({"load", adUnitId});
    if (script_.loadSucceeds) {
        // Captures this, so the object must outlive the queued callback.
        queue_.post([this] {
            loaded_ = true;
            if (onLoaded) onLoaded();
        });
    } else {
        queue_.post([this, e = script_.loadError] {
            if (onLoadFailed) onLoadFailed(e);
        });
    }
}

bool RewardedAds::show() {
    calls_.push_back({"show", ""});
    if (!loaded_) return false;
    loaded_ = false;  // one video, one showing
    // Read now, so a later setScript() does not alter this showing.
    bool reward = script_.rewardOnShow;
    queue_.post([this, reward] {
        if (reward && onRewarded) onRewarded();
        if (onClosed) onClosed();
    });
    return true;
}

}  // namespace plat
