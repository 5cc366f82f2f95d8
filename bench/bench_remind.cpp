// The reminder manager's fixed step (ride and watch checks) plus one race
// lookup, with 200 regular races and 50 reminders held, against the same step
// with empty lists. Both run in turns inside each iteration so they see the
// same machine load. Counters: full_us, empty_us (mean per step) and ratio
// (full / empty); with repetitions, the median ratio is the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "ui/zrGUIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace C = Common;
constexpr int kSteps = 2000;

std::string Races(int n) {
    std::string s = "{\"s_race\":[";
    for (int i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string("{\"no\":") + std::to_string(1000 + i) +
             ",\"lv\":" + std::to_string(i % 7) + ",\"se\":2100000000}";
    return s + "]}";
}

std::string Reminders(int n, int first) {
    std::string s = "{\"remind\":[";
    for (int i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string("{\"race_no\":") + std::to_string(first + 4 * i) +
             ",\"st_sec\":2100000000,\"horse_id\":0}";
    return s + "]}";
}

void Fill(zrObjectManager* om, bool full) {
    const std::string empty = "{\"remind\":[]}";
    for (int lv = 0; lv < 7; ++lv) {
        const std::string none = "{\"s_race\":[]}";
        om->On_RecvMsg(C::ZRS_RACE_LIST, lv, 0, &none);
    }
    if (full) {
        const std::string list = Races(200);  // every level mixed in one list
        om->On_RecvMsg(C::ZRS_RACE_LIST, 0, 0, &list);
    }
    const std::string ride = full ? Reminders(25, 1000) : empty;
    const std::string view = full ? Reminders(25, 1002) : empty;
    om->On_RecvMsg(C::ZRS_REMIND_RACE_LIST, 0, 0, &ride);
    om->On_RecvMsg(C::ZRS_REMIND_VIEW_LIST, 0, 0, &view);
}

double Steps(zrObjectManager* om) {
    auto* rm = om->Get_RemindManager();
    auto* sm = om->Get_SMatchManager();
    const auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        benchmark::DoNotOptimize(rm->Check_Remind());
        benchmark::DoNotOptimize(sm->Get_RaceInfo(1199));
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kSteps;
}

void BM_RemindStep(benchmark::State& state) {
    static zrObjectManager* om = [] {
        zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
        auto* m = new zrObjectManager();
        m->Set_Mode(2);
        m->Get_GUIManager()->Create();
        return m;
    }();
    double full = 0, empty = 0;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(om, true);
        state.ResumeTiming();
        full += Steps(om);
        state.PauseTiming();
        Fill(om, false);
        state.ResumeTiming();
        empty += Steps(om);
        ++n;
    }
    state.counters["full_us"] = full / double(n);
    state.counters["empty_us"] = empty / double(n);
    state.counters["ratio"] = empty > 0 ? full / empty : 0;
}

}  // namespace

BENCHMARK(BM_RemindStep)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
