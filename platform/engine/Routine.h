// Step routines: C++20 coroutines resumed by the engine's frame loop.
//
//   plat::Routine Load(...) {
//       auto op = engine.loadScene("Interface");
//       co_await op;                        // until the load is done
//       co_await plat::WaitSeconds{0.3};     // game time
//       co_await plat::NextFrame{};
//       co_await plat::WaitUntil{[&] { return ready; }};
//       co_await Other();                    // nested routine, until it ends
//   }
//
// Anything with `bool isDone() const` (or a shared_ptr to one) can be awaited
// too; that is how I/O requests plug in. A routine runs synchronously up to
// its first wait when started, then resumes only in the frame loop's
// "routines" phase, at the first such phase after the wait began in which its
// condition holds.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace plat {

class Engine;
class Object;
class Routine;

struct NextFrame {};
struct WaitSeconds {
    double seconds = 0;
};
struct WaitUntil {
    std::function<bool()> pred;
};
struct WaitWhile {
    std::function<bool()> pred;
};

template <class T>
concept Pollable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    // The condition a suspended routine waits for; checked in the routines phase.
    struct Suspend {
        std::function<bool()> ready;
        bool await_ready() const noexcept { return false; }
        void await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Engine* engine = nullptr;
        Object* owner = nullptr;  // valid while the routine runs
        std::function<bool()> ready;
        int64_t suspendFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitSeconds w);
        Suspend await_transform(WaitUntil w) { return {std::move(w.pred)}; }
        Suspend await_transform(WaitWhile w) {
            return {[p = std::move(w.pred)] { return !p(); }};
        }
        Suspend await_transform(Routine&& child);
        template <Pollable T>
        Suspend await_transform(std::shared_ptr<T> op) {
            return {[op] { return !op || op->isDone(); }};
        }
        template <Pollable T>
        Suspend await_transform(T& op) {
            return {[p = &op] { return p->isDone(); }};
        }
        // Custom awaitables that know this promise pass straight through.
        Suspend await_transform(Suspend s) { return s; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(h_); }
    // Hands the coroutine over to the scheduler.
    handle_type release() { return std::exchange(h_, {}); }

private:
    explicit Routine(handle_type h) : h_(h) {}
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle_type h_;
};

// Id of a running routine; 0 is none.
using RoutineId = uint64_t;

}  // namespace plat
