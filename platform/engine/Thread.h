// Named threads with cooperative stop. A thread's body receives a StopToken;
// its sleeps end early when a stop is requested. C++ cannot abort a thread:
// "abort" is requestStop() followed by join().
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

// Name of the calling thread ("" until named; threads made by Thread carry theirs).
const std::string& currentThreadName();
void setCurrentThreadName(const std::string& name);
bool isMainThread();  // the thread named "Main"

class StopToken {
public:
    bool stopRequested() const { return state_->stop.load(); }
    // Sleeps up to `ms`; returns false (early) when a stop was requested.
    bool sleepMs(int64_t ms) const;

private:
    friend class Thread;
    struct State {
        std::atomic<bool> stop{false};
        std::mutex mu;
        std::condition_variable cv;
    };
    explicit StopToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

class Thread {
public:
    using Body = std::function<void(const StopToken&)>;

    Thread(std::string name, Body body);
    ~Thread();  // requests stop and joins
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void start();  // once; later calls do nothing
    void requestStop();
    void join();
    void stopAndJoin() { requestStop(), join(); }
    bool started() const { return started_; }
    bool running() const { return running_.load(); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    Body body_;
    std::shared_ptr<StopToken::State> state_;
    std::thread thread_;
    bool started_ = false;
    std::atomic<bool> running_{false};
};

}  // namespace plat
