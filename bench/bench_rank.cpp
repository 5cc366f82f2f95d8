// One draw of a ranking page's 100 rows against its peer: the same 400 texts
// and 100 mark states written straight into the same row widgets, prepared
// beforehand. The page runs on the interface scene with two stored lists of
// its first tab, drawn in turns (mode buttons 6607 and 6608) so every draw
// changes every label; the peer writes the two lists' texts in the same turns.
// Counters: page_us, peer_us (mean of each) and ratio (page / peer); run with
// repetitions, the median ratio is the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "standings/zrRankPage.h"
#include "ui/zrGUIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double usSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

plat::Json List(int mode) {
    plat::Json a = plat::Json::array();
    for (int i = 0; i < 100; ++i)
        a.push_back({{"h", "Horse " + std::to_string(i + 1) + "/" + std::to_string(mode)},
                     {"n", i == 6 ? std::string("Rider") : "Owner " + std::to_string(i + 1)},
                     {"r", 250000 - 2000 * i + mode}});
    return a;
}

// What a draw writes into one row.
struct RowText {
    std::string place, horse, owner, value;
    bool bMark;
};

void BM_RankPageDrawAgainstDirectWrites(benchmark::State& state) {
    const char* root = std::getenv("ZR_ROOT");
    plat::EngineConfig cfg;
    cfg.clock = std::make_shared<plat::VirtualClock>();
    cfg.assetsRoot = std::string(root ? root : ".") + "/assets";
    plat::Engine engine(cfg);
    plat::uiRegisterKinds();
    std::string err;
    if (!engine.bootScene("Interface", &err)) {
        state.SkipWithError(("no interface scene: " + err).c_str());
        return;
    }
    zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
    zrObjectManager om;
    om.Set_Mode(2);
    om.Get_GUIManager()->Create();
    om.Get_CharManager()->Get_PData()->stName = "Rider";
    auto* page = om.Get_GUIManager()->Get_Form<zrFormRankPage>(6600);
    const plat::Json lists[2] = {List(1), List(2)};
    for (int m = 1; m <= 2; ++m) {
        const std::string text = plat::dumpJson(plat::Json{{"p1type" + std::to_string(m), lists[m - 1]}});
        om.On_RecvMsg(722, 1, uint16_t(m), &text);
    }
    auto center = zrObjectManager::Find<plat::UiCenterOnChild>("SV_06600");
    auto tab = center.get() ? zrObjectManager::FindEx("PN_06681", plat::Handle<plat::Node>(center->node()))
                            : nullptr;
    if (!tab.get() || page->Get_RowCount() != 100) {
        state.SkipWithError("the page has no tab strip or rows");
        return;
    }
    center->centerOn(tab.get());

    // The peer's widgets and texts, found and made beforehand.
    std::vector<plat::UiLabel*> labels;
    std::vector<plat::UiSprite*> marks;
    for (size_t i = 0; i < 100; ++i) {
        for (int32_t id : {6601, 6602, 6603, 6604}) labels.push_back(page->Find_Label(id, page->Get_Row(i)));
        marks.push_back(page->Find_Sprite(6607, page->Get_Row(i)));
    }
    std::vector<RowText> texts[2];
    for (int m = 0; m < 2; ++m)
        for (int i = 0; i < 100; ++i) {
            const plat::Json& e = lists[m][size_t(i)];
            texts[m].push_back({zrFormRankPage::Place_Text(i), e["h"].get<std::string>(),
                                e["n"].get<std::string>(), zrConvert::Get_NumStr(e["r"].get<int64_t>()),
                                i == 6});
        }

    double pageUs = 0, peerUs = 0;
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        auto t0 = Clock::now();
        bool bSound = false;
        page->On_ButtonClick(nullptr, 6607 + turn, bSound);
        pageUs += usSince(t0);

        t0 = Clock::now();
        const auto& t = texts[turn];
        for (size_t i = 0; i < 100; ++i) {
            labels[4 * i]->setText(t[i].place);
            labels[4 * i + 1]->setText(t[i].horse);
            labels[4 * i + 2]->setText(t[i].owner);
            labels[4 * i + 3]->setText(t[i].value);
            marks[i]->node()->setActive(t[i].bMark);
            if (t[i].bMark) marks[i]->dwColour = 0x00ffffffu;
        }
        peerUs += usSince(t0);
        benchmark::DoNotOptimize(labels.front()->getText().size());
    }
    if (labels[1]->getText() != texts[turn][0].horse) state.SkipWithError("the page did not draw its list");
    const double n = static_cast<double>(state.iterations());
    state.counters["page_us"] = pageUs / n;
    state.counters["peer_us"] = peerUs / n;
    state.counters["ratio"] = pageUs / peerUs;
    zrObjectManager::Tap = {};
}
BENCHMARK(BM_RankPageDrawAgainstDirectWrites)->Repetitions(7)->DisplayAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
