// Coat and silks composition against bare PNG decoding of the same layers, and
// threaded against single-threaded scaling.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/zrCacheManager.h"
#include "platform/media/Png.h"
#include "ui/zrHorseModel.h"
#include "ui/zrTextureEnv.h"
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

void BM_DecodeLayers(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : kLayers) {
        std::ifstream f(docs() + "/" + name, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        for (const auto& bytes : files) {
            plat::Image img;
            benchmark::DoNotOptimize(plat::DecodePng(bytes.data(), bytes.size(), img));
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
}
BENCHMARK(BM_DecodeLayers)->Unit(benchmark::kMillisecond);

void BM_ComposeCoatAndSilks(benchmark::State& state) {
    zrTextureEnv::_stDocPath = docs();
    zrTextureManager tm;
    tm.Create_Tex();
    zrCacheManager cache;
    cache.Create(0);  // no caching: every iteration paints
    zrHorseData h;
    h.id = 7, h.iSex = 1, h.iSkin = 1001, h.iHair = 1, h.iTail = 1, h.iHead = 1, h.iLeg = 1;
    zrHorseModel model;
    model.Set_EQ({.iMask = 1001, .iSock = 2001, .iNose = 3001, .iHoof = 4001, .iSeat = 5001, .iWhip = 6001});
    zrTextureData silks;
    silks.iPaCap = 1, silks.iPaShirt = 2, silks.iPaSleeve = 1, silks.iCoCap = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.Mix_Texture(false, true, 3, &h, "bench"));
        benchmark::DoNotOptimize(zrJockeyModel::Compose(false, &silks, 6001, 0));
    }
}
BENCHMARK(BM_ComposeCoatAndSilks)->Unit(benchmark::kMillisecond);

// Arg: cores (1 = the calling thread alone).
void BM_Scale512To256(benchmark::State& state) {
    zrPixels src(512 * 512);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = plat::Color(float(i % 512) / 511, float(i / 512) / 511, 0, 1);
    zrTextureScale::Set_Cores(static_cast<int>(state.range(0)));
    const bool bilinear = state.range(1) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zrTextureScale::ThreadedScale(&src, 512, 512, 256, 256, bilinear));
    zrTextureScale::Set_Cores(0);
}
BENCHMARK(BM_Scale512To256)
    ->ArgNames({"cores", "bilinear"})
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
