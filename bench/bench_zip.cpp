// Peak memory of refusing a zip bomb: one entry of 1 GiB of zeros (about 1 MB
// packed), made at run time, extracted under the default 512 MiB cap. Reports
// the resident-set peak above the level before the extraction; the goal is
// under 64 MiB. The peer holds the entry whole in memory up to a 128 MiB cap
// (the way an entry used to be read), showing the figure sees held memory.
// Not a speed figure: one iteration each.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/Zip.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kBombBytes = 1ull << 30;

// A source of n zero bytes, handed to libzip piece by piece.
struct Zeros {
    uint64_t size, pos = 0;
};

zip_int64_t zerosSource(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* z = static_cast<Zeros*>(user);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            z->pos = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const uint64_t n = std::min<uint64_t>(len, z->size - z->pos);
            std::memset(data, 0, n);
            z->pos += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = z->size;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
            delete z;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

bool makeBomb(const fs::path& path) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    zip_source_t* src = zip_source_function(z, zerosSource, new Zeros{kBombBytes});
    if (!src || zip_file_add(z, "zeros.bin", src, 0) < 0) {
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

// A /proc/self/status figure in KiB.
long statusKiB(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(f, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::stol(line.substr(n + 1));
    return -1;
}

// Restarts the peak resident-set figure at the current level.
bool resetPeak() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    return bool(f.flush());
}

bool g_made = false;

// The archive, made once per run.
const fs::path& bombDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("zr_bench_zip_" + std::to_string(::getpid()));
        g_made = true;
        fs::remove_all(d);
        fs::create_directories(d / "out");
        if (!makeBomb(d / "bomb.zip")) fs::remove_all(d);
        return d;
    }();
    return dir;
}

// Reads the first entry whole into memory, refusing past cap; true when refused.
bool holdWhole(const fs::path& archive, uint64_t cap) {
    int err = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (!z) return false;
    zip_file_t* f = zip_fopen_index(z, 0, 0);
    std::vector<uint8_t> held;
    uint8_t chunk[4096];
    bool refused = false;
    while (f) {
        const zip_int64_t got = zip_fread(f, chunk, sizeof(chunk));
        if (got <= 0) break;
        if (held.size() + uint64_t(got) > cap) {
            refused = true;
            break;
        }
        held.insert(held.end(), chunk, chunk + got);
    }
    if (f) zip_fclose(f);
    zip_discard(z);
    return refused;
}

void BM_ZipBombHeldWhole(benchmark::State& state) {
    const fs::path& dir = bombDir();
    if (!fs::exists(dir / "bomb.zip")) {
        state.SkipWithError("cannot make the archive");
        return;
    }
    double extraMiB = 0;
    for (auto _ : state) {
        if (!resetPeak()) {
            state.SkipWithError("cannot reset the peak memory figure");
            break;
        }
        const long before = statusKiB("VmRSS");
        if (!holdWhole(dir / "bomb.zip", 128ull << 20)) state.SkipWithError("not refused");
        extraMiB = double(statusKiB("VmHWM") - before) / 1024.0;
    }
    state.counters["peak_extra_MiB"] = extraMiB;
}

void BM_ZipBombRefused(benchmark::State& state) {
    const fs::path& dir = bombDir();
    if (!fs::exists(dir / "bomb.zip")) {
        state.SkipWithError("cannot make the archive");
        return;
    }
    const double packedKiB = double(fs::file_size(dir / "bomb.zip")) / 1024.0;
    double extraMiB = 0;
    bool refused = true;
    for (auto _ : state) {
        if (!resetPeak()) {
            state.SkipWithError("cannot reset the peak memory figure");
            break;
        }
        const long before = statusKiB("VmRSS");
        auto r = plat::extractZip(dir / "bomb.zip", dir / "out");
        const long peak = statusKiB("VmHWM");
        refused = refused && !r.ok && r.error.find("more than") != std::string::npos;
        extraMiB = double(peak - before) / 1024.0;
    }
    size_t left = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "out")) ++left;
    if (!refused) state.SkipWithError("the bomb was not refused with its error");
    if (left != 0) state.SkipWithError("files left in the folder");
    state.counters["packed_KiB"] = packedKiB;
    state.counters["peak_extra_MiB"] = extraMiB;
    state.counters["under_64MiB"] = extraMiB < 64 ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_ZipBombRefused)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipBombHeldWhole)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_made) fs::remove_all(bombDir());
    return 0;
}
