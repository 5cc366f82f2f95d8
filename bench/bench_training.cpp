// The training table through the client's loader against bzip2 decompression of
// the same file alone (the bytes read, the stream header put back, libbz2 in one
// call into a buffer of the known size). A synthetic 6,000-row zrTrainInfo is
// loaded into a fresh table and decompressed in turns inside each iteration, so
// both see the same machine load. Counters: client_ms, peer_ms (mean of each) and
// ratio (client / peer); run with repetitions, the median ratio is the figure.
#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "breeding/zrTrainManager.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "tools/content/ContentGen.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

zrcontent::Json Rows(int n) {
    zrcontent::Json rows = zrcontent::Json::array();
    for (int i = 0; i < n; ++i) {
        const int no = 8000 + i % 800;
        rows.push_back({{"type", no >= 8400 ? 1 : 0},
                        {"train_no", no},
                        {"price", 100 * (i % 50)},
                        {"point", i % 3},
                        {"speed", (i % 11) * 0.5},
                        {"energy", (i % 7) * 1.5},
                        {"power", i % 5 - 2},
                        {"temper", (i % 9) * 0.25},
                        {"grass", i % 4},
                        {"mud", (i % 6) * 0.75},
                        {"fatigue", no >= 8400 ? -120 : 50 + i % 100},
                        {"weight", (i % 5 - 2) * 0.5}});
    }
    return rows;
}

size_t Peer(const fs::path& p, size_t textSize) {
    std::ifstream f(p, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    zrFileManager::Restore_Header(bytes);
    std::string text(textSize, '\0');
    unsigned outLen = static_cast<unsigned>(text.size());
    if (BZ2_bzBuffToBuffDecompress(text.data(), &outLen, reinterpret_cast<char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), 0, 0) != BZ_OK)
        return 0;
    return outLen;
}

void BM_TrainTableAgainstBareBzip2(benchmark::State& state) {
    const fs::path docs = fs::temp_directory_path() / "zr_bench_training";
    fs::create_directories(docs);
    constexpr int kRows = 6000;
    const auto rows = Rows(kRows);
    const size_t textSize = rows.dump().size();
    {
        auto a = zrcontent::Make_Table(rows);
        std::ofstream(docs / "zrTrainInfo.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
    }
    zrObjectManager om;
    om.Set_LogPath((fs::temp_directory_path() / "zrLog_bench_training.txt").string());
    om.Replace_Manager(zrObjectManager::SLOT_File,
                       std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, docs.string()));
    double client = 0, peer = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            zrTrainManager table;
            if (table._Load_TrainInfo() != 1 || table.Get_TrainList().size() != size_t(kRows))
                state.SkipWithError("the client did not load the table");
        }
        client += msSince(t0);
        t0 = Clock::now();
        if (Peer(docs / "zrTrainInfo.bytes", textSize) != textSize)
            state.SkipWithError("the peer did not unpack the table");
        peer += msSince(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["client_ms"] = client / n;
    state.counters["peer_ms"] = peer / n;
    state.counters["ratio"] = client / peer;
    fs::remove_all(docs);
}
BENCHMARK(BM_TrainTableAgainstBareBzip2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->DisplayAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
