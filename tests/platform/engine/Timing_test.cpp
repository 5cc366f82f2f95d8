/*
 * Drives an engine through test harness frames and checks the exact frame in which delayed named
 * calls and suspended routines go on. The two table suites act in frame 1, except where a case
 * acts between frames or again in frame 3, and the awaited code stores frameCount in ranAt. The
 * test body then compares that number with the one in the case. The single tests after them cover
 * nesting, ownership, exceptions and cancelling, and read the outcome from logs and counters held
 * in locals.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;
using plat::test::Probe;

namespace {

// Frames are 100 ms long; the action runs in the Update of every frame (the
// case decides when to act) and stores the frame in which the awaited call
// or routine step happened.
struct Ctx {
    Engine& e;
    Probe& p;
    // Refers to the test's local, which starts at -1. Each run overwrites it, so a call that ran
    // twice shows its last frame.
    int64_t& ranAt;
    // Starts false. Only the case that waits on a condition sets it, in frame 3.
    bool& flag;
};
struct TimingCase {
    const char* name;
    std::function<void(Ctx&)> onUpdate;     // called in every frame's Update
    std::function<void(Ctx&)> afterFrame1;  // between frames 1 and 2, may be null
    int64_t expectFrame;
};

// The wait function is taken by value so that the coroutine frame keeps its own copy across the
// suspension. The engine and ranAt are held by reference and must outlive the routine.
Routine waitThen(Engine& e, int64_t& ranAt, std::function<Routine::Suspend()> wait) {
    co_await wait();
    ranAt = e.frameCount();
}

class Timing : public ::testing::TestWithParam<TimingCase> {};

TEST_P(Timing, ResumesInFrame) {
    const TimingCase& c = GetParam();
    Harness h;
    h.setFrameMicros(100000);
    Engine& e = h.engine();
    Probe* p = e.createNode("P")->addComponent<Probe>();
    // No frame has this number, so a call that never runs fails the comparison.
    int64_t ranAt = -1;
    bool flag = false;
    Ctx ctx{e, *p, ranAt, flag};
    p->registerCallable("Mark", [&](Component&) { ranAt = e.frameCount(); });
    p->onUpdate = [&](Probe&) { c.onUpdate(ctx); };
    h.frame();
    if (c.afterFrame1) c.afterFrame1(ctx);
    // Goes on to frame 8, well past the latest expected frame 4, so that a late or repeated run
    // shows up as a wrong number.
    h.frame(7);
    EXPECT_EQ(ranAt, c.expectFrame);
}

// Acts once, in frame 1's Update.
std::function<void(Ctx&)> atFrame1(std::function<void(Ctx&)> f) {
    // Copies f, because the returned function outlives this call. The frame check is needed since
    // Update runs in every frame: without it the action would be started again each time and ranAt
    // would hold a later frame.
    return [f](Ctx& c) {
        if (c.e.frameCount() == 1) f(c);
    };
}

// Wraps a wait into a frame 1 action that starts waitThen on the probe. The wait function is
// copied at each level, while the context is captured by reference, which works because it lives
// in the test body for all frames.
std::function<void(Ctx&)> routineWith(std::function<Routine::Suspend(Ctx&)> w) {
    return atFrame1([w](Ctx& c) { c.p.startRoutine(waitThen(c.e, c.ranAt, [w, &c] { return w(c); })); });
}

// A call made in frame 1 counts from 0.1 s. With 0.3 it is due at 0.4 s, the start of frame 4;
// with 0.25 it is due at 0.35 s, after frame 3 has started, so it also runs in frame 4.
INSTANTIATE_TEST_SUITE_P(
    Table, Timing,
    ::testing::Values(
        // delayed named calls (frame n starts at n * 0.1 s)
        TimingCase{"invoke_0_from_update", atFrame1([](Ctx& c) { c.p.invoke("Mark", 0); }), nullptr, 1},
        TimingCase{"invoke_0_3", atFrame1([](Ctx& c) { c.p.invoke("Mark", 0.3); }), nullptr, 4},
        TimingCase{"invoke_0_25", atFrame1([](Ctx& c) { c.p.invoke("Mark", 0.25); }), nullptr, 4},
        TimingCase{"invoke_0_between_frames", [](Ctx&) {}, [](Ctx& c) { c.p.invoke("Mark", 0); }, 2},
        TimingCase{"invoke_0_from_a_delayed_call", atFrame1([](Ctx& c) {
                       // Outer itself runs in frame 1. The zero delay call it makes is not served
                       // in that same pass but in frame 2, so calls that keep re-invoking
                       // themselves cannot hold up a frame.
                       c.p.registerCallable("Outer", [](Component& self) { self.invoke("Mark", 0); });
                       c.p.invoke("Outer", 0);
                   }),
                   nullptr, 2},
        TimingCase{"invoke_negative_is_0", atFrame1([](Ctx& c) { c.p.invoke("Mark", -1); }), nullptr, 1},
        // routines: never resumed in the frame they began waiting
        TimingCase{"next_frame",
                   routineWith([](Ctx& c) { return c.p.started(), Routine::Suspend{[] { return true; }}; }),
                   nullptr, 2},
        TimingCase{"until_already_true",
                   routineWith([](Ctx&) { return Routine::Suspend{[] { return true; }}; }), nullptr, 2},
        TimingCase{"until_set_in_update_of_frame_3",
                   [](Ctx& c) {
                       if (c.e.frameCount() == 1)
                           c.p.startRoutine(waitThen(
                               c.e, c.ranAt, [&c] { return Routine::Suspend{[&c] { return c.flag; }}; }));
                       // The routine goes on in this same frame 3, so its condition is tested
                       // after Update has run.
                       if (c.e.frameCount() == 3) c.flag = true;
                   },
                   nullptr, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Waits written with the public awaitables, each resumed at a known frame.
struct AwaitCase {
    const char* name;
    int what;  // 0 NextFrame, 1 WaitSeconds 0, 2 WaitSeconds 0.3, 3 WaitSeconds 0.35, 4 scene load
    int64_t expectFrame;
};

class Awaitables : public ::testing::TestWithParam<AwaitCase> {};

// Starts one routine in frame 1 that awaits what the case selects, then compares the frame in
// which the line after the wait ran.
TEST_P(Awaitables, ResumeFrame) {
    const AwaitCase& c = GetParam();
    Harness h;
    h.setFrameMicros(100000);
    Engine& e = h.engine();
    Node* owner = e.createNode("P");
    owner->setPersistent(true);  // a scene load must not end its routine
    Probe* p = owner->addComponent<Probe>();
    int64_t ranAt = -1;
    // A coroutine made from a lambda reaches its captures through the lambda object, not through
    // its own frame. The lambda must therefore stay in a named local while the routine is
    // suspended.
    auto r = [&]() -> Routine {
        switch (c.what) {
            case 0:
                co_await NextFrame{};
                break;
            case 1:
                co_await WaitSeconds{0};
                break;
            case 2:
                co_await WaitSeconds{0.3};
                break;
            case 3:
                co_await WaitSeconds{0.35};
                break;
            case 4:
                co_await e.loadScene("Start");
                break;
        }
        ranAt = e.frameCount();
    };
    p->onUpdate = [&](Probe&) {
        if (e.frameCount() == 1) p->startRoutine(r());
    };
    h.frame(8);
    EXPECT_EQ(ranAt, c.expectFrame);
}

// Waits start at 0.1 s: 0.3 ends at 0.4 s in frame 4, while 0.35 ends at 0.45 s and so goes on in
// frame 5. A wait of 0 seconds still costs one frame.
INSTANTIATE_TEST_SUITE_P(Table, Awaitables,
                         ::testing::Values(AwaitCase{"next_frame", 0, 2}, AwaitCase{"seconds_0", 1, 2},
                                           AwaitCase{"seconds_0_3", 2, 4}, AwaitCase{"seconds_0_35", 3, 5},
                                           // read at frame 2, scene replaced at frame 3
                                           AwaitCase{"scene_load", 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, NestedRoutineFinishesBeforeParentGoesOn) {
    Harness h;
    Engine& e = h.engine();
    std::vector<std::string> log;
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        log.push_back("parent after " + std::to_string(e.frameCount()));
    };
    // Runs the parent and, inside it, the child up to its first wait before returning, so the log
    // has an entry before any frame.
    e.startRoutine(parent());
    EXPECT_EQ(log, std::vector<std::string>{"child start"});
    // Both began waiting in frame 0; the parent goes on in the pass where the child ends.
    h.frame(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after 1"}));
    EXPECT_EQ(e.routineCount(), 0u);
}

TEST(Routines, EndWithTheirOwnerAndWhenStopped) {
    Harness h;
    Engine& e = h.engine();
    int ticks = 0;
    auto loop = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    Node* n = e.createNode("Owner");
    Probe* p = n->addComponent<Probe>();
    p->startRoutine(loop());
    // Started on the engine and not on a component, so destroying the node leaves it running and
    // stopRoutine has to end it.
    RoutineId free = e.startRoutine(loop());
    h.frame(2);
    EXPECT_EQ(ticks, 6);  // two routines: first run + two frames each
    e.destroyImmediate(n);
    e.stopRoutine(free);
    h.frame(2);
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(e.routineCount(), 0u);
}

TEST(Routines, ThrowingRoutineIsLoggedAndDropped) {
    Harness h;
    std::vector<std::string> errors;
    auto old = setLogSink([&](LogLevel lv, const std::string& m) {
        if (lv == LogLevel::Error) errors.push_back(m);
    });
    auto bad = [&]() -> Routine {
        // Moves the throw into a later frame, so the exception leaves a resumed routine and not
        // the startRoutine call.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    h.engine().startRoutine(bad());
    h.frame(2);
    // The sink captures the local errors by reference, so the old one goes back before the ASSERT
    // below, which may leave the test early.
    setLogSink(old);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(h.engine().routineCount(), 0u);
}

TEST(DelayedCalls, UnknownNameIsRefusedAndCancelWorks) {
    Harness h;
    std::vector<std::string> errors;
    auto old = setLogSink([&](LogLevel lv, const std::string& m) {
        if (lv == LogLevel::Error) errors.push_back(m);
    });
    Probe* p = h.engine().createNode("P")->addComponent<Probe>();
    int calls = 0;
    p->registerCallable("Login", [&](Component&) { ++calls; });
    EXPECT_FALSE(p->invoke("Nope", 0));
    EXPECT_TRUE(p->invoke("Login", 0.5));
    EXPECT_TRUE(p->isInvoking("Login"));
    p->cancelInvoke("Login");
    EXPECT_FALSE(p->isInvoking("Login"));
    // Once both due times have passed, calls would be 2 if the cancelled call had survived.
    p->invoke("Login", 0.1);
    h.advance(1000);
    setLogSink(old);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nope"), std::string::npos);
}

TEST(DelayedCalls, DroppedWhenTheComponentIsDestroyed) {
    Harness h;
    Node* n = h.engine().createNode("P");
    Probe* p = n->addComponent<Probe>();
    int calls = 0;
    p->registerCallable("Login", [&](Component&) { ++calls; });
    p->invoke("Login", 0.1);
    h.engine().destroy(n);
    h.advance(500);
    EXPECT_EQ(calls, 0);
}

}  // namespace
