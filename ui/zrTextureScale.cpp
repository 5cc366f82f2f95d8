#include "ui/zrTextureScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "core/zrObjectManager.h"

const zrPixels* zrTextureScale::_TexColor = nullptr;
zrPixels* zrTextureScale::_NewColor = nullptr;
int zrTextureScale::_iWidth = 0;
int zrTextureScale::_iHeight = 0;
int zrTextureScale::_iNewWidth = 0;
float zrTextureScale::_fRatioX = 0;
float zrTextureScale::_fRatioY = 0;
int zrTextureScale::_iCount = 0;
std::mutex zrTextureScale::_Mutex;
std::condition_variable zrTextureScale::_Done;
std::mutex zrTextureScale::_RunMutex;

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
    _TexColor = TexColor;
    _NewColor = result.get();
    if (useBilinear) {
        _fRatioX = W > 1 ? 1.0f / (static_cast<float>(newW) / static_cast<float>(W - 1)) : 0.0f;
        _fRatioY = H > 1 ? 1.0f / (static_cast<float>(newH) / static_cast<float>(H - 1)) : 0.0f;
    } else {
        _fRatioX = static_cast<float>(W) / static_cast<float>(newW);
        _fRatioY = static_cast<float>(H) / static_cast<float>(newH);
    }
    {
        std::lock_guard<std::mutex> g(_Mutex);
        _iCount = 0;
    }
    _iWidth = W;
    _iHeight = H;
    _iNewWidth = newW;

    const auto bands = Split(newH, Get_Cores());
    auto work = useBilinear ? &BilinearScale : &PointScale;
    std::vector<std::thread> workers;
    workers.reserve(bands.size());
    for (size_t i = 0; i + 1 < bands.size(); ++i) workers.emplace_back(work, bands[i]);
    work(bands.back());
    {
        std::unique_lock<std::mutex> g(_Mutex);
        _Done.wait(g, [&] { return _iCount >= static_cast<int>(bands.size()); });
    }
    for (auto& t : workers) t.join();
    _TexColor = nullptr;
    _NewColor = nullptr;
    return result;
}

void zrTextureScale::Finish() {
    {
        std::lock_guard<std::mutex> g(_Mutex);
        ++_iCount;
    }
    _Done.notify_all();
}

void zrTextureScale::PointScale(ThreadData d) {
    const zrPixels& src = *_TexColor;
    zrPixels& dst = *_NewColor;
    const size_t last = src.size() - 1;
    for (int y = d.iStart; y < d.iEnd; ++y) {
        const float base = static_cast<float>(static_cast<int>(_fRatioY * static_cast<float>(y)) * _iWidth);
        for (int x = 0; x < _iNewWidth; ++x) {
            size_t i = static_cast<size_t>(base + _fRatioX * static_cast<float>(x));
            dst[static_cast<size_t>(y) * _iNewWidth + x] = src[std::min(i, last)];
        }
    }
    Finish();
}

void zrTextureScale::BilinearScale(ThreadData d) {
    const zrPixels& src = *_TexColor;
    zrPixels& dst = *_NewColor;
    const int W = _iWidth, H = _iHeight;
    for (int y = d.iStart; y < d.iEnd; ++y) {
        const float fy = static_cast<float>(y) * _fRatioY;
        const int yf = std::min(static_cast<int>(std::floor(fy)), H - 1);
        const size_t y1 = static_cast<size_t>(yf) * W;
        const size_t y2 = static_cast<size_t>(std::min(yf + 1, H - 1)) * W;
        const float ty = fy - static_cast<float>(yf);
        for (int x = 0; x < _iNewWidth; ++x) {
            const float fx = static_cast<float>(x) * _fRatioX;
            const int xf = std::min(static_cast<int>(std::floor(fx)), W - 1);
            const int xn = std::min(xf + 1, W - 1);
            const float t = fx - static_cast<float>(xf);
            const plat::Color top = ColorLerpUnclamped(src[y1 + xf], src[y1 + xn], t);
            const plat::Color bottom = ColorLerpUnclamped(src[y2 + xf], src[y2 + xn], t);
            dst[static_cast<size_t>(y) * _iNewWidth + x] = ColorLerpUnclamped(top, bottom, ty);
        }
    }
    Finish();
}
