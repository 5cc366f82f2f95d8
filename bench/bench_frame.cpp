// What one frame costs.
// BM_InterfaceFrameAgainstEmptyScene: one frame (1/30 s of game time) of the
// interface scene with the whole form catalogue made and bound, against one
// frame of an engine with an empty scene. Counters: frame_us, empty_us (mean
// of each) and ratio (frame / empty); objects is the interface registry size,
// live its count of started, active and enabled components.
// BM_FrameWithIdleRegistry: one frame of 100 live components in an engine
// that also holds N idle nodes, each with a component that never starts
// (kind 0: the node is inactive; kind 1: the node is active and the
// component disabled), against the same live components without them. Counters: frame_us,
// peer_us and ratio; a ratio near 1 means a frame's cost does not follow
// the registry's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "breeding/zrFormMarketMenu.h"
#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiKinds.h"
#include "ui/zrBGManager.h"
#include "ui/zrGUIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int64_t kFrameUs = 1000000 / 30;

double usSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

struct Rig {
    std::shared_ptr<plat::VirtualClock> clock = std::make_shared<plat::VirtualClock>();
    std::unique_ptr<plat::Engine> engine;

    explicit Rig(const std::string& assets = "assets") {
        plat::EngineConfig cfg;
        cfg.clock = clock;
        cfg.assetsRoot = assets;
        engine = std::make_unique<plat::Engine>(cfg);
    }
    void frame() {
        clock->advanceMicros(kFrameUs);
        engine->frame();
    }
};

std::string assetsRoot() {
    const char* root = std::getenv("ZR_ROOT");
    return std::string(root ? root : ".") + "/assets";
}

// One frame of each rig per iteration, timed apart: the measured rig's frame,
// its peer's (under peerKey) and their ratio.
void FramePair(benchmark::State& state, Rig& measured, Rig& peer, const char* peerKey) {
    double measuredUs = 0, peerUs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        measured.frame();
        measuredUs += usSince(t0);
        t0 = Clock::now();
        peer.frame();
        peerUs += usSince(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = measuredUs / n;
    state.counters[peerKey] = peerUs / n;
    state.counters["ratio"] = measuredUs / peerUs;
}

void BM_InterfaceFrameAgainstEmptyScene(benchmark::State& state) {
    // The peer first: the interface engine is the current one for the game.
    Rig empty(assetsRoot());
    Rig ui(assetsRoot());
    plat::uiRegisterKinds();
    std::string err;
    if (!ui.engine->bootScene("Interface", &err)) {
        state.SkipWithError(("no interface scene: " + err).c_str());
        return;
    }
    zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
    zrObjectManager om;
    om.TickHook = [&] { return ui.clock->micros() / 1000; };
    om.Set_Mode(2);
    zrGUIManager* gui = om.Get_GUIManager();
    gui->Create();
    om.Get_BGManager()->Create();
    zrFormMarketMenu::Load_LuckyDraw();
    gui->Load_Templates({Common::ZR_FORM_GROUP_BATTLE_BG, Common::ZR_FORM_GROUP_BATTLE_MENU,
                         Common::ZR_FORM_GROUP_BATTLE_MEMBER, Common::ZR_FORM_GROUP_BATTLE_REWARD,
                         Common::ZR_FORM_GROUP_BATTLE_RESULT, Common::ZR_FORM_GROUP_BATTLE_RANK,
                         Common::ZR_FORM_GROUP_BATTLE_RECORD},
                        false, 0);
    if (gui->Get_FormList().size() != 161) {
        state.SkipWithError("the catalogue is not whole");
        return;
    }
    for (int i = 0; i < 60; ++i) ui.frame(), empty.frame();  // past every Start

    FramePair(state, ui, empty, "empty_us");
    state.counters["objects"] = static_cast<double>(ui.engine->objectCount());
    state.counters["live"] = static_cast<double>(ui.engine->liveCount());
    zrObjectManager::Tap = {};
}
BENCHMARK(BM_InterfaceFrameAgainstEmptyScene)->Repetitions(5)->DisplayAggregatesOnly(true);

class Ticker : public plat::Cloneable<Ticker> {
public:
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    int64_t fixed = 0, updates = 0;
};

void addLive(plat::Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.createNode("live" + std::to_string(i))->addComponent<Ticker>();
}

void BM_FrameWithIdleRegistry(benchmark::State& state) {
    const int idle = static_cast<int>(state.range(0));
    const bool disabled = state.range(1) == 1;
    Rig peer, big;
    addLive(*peer.engine, 100);
    addLive(*big.engine, 50);
    for (int i = 0; i < idle; ++i) {
        plat::Node* n = big.engine->createNode("idle" + std::to_string(i));
        if (disabled)
            n->addComponent<Ticker>()->setEnabled(false);
        else {
            n->setActive(false);
            n->addComponent<Ticker>();
        }
    }
    addLive(*big.engine, 50);
    for (int i = 0; i < 3; ++i) peer.frame(), big.frame();

    FramePair(state, big, peer, "peer_us");
    state.counters["objects"] = static_cast<double>(big.engine->objectCount());
}
BENCHMARK(BM_FrameWithIdleRegistry)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
