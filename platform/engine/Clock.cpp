/*
 * Reads real time through std::chrono: elapsed time comes from steady_clock, which setting the
 * device's clock does not move, while epoch time comes from system_clock and follows it.
 */
#include "platform/engine/Clock.h"

#include <thread>

namespace plat {

RealClock::RealClock() : origin_(std::chrono::steady_clock::now()) {}

int64_t RealClock::micros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - origin_)
        .count();
}

int64_t RealClock::epochMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Zero or negative waits return at once.
void RealClock::sleepMicros(int64_t us) {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

VirtualClock::VirtualClock(int64_t epochMicrosAtZero) : epoch0_(epochMicrosAtZero) {}

}  // namespace plat
