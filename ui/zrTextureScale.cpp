#include "ui/zrTextureScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <string>
#include <thread>

#include "core/zrObjectManager.h"

std::mutex zrTextureScale::_RunMutex;

// One scaling. Workers share it; one that starts after its band was taken over
// touches nothing but the claim flags and drops its reference.
struct zrTextureScale::Job {
    const zrPixels* src = nullptr;
    zrPixels* dst = nullptr;
    int W = 0, H = 0, newW = 0;
    float ratioX = 0, ratioY = 0;
    bool bilinear = false;
    std::vector<ThreadData> bands;
    std::unique_ptr<std::atomic<bool>[]> claimed;
    std::mutex mutex;
    std::condition_variable done;
    int count = 0;  // finished bands, under mutex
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
    auto result = std::make_shared<zrPixels>(static_cast<size_t>(newW) * newH);
    auto job = std::make_shared<Job>();
    job->src = TexColor;
    job->dst = result.get();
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
    const size_t n = job->bands.size();
    job->claimed = std::make_unique<std::atomic<bool>[]>(n);
    for (size_t i = 0; i < n; ++i) job->claimed[i].store(false);

    for (size_t i = 0; i + 1 < n; ++i) {
        try {
            std::thread([job, i] { Run(*job, i); }).detach();
        } catch (const std::exception&) {
            break;  // no thread: the caller takes the band below
        }
    }
    // The caller's band first, then every band no worker has started yet.
    for (size_t k = 0; k < n; ++k) Run(*job, (n - 1 + k) % n);
    {
        std::unique_lock<std::mutex> g(job->mutex);
        job->done.wait(g, [&] { return job->count >= static_cast<int>(n); });
    }
    return result;
}

void zrTextureScale::Run(Job& job, size_t band) {
    if (job.claimed[band].exchange(true)) return;
    if (job.bilinear)
        BilinearScale(job, job.bands[band]);
    else
        PointScale(job, job.bands[band]);
    {
        std::lock_guard<std::mutex> g(job.mutex);
        ++job.count;
    }
    job.done.notify_all();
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
