/*
 * Logs each request in calls_ before acting on it, so calls() shows the order of requests even
 * where nothing else happens. The clipboard text and the quit flag change at once, while the
 * answer to share() waits for the queue.
 */
#include "platform/io/SystemServices.h"

#include "platform/engine/Engine.h"

namespace plat {

void SystemServices::share(const std::string& text, const std::string& picturePath,
                           std::function<void(bool)> done) {
    calls_.push_back({"share", picturePath.empty() ? text : text + " [" + picturePath + "]"});
    // Copied now, so a later setShareOutcome() does not change an answer already queued.
    bool shared = shareOutcome_;
    queue_.post([done = std::move(done), shared] {
        if (done) done(shared);
    });
}

void SystemServices::setClipboard(const std::string& text) {
    calls_.push_back({"clipboard", text});
    clipboard_ = text;
}

void SystemServices::openUrl(const std::string& url) {
    calls_.push_back({"openUrl", url});
    if (Engine* e = Engine::current()) e->app().openUrl(url);
}

void SystemServices::quit() {
    calls_.push_back({"quit", ""});
    quit_ = true;
    if (Engine* e = Engine::current()) e->app().quit();
}

void SystemServices::pushRegister() {
    calls_.push_back({"pushRegister", ""});
}
void SystemServices::pushSetBadge(int count) {
    calls_.push_back({"pushSetBadge", std::to_string(count)});
}
void SystemServices::pushClearBadge() {
    calls_.push_back({"pushClearBadge", ""});
}

}  // namespace plat
