// ybCrc against zlib's crc32 on the same buffer; results must agree.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "core/common/ybCrc.h"

namespace {

// The fixed seed gives both benchmarks identical bytes for a given size. Asking for another size
// refills the one shared buffer, so earlier references see the new contents.
const std::vector<uint8_t>& Buffer(size_t n) {
    static std::vector<uint8_t> buf;
    if (buf.size() != n) {
        std::mt19937 rng(7);
        buf.resize(n);
        for (auto& b : buf) b = static_cast<uint8_t>(rng());
    }
    return buf;
}

void BM_ybCrc(benchmark::State& state) {
    const auto& buf = Buffer(static_cast<size_t>(state.range(0)));
    // zlib inverts the value on entry and again on return. Passing ~0x7FFFFFFF starts its register
    // at 0x7FFFFFFF, and the outer ~ undoes the last inversion, leaving the raw register to
    // compare with Cal_CRC.
    uint32_t want = ~static_cast<uint32_t>(crc32(~0x7FFFFFFFu, buf.data(), static_cast<uInt>(buf.size())));
    uint32_t got = 0;
    for (auto _ : state) {
        got = ybCrc::Cal_CRC(0x7FFFFFFFu, buf.data(), buf.size());
        benchmark::DoNotOptimize(got);
    }
    // Checked once after the loop, keeping the comparison out of the timing.
    if (got != want) state.SkipWithError("result differs from zlib");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_zlib_crc32(benchmark::State& state) {
    const auto& buf = Buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        uLong c = crc32(~0x7FFFFFFFu, buf.data(), static_cast<uInt>(buf.size()));
        benchmark::DoNotOptimize(c);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_ybCrc)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_zlib_crc32)->Arg(4096)->Arg(1 << 20);
BENCHMARK_MAIN();
