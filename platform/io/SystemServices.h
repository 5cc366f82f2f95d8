// Small system services, recorded: the share sheet, the clipboard, opening URLs and
// quitting (both also reach the engine's application record when an engine exists), and
// push notifications (no provider in this build: registration and badges do nothing).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/io/MainQueue.h"

namespace plat {

class SystemServices {
public:
    explicit SystemServices(MainQueue& queue) : queue_(queue) {}

    // Share sheet: text and an optional picture file; done(true) when shared, false when
    // dismissed (per setShareOutcome), on the main queue.
    void share(const std::string& text, const std::string& picturePath, std::function<void(bool)> done = {});
    void setShareOutcome(bool shared) { shareOutcome_ = shared; }

    void setClipboard(const std::string& text);
    const std::string& clipboard() const { return clipboard_; }

    void openUrl(const std::string& url);
    void quit();
    bool quitRequested() const { return quit_; }

    // Push: nothing is available.
    bool pushAvailable() const { return false; }
    void pushRegister();
    void pushSetBadge(int count);
    void pushClearBadge();

    const std::vector<ServiceCall>& calls() const { return calls_; }

private:
    MainQueue& queue_;
    bool shareOutcome_ = true;
    std::string clipboard_;
    bool quit_ = false;
    std::vector<ServiceCall> calls_;
};

}  // namespace plat
