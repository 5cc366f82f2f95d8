// The engine's step routines: start, resume each frame, stop.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace plat {

// The entry joins routines_ only after its first step, so until then starting_ is what makes the
// id known to stopRoutine and isRoutineRunning. An id is returned even when the routine ended or
// failed within that step; 0 means it was refused.
RoutineId Engine::startRoutine(Routine r, Object* owner) {
    if (!r.valid()) return 0;
    if (owner && (owner->destroyed_ || owner->engine_ != this)) return 0;
    RoutineEntry e{nextRoutine_++, r.release(), Handle<Object>(owner), owner != nullptr};
    e.h.promise().engine = this;
    e.h.promise().owner = owner;
    RoutineId id = e.id;
    starting_.push_back(id);
    bool alive = resumeOne(e);
    starting_.erase(std::remove(starting_.begin(), starting_.end(), id), starting_.end());
    // A stop asked for during the first step only left the id in stopped_. The coroutine is
    // suspended again here, so its frame can be destroyed.
    if (alive && stopped_.count(id)) {
        e.h.destroy();
        alive = false;
    }
    stopped_.erase(id);
    if (!alive) return id;
    routines_.push_back(e);
    return id;
}

// Returns false once the handle has been destroyed, after which the caller must not touch e.h. The
// previous running_ is restored because steps nest: when routine 3 starts routine 4, running_ goes
// 3, 4, 3.
bool Engine::resumeOne(RoutineEntry& e) {
    RoutineId prev = running_;
    running_ = e.id;
    e.h.resume();
    running_ = prev;
    if (e.h.promise().error) {
        try {
            std::rethrow_exception(e.h.promise().error);
        } catch (const std::exception& ex) {
            logError(std::string("step routine failed: ") + ex.what());
        } catch (...) {
            logError("step routine failed");
        }
        e.h.destroy();
        return false;
    }
    if (e.h.done()) {
        e.h.destroy();
        return false;
    }
    return true;
}

void Engine::resumeRoutines() {
    // Steps can start and stop routines, so the pass walks a copy of the ids and looks each one up
    // again. Routines started during the pass wait for the next one.
    std::vector<RoutineId> ids;
    for (auto& e : routines_) ids.push_back(e.id);
    for (RoutineId id : ids) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](auto& e) { return e.id == id; });
        if (it == routines_.end()) continue;
        RoutineEntry e = *it;
        if (e.hasOwner && !e.owner) {
            e.h.destroy();
            routines_.erase(it);
            continue;
        }
        auto& p = e.h.promise();
        // A routine suspended in frame 10 resumes in frame 11 at the earliest.
        if (p.suspendFrame >= frameCount_) continue;
        bool ready = true;
        if (p.ready) {
            try {
                ready = p.ready();
            } catch (...) {
                logError("step routine wait condition failed");
                e.h.destroy();
                routines_.erase(it);
                continue;
            }
        }
        if (!ready) continue;
        p.ready = nullptr;
        p.owner = e.owner.get();
        bool alive = resumeOne(e);
        // The step may have changed routines_, which makes the old iterator invalid.
        it = std::find_if(routines_.begin(), routines_.end(), [id](auto& x) { return x.id == id; });
        if (alive && stopped_.count(id)) {
            e.h.destroy();
            alive = false;
        }
        stopped_.erase(id);
        if (!alive && it != routines_.end()) routines_.erase(it);
    }
}

// The current routine, or one still in its first step, is only marked; startRoutine or
// resumeRoutines destroys it after resumeOne returns.
void Engine::stopRoutine(RoutineId id) {
    if (id == 0) return;
    if (id == running_ || std::find(starting_.begin(), starting_.end(), id) != starting_.end()) {
        stopped_.insert(id);  // ended once it suspends
        return;
    }
    for (auto it = routines_.begin(); it != routines_.end(); ++it)
        if (it->id == id) {
            if (isRunningNow(*it)) {
                stopped_.insert(id);
                return;
            }
            it->h.destroy();
            routines_.erase(it);
            return;
        }
}

bool Engine::isRunningNow(const RoutineEntry& e) const {
    return e.id == running_;
}

void Engine::stopRoutinesOf(const Object* owner) {
    if (!owner) return;
    // Ids are gathered first because stopRoutine erases from routines_.
    std::vector<RoutineId> ids;
    for (auto& e : routines_)
        if (e.hasOwner && (e.owner.get() == owner || e.h.promise().owner == owner)) ids.push_back(e.id);
    for (RoutineId id : ids) stopRoutine(id);
}

bool Engine::isRoutineRunning(RoutineId id) const {
    if (std::find(starting_.begin(), starting_.end(), id) != starting_.end()) return true;
    for (auto& e : routines_)
        if (e.id == id) return true;
    return false;
}

}  // namespace plat
