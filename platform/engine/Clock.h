// Time sources. Every time read of the game (frame time, fixed steps,
// stopwatches, tick counts, device epoch seconds) goes through a Clock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic microseconds since the clock was made.
    virtual int64_t micros() const = 0;
    // Device wall time: microseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t epochMicros() const = 0;
    // Waits `us` microseconds (the real clock sleeps; the virtual one advances).
    virtual void sleepMicros(int64_t us) = 0;
    virtual bool isVirtual() const { return false; }

    double seconds() const { return micros() / 1e6; }
    int64_t epochSeconds() const { return epochMicros() / 1000000; }
};

class RealClock : public Clock {
public:
    RealClock();
    int64_t micros() const override;
    int64_t epochMicros() const override;
    void sleepMicros(int64_t us) override;

private:
    std::chrono::steady_clock::time_point origin_;
};

// Test clock: time moves only when told. Reads are safe from any thread.
class VirtualClock : public Clock {
public:
    // Default wall time 2026-01-01 00:00:00 UTC.
    explicit VirtualClock(int64_t epochMicrosAtZero = 1767225600LL * 1000000);
    int64_t micros() const override { return now_.load(); }
    int64_t epochMicros() const override { return epoch0_.load() + now_.load(); }
    void sleepMicros(int64_t us) override { advanceMicros(us); }
    bool isVirtual() const override { return true; }

    void advanceMicros(int64_t us) { now_ += us > 0 ? us : 0; }
    void advanceMs(int64_t ms) { advanceMicros(ms * 1000); }
    // Moves the wall time only (the device clock was set).
    void setEpochMicros(int64_t epochNow) { epoch0_ = epochNow - now_.load(); }

private:
    std::atomic<int64_t> now_{0};
    std::atomic<int64_t> epoch0_;
};

// Stopwatch on a clock (milliseconds since start).
class Stopwatch {
public:
    explicit Stopwatch(const Clock& c) : clock_(&c), start_(c.micros()) {}
    void restart() { start_ = clock_->micros(); }
    int64_t elapsedMs() const { return (clock_->micros() - start_) / 1000; }
    int64_t elapsedMicros() const { return clock_->micros() - start_; }

private:
    const Clock* clock_;
    int64_t start_;
};

}  // namespace plat
