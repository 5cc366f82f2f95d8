// Image scaler (nearest pixel or bilinear) that splits the result rows into bands,
// one short-lived worker thread each, the calling thread taking the last band.
// A band whose worker has not started by the time the caller is done with its own
// is taken over by the caller, so a busy machine never makes scaling slower than
// on one thread; the finish count is kept under a lock. Scalings run one at a time.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/Color.h"

using zrPixels = std::vector<plat::Color>;
using zrPixelsPtr = std::shared_ptr<zrPixels>;

class zrTextureScale {
public:
    struct ThreadData {
        int iStart;  // first row
        int iEnd;    // one past the last row
        bool operator==(const ThreadData&) const = default;
    };

    // New newWidth x newHeight arrays; none (with an error line) for a missing array,
    // a size below 1 or an array smaller than width x height.
    static zrPixelsPtr Point(const zrPixels* TexColor, int iWidth, int iHeight, int newWidth, int newHeight);
    static zrPixelsPtr Bilinear(const zrPixels* TexColor, int iWidth, int iHeight, int newWidth,
                                int newHeight);
    static zrPixelsPtr ThreadedScale(const zrPixels* TexColor, int iWidth, int iHeight, int newWidth,
                                     int newHeight, bool useBilinear);

    static plat::Color ColorLerpUnclamped(const plat::Color& c1, const plat::Color& c2, float value);

    // Row bands for newHeight rows on that many cores: the last band is the caller's.
    static std::vector<ThreadData> Split(int newHeight, int cores);
    // Cores a scaling of that many result pixels uses: the machine's (or Set_Cores),
    // but no more than one per kMinBandPixels (bilinear) or kMinPointBandPixels
    // (nearest pixel, about four times cheaper a pixel), so that a band's work
    // always outweighs starting its thread and small pictures stay on one.
    static int Cores_For(int newWidth, int newHeight, bool useBilinear = true);
    static constexpr int kMinBandPixels = 4096;
    static constexpr int kMinPointBandPixels = 65536;

    // Cores to use; 0 (default) asks the machine.
    static void Set_Cores(int n);
    static int Get_Cores();

private:
    struct Job;
    static void Run(Job& job, size_t band);
    static void PointScale(const Job& job, ThreadData d);
    static void BilinearScale(const Job& job, ThreadData d);

    static std::mutex _RunMutex;  // one scaling at a time
};
