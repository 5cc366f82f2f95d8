// The item tables through the client's loader against their peer: bare libbz2
// decompression plus a plain nlohmann parse of the same file bytes. A synthetic
// 5,000-row zrItemInfo and a 3,000-row zrItemStar are loaded in turns with the
// peer inside each iteration, so both see the same machine load. Counters:
// client_ms, peer_ms (mean of each) and ratio (client / peer); run with
// repetitions, the median ratio is the figure.
#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "stable/zrItemManager.h"
#include "tools/content/ContentGen.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Builds a numbered column name: Key("sr", 3) gives "sr3".
std::string Key(const char* name, int n) {
    std::string s = name;
    s += std::to_string(n);
    return s;
}

zrcontent::Json Info_Rows(int n) {
    zrcontent::Json rows = zrcontent::Json::array();
    const char* stats[] = {"speed", "energy", "power", "temper", "grass", "mud", "genetic"};
    for (int i = 0; i < n; ++i) {
        // Deals the rows over eleven thousands: i = 0 gives 1000, i = 10 gives 11000 and i = 11
        // gives 1001. Numbers stay unique while i / 11 is below 1000, that is up to 11000 rows;
        // row 11000 would repeat the 2000 of row 1.
        const int no = 1000 * (1 + i % 11) + i / 11;
        zrcontent::Json r = {
            {"enable", i % 9 != 0},
            {"item_no", no},
            {"max_star", i % 6},
            {"name_en", "Item " + std::to_string(no)},
            {"name_tw", "Item " + std::to_string(no)},
            {"desc", "A plain piece of gear for the stable, number " + std::to_string(i) + "."}};
        for (int k = 0; k < 7; ++k) r[stats[k]] = (i + k) % 12;
        rows.push_back(std::move(r));
    }
    return rows;
}

zrcontent::Json Star_Rows(int n) {
    zrcontent::Json rows = zrcontent::Json::array();
    const char* stats[] = {"speed", "energy", "power", "temper", "grass", "mud", "genetic"};
    for (int i = 0; i < n; ++i) {
        // Same scheme over seven thousands. With 3000 rows the offset i / 7 reaches 428, and 5000
        // info rows fill offsets 0 to 453 in each thousand, so every star row names an item that
        // the info table has.
        zrcontent::Json r = {{"id", i + 1}, {"item_no", 1000 * (1 + i % 7) + i / 7}};
        for (int m = 1; m <= 5; ++m) r[Key("m", m)] = 1000 * m * (1 + i % 4);
        for (int m = 1; m <= 5; ++m) r[Key("sr", m)] = 5 * m;
        // Falls from 97 at r1 to 10 at r30, so the values stay positive.
        for (int k = 1; k <= 30; ++k) r[Key("r", k)] = 100 - 3 * k;
        // Seven stats at five levels add 35 columns, speed1 to genetic5, and bring a row to 77
        // fields.
        for (int l = 1; l <= 5; ++l)
            for (int k = 0; k < 7; ++k) r[Key(stats[k], l)] = (i + l + k) % 9;
        rows.push_back(std::move(r));
    }
    return rows;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The peer: the file's bytes, the stream header put back, libbz2 in one call
// into a buffer of the known size, nlohmann parse.
size_t Peer(const fs::path& p, size_t textSize) {
    std::vector<uint8_t> bytes = Read(p);
    // Changes the bytes in place and must come before the decompression, which needs the stream
    // header.
    zrFileManager::Restore_Header(bytes);
    std::string text(textSize, '\0');
    // Goes in as the buffer's capacity and comes back as the length written. If the text does not
    // fit, libbz2 returns an error and Peer returns 0, which the caller's row check catches.
    unsigned outLen = static_cast<unsigned>(text.size());
    if (BZ2_bzBuffToBuffDecompress(text.data(), &outLen, reinterpret_cast<char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), 0, 0) != BZ_OK)
        return 0;
    text.resize(outLen);
    return nlohmann::json::parse(text).size();
}

void BM_ItemTablesAgainstBareParse(benchmark::State& state) {
    const fs::path docs = fs::temp_directory_path() / "zr_bench_tables";
    fs::create_directories(docs);
    const auto info = Info_Rows(5000), star = Star_Rows(3000);
    // Taken before the timed loop, so the peer spends no time finding or growing its output size.
    const size_t infoText = info.dump().size(), starText = star.dump().size();
    {
        // The streams are temporaries, closed at the end of each statement, so both files are
        // complete before anything reads them.
        auto a = zrcontent::Make_Table(info), b = zrcontent::Make_Table(star);
        std::ofstream(docs / "zrItemInfo.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
        std::ofstream(docs / "zrItemStar.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    zrObjectManager om;
    om.Set_LogPath((fs::temp_directory_path() / "zrLog_bench.txt").string());
    // Has to be in place before the loads below, so that they read the generated files in docs.
    om.Replace_Manager(zrObjectManager::SLOT_File,
                       std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, docs.string()));
    zrItemManager* items = om.Get_ItemManager();
    double client = 0, peer = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const int ok = items->_Load_ItemInfo() + items->_Load_ItemStar();
        client += msSince(t0);
        // The tables are loaded again in each iteration, so the counts hold only if a load
        // replaces the earlier rows instead of adding to them. The check sits outside both timed
        // spans.
        if (ok != 2 || items->Get_ItemCount() != 5000 || items->Get_StarCount() != 3000)
            state.SkipWithError("the client did not load the tables");
        t0 = Clock::now();
        const size_t n =
            Peer(docs / "zrItemInfo.bytes", infoText) + Peer(docs / "zrItemStar.bytes", starText);
        peer += msSince(t0);
        // 5000 info rows and 3000 star rows; a failed decompression adds 0 and misses the sum.
        if (n != 8000) state.SkipWithError("the peer did not parse the tables");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["client_ms"] = client / n;
    state.counters["peer_ms"] = peer / n;
    state.counters["ratio"] = client / peer;
    // The body runs again for each repetition and writes its files anew, so nothing is needed from
    // an earlier run.
    fs::remove_all(docs);
}
BENCHMARK(BM_ItemTablesAgainstBareParse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->DisplayAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
