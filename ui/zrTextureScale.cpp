#include "ui/zrTextureScale.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "core/zrObjectManager.h"

std::mutex zrTextureScale::_RunMutex;

namespace {
// About 200 us of spinning on current x86 cores before the caller sleeps.
constexpr int kSpins = 4000;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
}  // namespace

// One scaling. Bands 0..n-2 are handed out in order through `next`, band n-1 is the
// caller's. Whoever holds a band takes its rows one at a time through the band's
// cursor, and a thread with no band left helps with the rows of the others, so no
// one waits on more than the rows being scaled at that moment. A worker that comes
// late finds every cursor at its end and touches nothing else.
struct zrTextureScale::Job {
    const zrPixels* src = nullptr;
    zrPixels* dst = nullptr;
    int W = 0, H = 0, newW = 0, newH = 0;
    float ratioX = 0, ratioY = 0;
    bool bilinear = false;
    std::vector<ThreadData> bands;
    struct alignas(64) Cursor {  // a cache line each: bands are claimed from different cores
        std::atomic<int> row{0};
    };
    std::unique_ptr<Cursor[]> cursor;  // next row of each band
    int last = 0;                      // index of the caller's band
    std::atomic<bool> ready{false};    // dst is made; workers wait for it
    std::atomic<int> next{0};          // next band a worker may take
    std::atomic<int> seats{0};         // workers the job still takes
    std::atomic<int> rowsDone{0};
};

// The workers, started as the first scalings need them and kept for the run. After
// a job each keeps looking for the next one for kLookMicros before it sleeps, so
// scalings that come in a row find them awake: waking a sleeping worker costs the
// caller ~13 us of system call each and the worker 45-70 us before it runs (measured
// on the 15-core machine of the figures below), more than a band of a 256^2 result.
// A job seats only the workers it asked for; others that see it go on looking.
struct zrTextureScale::Pool {
    static constexpr int kLookMicros = 2000;
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::thread> threads;
    std::shared_ptr<Job> job;              // the posted job, under mutex
    unsigned long gen = 0;                 // posts so far, under mutex
    std::atomic<unsigned long> posted{0};  // gen, for the workers that look
    std::atomic<int> looking{0};           // workers between a job and sleep
    bool stop = false;

