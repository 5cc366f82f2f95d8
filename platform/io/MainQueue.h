// Callbacks posted from any thread and run on the main thread by pump(); attach() makes
// pump() an engine phase hook. The recorded platform services deliver their events here,
// so game code only ever sees them on the main thread, never inside the call that caused
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "platform/engine/Engine.h"

namespace plat {

class MainQueue {
public:
    MainQueue() = default;
    ~MainQueue() { detach(); }
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    void post(std::function<void()> fn);
    // Runs what was posted before this call (posts made while running wait for the next
    // pump); returns how many ran. An exception from a callback is caught and dropped.
    size_t pump();
    size_t pending() const;

    void attach(Engine& engine, Phase phase = Phase::HttpPump);
    void detach();

private:
    mutable std::mutex mu_;
    std::deque<std::function<void()>> items_;
    Engine* engine_ = nullptr;
    HookId hook_ = 0;
};

// One recorded call of a service, for tests and logs.
struct ServiceCall {
    std::string op;
    std::string detail;
};

}  // namespace plat
