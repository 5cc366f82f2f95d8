// The flock of a 12-runner 2400 m race: the steered step against a plain
// brute-force boids step (separation, alignment, cohesion over all pairs of
// the same runners and positions), the glide step of a server race against
// the steered step, the local sector lookup against the full scan, and a whole
// race (set-up and simulation, trace off) against its set-up alone. The
// steered step also counts its heap allocations.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "tools/sim/zrRaceSim.h"

namespace {

std::atomic<long long> gAllocs{0};

}  // namespace

__attribute__((noinline)) void* operator new(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

std::string Assets() {
    const char* root = std::getenv("ZR_ROOT");
    return std::string(root && *root ? root : ".") + "/assets";
}

zrsim::Options Race_Options() {
    zrsim::Options o;
    o.map = 2, o.way = 8, o.seed = 1;  // 2400 m, 12 runners
    return o;
}

// A loaded race; Fresh() loads it again once the flock has stopped.
struct Field {
    zrsim::Race race{Assets()};
    bool ok = false;
    Field() { Fresh(); }
    void Fresh() {
        std::string why;
        ok = race.Load(Race_Options(), why);
        if (ok) race.Flock()->Set_Start(true);
    }
    zrAiFlock& F() { return *race.Flock(); }
};

void BM_FlockStep(benchmark::State& state) {
    Field f;
    if (!f.ok) return state.SkipWithError("no race");
    long long steps = 0, allocs = 0;
    for (auto _ : state) {
        if (f.F().Get_Finish()) {
            state.PauseTiming();
            f.Fresh();
            state.ResumeTiming();
        }
        const long long a = gAllocs.load(std::memory_order_relaxed);
        f.F().Flock_All();
        allocs += gAllocs.load(std::memory_order_relaxed) - a;
        ++steps;
        benchmark::DoNotOptimize(f.F().Get_Boid(0)->Get_PosX());
    }
    state.counters["allocs_per_step"] = double(allocs) / double(steps);
}

// The same 12 runners mid-race: separation, alignment and cohesion over all pairs.
void BM_BruteBoidsStep(benchmark::State& state) {
    Field f;
    if (!f.ok) return state.SkipWithError("no race");
    for (int k = 0; k < 600; ++k) f.F().Flock_All();
    const uint32_t n = f.F().Get_NumBoid();
    std::vector<std::array<float, 2>> pos(n), vel(n);
    for (uint32_t k = 0; k < n; ++k) {
        pos[k] = f.F().Get_Boid(k)->Get_Position();
        vel[k] = f.F().Get_Boid(k)->Get_Velocity();
    }
    for (auto _ : state) {
        for (uint32_t i = 0; i < n; ++i) {
            float sx = 0, sy = 0, ax = 0, ay = 0, cx = 0, cy = 0;
            int near = 0;
            for (uint32_t j = 0; j < n; ++j) {
                if (j == i) continue;
                const float dx = pos[i][0] - pos[j][0], dy = pos[i][1] - pos[j][1];
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > 0 && d < 2.5f) sx += dx / d, sy += dy / d;
                if (d < 10) ax += vel[j][0], ay += vel[j][1], cx += pos[j][0], cy += pos[j][1], ++near;
            }
            float vx = vel[i][0] + 0.05f * sx, vy = vel[i][1] + 0.05f * sy;
            if (near) {
                vx += 0.01f * (ax / float(near) - vel[i][0]) + 0.001f * (cx / float(near) - pos[i][0]);
                vy += 0.01f * (ay / float(near) - vel[i][1]) + 0.001f * (cy / float(near) - pos[i][1]);
            }
            const float l = std::sqrt(vx * vx + vy * vy);
            if (l > 0) vx *= 0.7f / l, vy *= 0.7f / l;
            vel[i] = {vx, vy};
            pos[i][0] += vx, pos[i][1] += vy;
        }
        benchmark::DoNotOptimize(pos.data());
        benchmark::ClobberMemory();
    }
}

// A server race: every runner glides toward the positions a steered race of the
// same field reaches every 12 steps (the server's packets), then the
// collisions, rails and distances of every step.
void BM_GlideStep(benchmark::State& state) {
    Field server, f;
    if (!server.ok || !f.ok) return state.SkipWithError("no race");
    zrAiFlock& F = f.F();
    F.Set_AIServer(false);
    long long k = 0;
    for (auto _ : state) {
        if (k++ % 12 == 0) {
            state.PauseTiming();
            if (server.F().Get_Finish()) server.Fresh(), f.Fresh(), F.Set_AIServer(false);
            for (int s = 0; s < 12; ++s) server.F().Flock_All();
            for (uint32_t s = 0; s < F.Get_NumBoid(); ++s) {
                const zrAiBoid& to = *server.F().Get_Boid(s);
                F.Get_Boid(s)->Set_NextPosition(to.Get_PosX(), to.Get_PosY());
            }
            state.ResumeTiming();
        }
        F.Flock_All();
        benchmark::DoNotOptimize(F.Get_Boid(0)->Get_PosX());
    }
}

void Lookup(benchmark::State& state, bool local) {
    Field f;
    if (!f.ok) return state.SkipWithError("no race");
    for (int k = 0; k < 1500; ++k) f.F().Flock_All();
    const zrMapSector& m = *f.F().Get_MapSector();
    const zrAiBoid& b = *f.F().Get_Boid(0);
    const float x = b.Get_PosX(), y = b.Get_PosY();
    const int64_t sid = b.Get_SID();
    for (auto _ : state) {
        const int id = local ? m.Get_SectorID(sid, x, y) : m.Get_SectorID(x, y);
        benchmark::DoNotOptimize(id);
    }
}
void BM_SectorLookupLocal(benchmark::State& state) {
    Lookup(state, true);
}
void BM_SectorLookupFullScan(benchmark::State& state) {
    Lookup(state, false);
}

void BM_WholeRace(benchmark::State& state) {
    long long steps = 0;
    for (auto _ : state) {
        zrsim::Race race(Assets());
        std::string why;
        if (!race.Load(Race_Options(), why)) return state.SkipWithError("no race");
        const zrsim::Result r = race.Run(nullptr);
        steps += r.steps;
        benchmark::DoNotOptimize(r.steps);
    }
    state.counters["steps"] = double(steps) / double(state.iterations());
}

void BM_RaceSetUp(benchmark::State& state) {
    for (auto _ : state) {
        zrsim::Race race(Assets());
        std::string why;
        if (!race.Load(Race_Options(), why)) return state.SkipWithError("no race");
        benchmark::DoNotOptimize(race.Flock());
    }
}

}  // namespace

BENCHMARK(BM_FlockStep);
BENCHMARK(BM_BruteBoidsStep);
BENCHMARK(BM_GlideStep);
BENCHMARK(BM_SectorLookupLocal);
BENCHMARK(BM_SectorLookupFullScan);
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceSetUp)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