    ~Pool() {
        {
            std::lock_guard<std::mutex> g(mutex);
            stop = true;
            posted.store(++gen, std::memory_order_release);
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }

    // Posts the job to `want` workers, starting missing ones (as many as the system
    // gives; the caller takes the bands of those it refuses). Only sleeping workers
    // need a wake call: looking ones see the post themselves.
    void Post(const std::shared_ptr<Job>& j, int want) {
        {
            std::lock_guard<std::mutex> g(mutex);
            while (static_cast<int>(threads.size()) < want) {
                try {
                    threads.emplace_back([this] { Loop(); });
                } catch (const std::system_error&) {
                    break;
                }
            }
            job = j;
            posted.store(++gen, std::memory_order_release);
        }
        // A worker that stops looking after this count sees the post under the lock.
        const int sleepers = want - looking.load();
        if (sleepers <= 0) return;
        if (sleepers >= static_cast<int>(threads.size()))
            wake.notify_all();
        else
            for (int i = 0; i < sleepers; ++i) wake.notify_one();
    }

    // Drops the pool's reference once the job is finished.
    void Clear(const Job* j) {
        std::lock_guard<std::mutex> g(mutex);
        if (job.get() == j) job.reset();
    }

    // True when a post came within kLookMicros.
    bool Look(unsigned long seen) {
        looking.fetch_add(1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kLookMicros);
        bool found = false;
        for (int spins = 1;; ++spins) {
            if (posted.load(std::memory_order_acquire) != seen) {
                found = true;
                break;
            }
            Pause();
            // A clock read every 64 pauses; a busy machine gets the core back.
            if (spins % 64 == 0) {
                if (std::chrono::steady_clock::now() >= until) break;
            }
        }
        looking.fetch_sub(1);
        return found;
    }

    void Loop() {
        unsigned long seen = 0;
        std::unique_lock<std::mutex> g(mutex);
        for (;;) {
            wake.wait(g, [&] { return stop || gen != seen; });
            if (stop) return;
            seen = gen;
            std::shared_ptr<Job> j = job;
            g.unlock();
            if (j && j->seats.fetch_sub(1) > 0) {
                // The caller is making the result: a matter of microseconds.
                for (int spins = 0; !j->ready.load(std::memory_order_acquire); ++spins)
                    if (spins < kSpins)
                        Pause();
                    else
                        std::this_thread::yield();
                Take(*j);
            }
            j.reset();
            Look(seen);
            g.lock();
        }
    }

    static Pool& Get() {
        static Pool pool;
        return pool;
    }
};

namespace {
std::atomic<int> g_cores{0};
}

void zrTextureScale::Set_Cores(int n) {
    g_cores.store(n < 0 ? 0 : n);
}

int zrTextureScale::Get_Cores() {
    int n = g_cores.load();
    if (n > 0) return n;
    n = static_cast<int>(std::thread::hardware_concurrency());
    return n > 0 ? n : 1;
}

zrPixelsPtr zrTextureScale::Point(const zrPixels* TexColor, int iWidth, int iHeight, int newWidth,
                                  int newHeight) {
    return ThreadedScale(TexColor, iWidth, iHeight, newWidth, newHeight, false);
}

zrPixelsPtr zrTextureScale::Bilinear(const zrPixels* TexColor, int iWidth, int iHeight, int newWidth,
                                     int newHeight) {
    return ThreadedScale(TexColor, iWidth, iHeight, newWidth, newHeight, true);
}

plat::Color zrTextureScale::ColorLerpUnclamped(const plat::Color& c1, const plat::Color& c2, float v) {
    return plat::Color(c1.r + (c2.r - c1.r) * v, c1.g + (c2.g - c1.g) * v, c1.b + (c2.b - c1.b) * v,
                       c1.a + (c2.a - c1.a) * v);
}

std::vector<zrTextureScale::ThreadData> zrTextureScale::Split(int newHeight, int cores) {
    std::vector<ThreadData> out;
    if (newHeight <= 0) return out;
    const int n = std::min(std::max(cores, 1), newHeight);
    if (n < 2) {
        out.push_back({0, newHeight});
        return out;
    }
    const int s = newHeight / n;
    for (int i = 0; i < n - 1; ++i) out.push_back({i * s, (i + 1) * s});
    out.push_back({(n - 1) * s, newHeight});
    return out;
}

int zrTextureScale::Cores_For(int newWidth, int newHeight, bool useBilinear) {
    const long long pixels = static_cast<long long>(newWidth) * newHeight;
    const long long perBand = useBilinear ? kMinBandPixels : kMinPointBandPixels;
    const long long byWork = std::max(1LL, pixels / perBand);
    return static_cast<int>(std::min<long long>(Get_Cores(), byWork));
}

zrPixelsPtr zrTextureScale::ThreadedScale(const zrPixels* TexColor, int W, int H, int newW, int newH,
                                          bool useBilinear) {
    if (!TexColor || W < 1 || H < 1 || newW < 1 || newH < 1 ||
        TexColor->size() < static_cast<size_t>(W) * static_cast<size_t>(H)) {
        zrObjectManager::Error_Log("ThreadedScale error width=" + std::to_string(W) +
                                   " height=" + std::to_string(H) + " newWidth=" + std::to_string(newW) +
                                   " newHeight=" + std::to_string(newH));
        return nullptr;
    }
    std::lock_guard<std::mutex> run(_RunMutex);
    auto job = std::make_shared<Job>();
    job->src = TexColor;
    job->W = W;
    job->H = H;
    job->newW = newW;
    job->bilinear = useBilinear;
    if (useBilinear) {
        job->ratioX = W > 1 ? 1.0f / (static_cast<float>(newW) / static_cast<float>(W - 1)) : 0.0f;
        job->ratioY = H > 1 ? 1.0f / (static_cast<float>(newH) / static_cast<float>(H - 1)) : 0.0f;
    } else {
        job->ratioX = static_cast<float>(W) / static_cast<float>(newW);
        job->ratioY = static_cast<float>(H) / static_cast<float>(newH);
    }
    job->bands = Split(newH, Cores_For(newW, newH, useBilinear));
    const int n = static_cast<int>(job->bands.size());
    // The one result array; none (with an error line) when memory runs out.
    auto make = [&]() -> zrPixelsPtr {
        try {
            return std::make_shared<zrPixels>(static_cast<size_t>(newW) * static_cast<size_t>(newH));
        } catch (const std::bad_alloc&) {
            zrObjectManager::Error_Log("ThreadedScale memory error newWidth=" + std::to_string(newW) +
                                       " newHeight=" + std::to_string(newH));
            return nullptr;
        }
    };
    if (n < 2) {
        zrPixelsPtr result = make();
        if (!result) return nullptr;
        job->dst = result.get();
        Scale(*job, job->bands[0]);
        return result;
    }
    job->newH = newH;
    job->last = n - 1;
    job->cursor = std::make_unique<Job::Cursor[]>(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) job->cursor[i].row.store(job->bands[static_cast<size_t>(i)].iStart);
    job->seats.store(n - 1);
    Pool& pool = Pool::Get();
    // Workers wake while the result is made (and cleared, a pass of its own).
    pool.Post(job, n - 1);
    zrPixelsPtr result = make();
    if (!result) {  // nothing left to take for the workers
        for (int i = 0; i < n; ++i) job->cursor[i].row.store(job->bands[static_cast<size_t>(i)].iEnd);
        job->next.store(job->last);
        job->ready.store(true, std::memory_order_release);
        pool.Clear(job.get());
        return nullptr;
    }
    job->dst = result.get();
    job->ready.store(true, std::memory_order_release);
    // The caller's band first, then every band no worker has started yet, then the
    // rows left in the others'.
    Rows(*job, job->last);
    Take(*job);
    // What is left are rows being scaled right now, a few microseconds each: spin on
    // the count for a while (a yield would hand the core to another program on a busy
    // machine) before sleeping on it.
    int spins = 0;
    for (int d = job->rowsDone.load(std::memory_order_acquire); d < newH;
         d = job->rowsDone.load(std::memory_order_acquire)) {
        if (++spins < kSpins)
            Pause();
        else
            job->rowsDone.wait(d, std::memory_order_acquire);
    }
    pool.Clear(job.get());
    return result;
}

void zrTextureScale::Take(Job& job) {
    for (int b = job.next.fetch_add(1, std::memory_order_relaxed); b < job.last;
         b = job.next.fetch_add(1, std::memory_order_relaxed))
        Rows(job, b);
    for (int b = 0; b <= job.last; ++b) Rows(job, b);
}

void zrTextureScale::Rows(Job& job, int band) {
    std::atomic<int>& cursor = job.cursor[band].row;
    const int end = job.bands[static_cast<size_t>(band)].iEnd;
    int rows = 0;
    for (int y = cursor.fetch_add(1, std::memory_order_relaxed); y < end;
         y = cursor.fetch_add(1, std::memory_order_relaxed), ++rows)
        Scale(job, {y, y + 1});
    if (rows > 0 && job.rowsDone.fetch_add(rows, std::memory_order_acq_rel) + rows == job.newH)
        job.rowsDone.notify_all();
}

void zrTextureScale::Scale(const Job& job, ThreadData d) {
    if (job.bilinear)
        BilinearScale(job, d);
    else
        PointScale(job, d);
}

void zrTextureScale::PointScale(const Job& job, ThreadData d) {
    const zrPixels& src = *job.src;
    zrPixels& dst = *job.dst;
    const size_t last = src.size() - 1;
    for (int y = d.iStart; y < d.iEnd; ++y) {
        const float base = static_cast<float>(static_cast<int>(job.ratioY * static_cast<float>(y)) * job.W);
        plat::Color* out = &dst[static_cast<size_t>(y) * job.newW];
        for (int x = 0; x < job.newW; ++x) {
            const size_t i = static_cast<size_t>(base + job.ratioX * static_cast<float>(x));
            out[x] = src[std::min(i, last)];
        }
    }
}

void zrTextureScale::BilinearScale(const Job& job, ThreadData d) {
    const zrPixels& src = *job.src;
    zrPixels& dst = *job.dst;
    const int W = job.W, H = job.H;
    for (int y = d.iStart; y < d.iEnd; ++y) {
        const float fy = static_cast<float>(y) * job.ratioY;
        const int yf = std::min(static_cast<int>(std::floor(fy)), H - 1);
        const size_t y1 = static_cast<size_t>(yf) * W;
        const size_t y2 = static_cast<size_t>(std::min(yf + 1, H - 1)) * W;
        const float ty = fy - static_cast<float>(yf);
        for (int x = 0; x < job.newW; ++x) {
            const float fx = static_cast<float>(x) * job.ratioX;
            const int xf = std::min(static_cast<int>(std::floor(fx)), W - 1);
            const int xn = std::min(xf + 1, W - 1);
            const float t = fx - static_cast<float>(xf);
            const plat::Color top = ColorLerpUnclamped(src[y1 + xf], src[y1 + xn], t);
            const plat::Color bottom = ColorLerpUnclamped(src[y2 + xf], src[y2 + xn], t);
            dst[static_cast<size_t>(y) * job.newW + x] = ColorLerpUnclamped(top, bottom, ty);
        }
    }
}
