/*
 * Hands callbacks from posting threads to the thread that calls pump(), through a mutex-guarded
 * queue.
 */
#include "platform/io/MainQueue.h"

namespace plat {

void MainQueue::post(std::function<void()> fn) {
    // Calling an empty function would throw, so it is not queued.
    if (!fn) return;
    std::lock_guard lk(mu_);
    items_.push_back(std::move(fn));
}

size_t MainQueue::pump() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lk(mu_);
        // Taking the whole batch releases the lock before callbacks run, so they may call post()
        // without deadlock.
        batch.swap(items_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (...) {
        }
    }
    return batch.size();
}

size_t MainQueue::pending() const {
    std::lock_guard lk(mu_);
    return items_.size();
}

void MainQueue::attach(Engine& engine, Phase phase) {
    detach();
    engine_ = &engine;
    hook_ = engine.addHook(phase, [this] { pump(); });
}

void MainQueue::detach() {
    if (engine_ && Engine::current() == engine_) engine_->removeHook(hook_);
    engine_ = nullptr;
    hook_ = 0;
}

}  // namespace plat
