// Chat rows: 1,000 pushed world lines into a full channel (each one draws a row,
// trims the top one and re-lays the 48 others) against drawing the same lines
// into a channel below the cap (emptied by a whole list before it fills), in
// turns inside each iteration on the same interface scene. Counters: client_us
// (full channel) and peer_us (below the cap), mean per 1,000 lines, and ratio
// (client / peer, the goal is at most 3); run with repetitions, the median
// ratio is the figure. A frame runs after every tenth line in both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiKinds.h"
#include "social/zrFormChat.h"
#include "ui/zrGUIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace C = Common;

constexpr int kLines = 1000;

std::string Line(int id) {
    return R"({"id":)" + std::to_string(id) +
           R"(,"char_id":600,"name":"Rider","level":9,"msg":"a line of chat\nwith two rows","second":1})";
}

struct Scene {
    Scene() {
        const char* r = std::getenv("ZR_ROOT");
        plat::EngineConfig cfg;
        cfg.assetsRoot = std::string(r && *r ? r : std::filesystem::current_path().string()) + "/assets";
        engine = std::make_unique<plat::Engine>(cfg);
        zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
        zrMain::Register();
        plat::uiRegisterKinds();
        std::string err;
        ok = engine->bootScene("Interface", &err);
        om = std::make_unique<zrObjectManager>();
        om->Set_Mode(2);
        om->Get_GUIManager()->Create();
        chat = om->Get_GUIManager()->Get_Form<zrFormChat>();
    }
    // One line; every tenth a frame, which frees the destroyed rows as the game's frames do.
    void Push(int id) {
        const std::string s = Line(id);
        om->On_RecvMsg(C::ZRS_CHAT_WORLD, 0, 0, &s);
        if (id % 10 == 0) engine->frame();
    }
    void Empty() {
        const std::string s = R"({"chat":[{"id":1,"char_id":600,"msg":"x"}]})";
        om->On_RecvMsg(C::ZRS_CHAT_WORLD_ALL, 0, 0, &s);
    }
    std::unique_ptr<plat::Engine> engine;
    std::unique_ptr<zrObjectManager> om;
    zrFormChat* chat = nullptr;
    bool ok = false;
};

void BM_ChatRows(benchmark::State& state) {
    Scene sc;
    if (!sc.ok || !sc.chat) {
        state.SkipWithError("no interface scene (set ZR_ROOT)");
        return;
    }
    double client = 0, peer = 0;
    int64_t n = 0, id = 2;
    for (auto _ : state) {
        // Full: the channel holds its 49 rows before the timed lines.
        for (int i = 0; i < 49; ++i) sc.Push(int(id++));
        auto t0 = Clock::now();
        for (int i = 0; i < kLines; ++i) sc.Push(int(id++));
        auto t1 = Clock::now();
        // Below the cap: a whole list of one line starts the channel over every 40 lines.
        for (int i = 0; i < kLines; ++i) {
            if (i % 40 == 0) {
                auto p0 = Clock::now();
                sc.Empty();
                t1 += Clock::now() - p0;  // the rebuild is not a drawn line
            }
            sc.Push(int(id++));
        }
        auto t2 = Clock::now();
        client += std::chrono::duration<double, std::micro>(t1 - t0).count();
        peer += std::chrono::duration<double, std::micro>(t2 - t1).count();
        ++n;
        benchmark::DoNotOptimize(sc.chat->Get_WList().size());
    }
    state.counters["client_us"] = client / double(n);
    state.counters["peer_us"] = peer / double(n);
    state.counters["ratio"] = peer > 0 ? client / peer : 0;
}
BENCHMARK(BM_ChatRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
