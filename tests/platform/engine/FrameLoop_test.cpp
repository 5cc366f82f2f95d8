/*
 * Pins down what one engine frame does with the time that has passed and in which order it calls
 * out. The table tests move the virtual clock by hand and count the fixed steps that each frame
 * takes from the accumulated time. The order test lets hooks, components, a routine and a delayed
 * call write into one shared log and compares it with the full expected sequence. The rest checks
 * that removed hooks stay silent and that an exception ends just the call that threw it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/Harness.h"

using namespace plat;
using plat::test::Harness;
using plat::test::Probe;

namespace {

// frameMicros and steps run in parallel, one entry per frame.
struct StepCase {
    const char* name;
    double fixedStep;
    std::vector<int64_t> frameMicros;
    std::vector<int> steps;  // fixed steps run in each frame
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

// Moves the clock and calls the engine directly, since each frame has its own length. The step
// counter is a running total, so the difference around a frame gives that frame's steps.
TEST_P(FixedSteps, CountPerFrame) {
    const StepCase& c = GetParam();
    Harness::Options o;
    o.fixedStep = c.fixedStep;
    Harness h(o);
    std::vector<int> got;
    for (int64_t us : c.frameMicros) {
        int64_t before = h.engine().fixedStepCount();
        h.clock().advanceMicros(us);
        h.engine().frame();
        got.push_back(int(h.engine().fixedStepCount() - before));
    }
    EXPECT_EQ(got, c.steps);
}

// Time short of a step is carried over. In thirty_fps 33333 us give one step and leave 13333, the
// next frame makes 46666 for two steps and leaves 6666, and the last makes exactly 40000 for two.
// In stall_bounded 1/3 s holds 16 steps of 0.02 s and leaves about 0.013 s.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedSteps,
    ::testing::Values(StepCase{"exact_step", 0.02, {20000}, {1}},
                      StepCase{"just_short_then_due", 0.02, {19999, 1}, {0, 1}},
                      StepCase{"thirty_fps", 0.02, {33333, 33333, 33334}, {1, 2, 2}},
                      StepCase{"zero_frame", 0.02, {0, 0}, {0, 0}},
                      StepCase{"half_steps", 0.02, {10000, 10000, 10000, 10000}, {0, 1, 0, 1}},
                      StepCase{"two_and_a_half", 0.02, {50000, 10000}, {2, 1}},
                      // a long stall is bounded (1/3 s of game time at most)
                      StepCase{"stall_bounded", 0.02, {1000000, 20000}, {16, 1}},
                      StepCase{"other_step_length", 0.01, {33333, 33333}, {3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLoop, StallMovesGameTimeByAtMostTheBound) {
    Harness h;
    h.clock().advanceMicros(5000000);
    h.engine().frame();
    EXPECT_NEAR(h.engine().deltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_EQ(h.engine().maxFixedStepsPerFrame(), 16);
}

// Every phase, the engine's own work and the hooks, in the documented order.
TEST(FrameLoop, PhaseOrder) {
    std::vector<std::string> log;
    Harness h;
    Engine& e = h.engine();
    // In the expected log a phase's hook comes after the engine's own work in that phase, so its
    // entry marks where the phase ends. The destruction of D is the exception and follows
    // hook.EndOfFrame.
    for (int p = 0; p < kPhaseCount; ++p)
        e.addHook(Phase(p), [&log, p] { log.push_back(std::string("hook.") + phaseName(Phase(p))); });
    Node* n = e.createNode("P");
    Probe* probe = n->addComponent<Probe>();
    probe->log = &log;
    probe->registerCallable("Call", [&log](Component&) { log.push_back("P.call"); });
    h.setFrameMicros(20000);  // one fixed step per frame
    h.frame();                // Start happens here
    Node* doomed = e.createNode("D");
    doomed->addComponent<Probe>()->log = &log;
    // Leaves just the second frame in the log, without P's Start.
    log.clear();

    bool flag = false;
    // The closure needs a name that outlives the frame below: a coroutine lambda reads its
    // captures through the closure object, not from its own frame.
    auto routine = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("routine");
    };
    probe->startRoutine(routine());
    // All three requests are made during Update and take effect later in the same frame: the
    // routine resumes in Routines, the call with delay 0 runs in DelayedCalls, and D goes at the
    // frame's end.
    probe->onUpdate = [&](Probe& p) {
        flag = true;
        p.invoke("Call", 0);
        e.destroy(doomed);
        p.onUpdate = nullptr;
    };
    h.frame();
    std::vector<std::string> want = {
        "hook.SceneActivation", "hook.Focus",      "hook.InputLatch", "P.FixedUpdate", "D.FixedUpdate",
        "hook.FixedStep",       "hook.Start",      "hook.UiEvents",   "P.Update",      "D.Update",
        "hook.Update",          "hook.HttpPump",   "routine",         "hook.Routines", "P.call",
        "hook.DelayedCalls",    "hook.EndOfFrame", "D.OnDisable",     "D.OnDestroy"};
    // D was made after frame 1's Start phase: its Start comes in frame 2
    // and no FixedUpdate reaches it before.
    want.erase(std::find(want.begin(), want.end(), "D.FixedUpdate"));
    want.insert(std::find(want.begin(), want.end(), "hook.Start"), "D.Start");
    EXPECT_EQ(log, want);
}

TEST(FrameLoop, RemovedHookStopsRunning) {
    Harness h;
    int calls = 0;
    HookId id = h.engine().addHook(Phase::HttpPump, [&] { ++calls; });
    h.frame(2);
    h.engine().removeHook(id);
    h.frame(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace

namespace {

// Throws from the one hook named in where, and from none while it is empty.
class Thrower : public plat::Cloneable<Thrower> {
public:
    const char* where = "";
    void Awake() override { maybe("Awake"); }
    void Update() override { maybe("Update"); }

private:
    void maybe(const char* hook) {
        if (std::string(where) == hook) throw std::runtime_error(std::string("bad ") + hook);
    }
};

// A component or hook that throws is logged; the frame and the others go on.
TEST(FrameLoop, ThrowingHooksAreLoggedAndContained) {
    std::vector<std::string> log, errors;
    Harness h;
    auto old = setLogSink([&](LogLevel lv, const std::string& m) {
        if (lv == LogLevel::Error) errors.push_back(m);
    });
    Engine& e = h.engine();
    e.createNode("A")->addComponent<Thrower>()->where = "Update";
    Node* b = e.createNode("B");
    // An active node would wake the component inside addComponent, before where is set.
    // Deactivating B first delays Awake until setActive(true), so its error is logged before the
    // frame and comes first in errors.
    b->setActive(false);
    b->addComponent<Thrower>()->where = "Awake";
    b->setActive(true);
    Probe* p = e.createNode("P")->addComponent<Probe>();
    p->log = &log;
    e.addHook(Phase::HttpPump, [] { throw std::runtime_error("pump"); });
    e.addHook(Phase::HttpPump, [&] { log.push_back("second hook"); });
    h.frame();
    // The sink refers to the local errors vector, so it is replaced before the ASSERT below, which
    // can leave the test early.
    setLogSink(old);
    EXPECT_EQ(log, (std::vector<std::string>{"P.Start", "P.Update", "second hook"}));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("bad Awake"), std::string::npos);
    EXPECT_NE(errors[1].find("bad Update"), std::string::npos);
    EXPECT_NE(errors[2].find("pump"), std::string::npos);
}

}  // namespace
