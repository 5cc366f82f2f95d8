// ybJsonEx against nlohmann-json: parse and stringify of a ~60 KB horse list.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/common/ybJsonEx.h"

namespace {

// A horse list reply as the server sends it: compact, 64-bit ids as strings.
std::string Horse_List() {
    // The fields follow from the row index alone, so every run parses the same text. The size is
    // tested before a row is added, so the row that crosses 60000 bytes is still written whole and
    // the text ends a little above that.
    std::string s = "{\"Type\":1,\"Page\":0,\"Horse\":[";
    for (int i = 0; s.size() < 60000; ++i) {
        // Every row but the first puts its comma in front, which leaves no trailing comma before
        // the closing bracket.
        if (i) s += ',';
        // Row 1 gets the id 10000007919, too large for 32 bits, hence the quotes.
        s += "{\"horse_id\":\"" + std::to_string(10000000000LL + i * 7919) + "\",\"horse_name\":\"Runner " +
             std::to_string(i) + "\",\"sex\":" + std::to_string(i % 3) +
             ",\"age\":" + std::to_string(20 + i % 40) + ",\"grow\":" + std::to_string(i % 5) +
             ",\"run_type\":" + std::to_string(i % 4) + ",\"d_min\":" + std::to_string(1000 + (i % 8) * 200) +
             ",\"d_max\":" + std::to_string(2000 + (i % 6) * 200) +
             ",\"speed\":" + std::to_string(i % 7 + 1) + ",\"power\":" + std::to_string((i + 2) % 7 + 1) +
             ",\"energy\":" + std::to_string((i + 4) % 7 + 1) +
             ",\"grass\":3,\"mud\":5,\"wet\":2,\"temper\":4" +
             ",\"genetic\":6,\"weight\":" + std::to_string(950 + i % 100) + ",\"st_weight\":1000" +
             ",\"fTrSpeed\":" + std::to_string(i % 100) +
             ".5,\"fTrPower\":12.25,\"skin\":" + std::to_string(i % 12) +
             ",\"lock\":" + (i % 2 ? "true" : "false") + ",\"pm\":\"Sire " + std::to_string(i % 50) +
             "\",\"pf\":\"Dam " + std::to_string(i % 70) + "\",\"item\":[101,0," +
             std::to_string(300 + i % 9) + ",0]}";
    }
    s += "]}";
    return s;
}

const std::string& Text() {
    // Built on the first call and kept until exit, so the benchmarks share one text and may hold
    // the reference. They call this before their loops, which keeps the building out of the
    // timing.
    static const std::string text = Horse_List();
    return text;
}

void BM_ybJsonEx_ParseStringify(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        ybJsonEx j = ybJsonEx::Parse(text);
        std::string out = j.ToString();
        benchmark::DoNotOptimize(out.data());
        // Only the lengths are compared, which is cheap enough for the timed loop. It relies on
        // ToString writing compact text and keeping numbers such as 12.25 as they were.
        if (out.size() != text.size()) state.SkipWithError("round trip changed the text");
    }
    // Counts the input once per iteration, although the text is both read and written. The peer
    // counts the same way, so their rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_nlohmann_ParseDump(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        // Without an indent argument dump() writes compact text, the same form as the input.
        std::string out = j.dump();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ybJsonEx_Parse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        ybJsonEx j = ybJsonEx::Parse(text);
        // Using the count keeps the parse result observable, so the optimizer cannot drop the
        // work.
        benchmark::DoNotOptimize(j.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_nlohmann_Parse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

// Registration order is run order, so each parser runs right beside its peer.
BENCHMARK(BM_ybJsonEx_ParseStringify);
BENCHMARK(BM_nlohmann_ParseDump);
BENCHMARK(BM_ybJsonEx_Parse);
BENCHMARK(BM_nlohmann_Parse);
BENCHMARK_MAIN();
