/*
 * Runs a body on a named thread that is stopped by cooperation. A Thread and the token its body
 * receives share one State, so requestStop sets a flag there and wakes a sleeping body, and join
 * waits for the body to return. Names live in a thread-local slot.
 */
#include "platform/engine/Thread.h"

#include <chrono>

#include "platform/engine/Log.h"

namespace plat {

namespace {
std::string& nameSlot() {
    thread_local std::string name;
    return name;
}
}  // namespace

const std::string& currentThreadName() {
    return nameSlot();
}
void setCurrentThreadName(const std::string& name) {
    nameSlot() = name;
}
bool isMainThread() {
    return nameSlot() == "Main";
}

bool StopToken::sleepMs(int64_t ms) const {
    std::unique_lock<std::mutex> lock(state_->mu);
    state_->cv.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0),
                        [&] { return state_->stop.load(); });
    return !state_->stop.load();
}

Thread::Thread(std::string name, Body body)
    : name_(std::move(name)), body_(std::move(body)), state_(std::make_shared<StopToken::State>()) {}

Thread::~Thread() {
    stopAndJoin();
}

void Thread::start() {
    if (started_) return;
    started_ = true;
    // Set before the thread exists, so the final false of a short body is not overwritten.
    running_ = true;
    thread_ = std::thread([this, token = StopToken(state_)] {
        setCurrentThreadName(name_);
        try {
            body_(token);
        } catch (const std::exception& ex) {
            logError("thread " + name_ + " failed: " + ex.what());
        } catch (...) {
            logError("thread " + name_ + " failed");
        }
        running_ = false;
    });
}

void Thread::requestStop() {
    {
        // Without the lock the flag could change between a sleeper's check and its wait, and the
        // notify would be missed.
        std::lock_guard<std::mutex> lock(state_->mu);
        state_->stop = true;
    }
    state_->cv.notify_all();
}

void Thread::join() {
    // A thread cannot join itself, so a call from the body returns at once.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace plat
