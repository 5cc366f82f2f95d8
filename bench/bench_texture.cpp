// Coat and silks composition against bare PNG decoding of the same layers, and
// threaded against single-threaded scaling; each pair timed in turns in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/zrCacheManager.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/media/Png.h"
#include "ui/zrHorseModel.h"
#include "ui/zrTextureJockey.h"
#include "ui/zrTextureManager.h"
#include "ui/zrTextureScale.h"

namespace {

std::string docs() {
    const char* r = std::getenv("ZR_ROOT");
    return std::string(r ? r : ".") + "/assets/textures";
}

// The layers one coat (all items, belt, number) and one silks set (patterns and
// whip; the base set is loaded once) decode.
const char* kLayers[] = {"Texture/Horse/Skin/skin_1001.png",
                         "Texture/Horse/Head/head_0001.png",
                         "Texture/Horse/Hair/hair_0001.png",
                         "Texture/Horse/Leg/leg_0001.png",
                         "Texture/Horse/Tail/tail_0001.png",
                         "Texture/Item/belt.png",
                         "Texture/Item/eq_1001.png",
                         "Texture/Item/eq_2001.png",
                         "Texture/Item/eq_3001.png",
                         "Texture/Item/eq_4001.png",
                         "Texture/Item/eq_5001.png",
                         "Texture/Item/num_3.png",
                         "Texture/Jockey/Cap/cap_p01.png",
                         "Texture/Jockey/Shirt/shirt_p02.png",
                         "Texture/Jockey/Sleeve/sleeve_p01.png",
                         "Texture/Item/eq_6001.png"};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// One coat and one silks set composed, in turns with the bare decode of their layers
// from memory, so that both see the same machine load. Counters: decode_ms and
// compose_ms (mean of each) and ratio (compose / decode).
void BM_ComposeAgainstDecode(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : kLayers) {
        std::ifstream f(docs() + "/" + name, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // The running object manager, reading the layers from the asset folder.
    zrObjectManager om;
    om.Set_LogPath((std::filesystem::temp_directory_path() / "zrLog_bench.txt").string());
    om.Replace_Manager(zrObjectManager::SLOT_File,
                       std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, docs()));
    om.Get_TextureManager()->Create_Tex();
    om.Get_CacheManager()->Create(0);  // no caching: every iteration paints
    zrHorseData h;
    h.id = 7, h.iSex = 1, h.iSkin = 1001, h.iHair = 1, h.iTail = 1, h.iHead = 1, h.iLeg = 1;
    zrHorseModel model;
    model.Set_EQ({.iMask = 1001, .iSock = 2001, .iNose = 3001, .iHoof = 4001, .iSeat = 5001, .iWhip = 6001});
    zrTextureData silks;
    silks.iPaCap = 1, silks.iPaShirt = 2, silks.iPaSleeve = 1, silks.iCoCap = 3;
    double decode = 0, compose = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const auto& bytes : files) {
            plat::Image img;
            benchmark::DoNotOptimize(plat::DecodePng(bytes.data(), bytes.size(), img));
            benchmark::DoNotOptimize(img.rgba.data());
        }
        decode += msSince(t0);
        t0 = Clock::now();
        benchmark::DoNotOptimize(model.Mix_Texture(false, true, 3, &h, "bench"));
        benchmark::DoNotOptimize(zrJockeyModel::Compose(false, &silks, 6001, 0));
        compose += msSince(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["decode_ms"] = decode / n;
    state.counters["compose_ms"] = compose / n;
    state.counters["ratio"] = compose / decode;
}
BENCHMARK(BM_ComposeAgainstDecode)->Unit(benchmark::kMillisecond);

// A picture twice the result's side scaled down, in turns on the calling thread
// alone and with up to `cores` cores, so that both see the same machine load.
// Args: result side, cores, bilinear (0 = nearest pixel). Small results use fewer
// cores than given (zrTextureScale::Cores_For). Counters: one_us and many_us (mean
// time of a scaling each way) and speedup (one / many).
void BM_Scale(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int cores = static_cast<int>(state.range(1));
    const bool bilinear = state.range(2) != 0;
    const int src = side * 2;
    zrPixels pixels(size_t(src) * src);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = plat::Color(float(i % src) / float(src - 1), float(i / src) / float(src - 1), 0, 1);
    auto timed = [&](int n) {
        zrTextureScale::Set_Cores(n);
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(zrTextureScale::ThreadedScale(&pixels, src, src, side, side, bilinear));
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    double one = 0, many = 0;
    for (auto _ : state) {
        one += timed(1);
        many += timed(cores);
    }
    zrTextureScale::Set_Cores(0);
    const double n = static_cast<double>(state.iterations());
    state.counters["one_us"] = one / n;
    state.counters["many_us"] = many / n;
    state.counters["speedup"] = one / many;
}
void ScaleArgs(benchmark::internal::Benchmark* b) {
    for (int bilinear : {0, 1})
        for (int side : {64, 96, 128, 192, 256, 384, 512})
            for (int cores : {2, 4}) b->Args({side, cores, bilinear});
}
BENCHMARK(BM_Scale)->ArgNames({"side", "cores", "bilinear"})->Apply(ScaleArgs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
