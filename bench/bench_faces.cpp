// Faces of other players: 100 rows painted among 2,000 loaded textures, the
// friend manager's Set_FriendIcon (shirt pictures kept per pattern, default
// faces held) against its peer, a plain name scan of the loaded objects per
// row. Both run in turns inside each iteration on the same engine. Counters:
// client_us, peer_us (mean per 100 rows) and ratio (peer / client, higher is
// better); run with repetitions, the median ratio is the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFriendManager.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Picture : plat::Object {};

constexpr int kTextures = 2000;
constexpr int kRows = 100;
constexpr int kPatterns = 40;  // pictures for patterns 0..39, every row has one

std::string Shirt(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "shirt_pattern_%03d", n);
    return name;
}

void Load(plat::Engine& e) {
    auto keep = [&](const std::string& name) {
        auto o = std::make_shared<Picture>();
        o->setName(name);
        e.resources().keep(o);
    };
    for (int i = 0; i < kTextures - kPatterns - 2; ++i) keep("texture_" + std::to_string(i));
    for (int i = 0; i < kPatterns; ++i) keep(Shirt(i));
    keep("CO_0077");
    keep("chat_img00");
}

// The peer: every row looks its picture up by name, then the default face.
void Peer_Row(int pattern, plat::UiTexture& tex) {
    auto h = zrObjectManager::Find<plat::Object>(Shirt(pattern));
    if (!h.get()) h = zrObjectManager::Find<plat::Object>("CO_0077");
    tex.setMainTexture(h.get());
}

void BM_Faces(benchmark::State& state) {
    plat::Engine e;
    Load(e);
    zrFriendManager fm;
    plat::UiTexture tex;
    double client = 0, peer = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int r = 0; r < kRows; ++r) fm.Set_FriendIcon(r % kPatterns, &tex, 0);
        auto t1 = Clock::now();
        for (int r = 0; r < kRows; ++r) Peer_Row(r % kPatterns, tex);
        auto t2 = Clock::now();
        client += std::chrono::duration<double, std::micro>(t1 - t0).count();
        peer += std::chrono::duration<double, std::micro>(t2 - t1).count();
        ++n;
        benchmark::DoNotOptimize(tex.getMainTexture());
    }
    state.counters["client_us"] = client / double(n);
    state.counters["peer_us"] = peer / double(n);
    state.counters["ratio"] = client > 0 ? peer / client : 0;
}
BENCHMARK(BM_Faces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
