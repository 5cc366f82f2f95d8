/*
 * Turns awaited things into a condition that is stored in the promise together with the frame
 * where the wait began.
 */
#include "platform/engine/Routine.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace plat {

void Routine::Suspend::await_suspend(handle_type h) noexcept {
    auto& p = h.promise();
    p.ready = std::move(ready);
    p.suspendFrame = p.engine ? p.engine->frameCount() : 0;
}

Routine::Suspend Routine::promise_type::await_transform(NextFrame) {
    return {[] { return true; }};
}

Routine::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
    Engine* e = engine;
    // Whole microseconds: 0.3 s adds 300000, and zero or less is due at once.
    int64_t due = e->timeMicros() + (w.seconds > 0 ? std::llround(w.seconds * 1e6) : 0);
    return {[e, due] { return e->timeMicros() >= due; }};
}

Routine::Suspend Routine::promise_type::await_transform(Routine&& child) {
    Engine* e = engine;
    // The child starts before the parent suspends, with the same owner; the parent then polls its
    // id.
    RoutineId id = e->startRoutine(std::move(child), owner);
    return {[e, id] { return !e->isRoutineRunning(id); }};
}

}  // namespace plat
