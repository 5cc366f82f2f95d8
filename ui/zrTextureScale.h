// Image scaler (nearest pixel or bilinear) that splits the result rows into bands.
// Worker threads that live for the run take bands from a queue and keep looking for
// the next scaling for a moment after each (so scalings in a row skip the wake-up);
// the calling thread does the last band itself, then takes every band no worker has
// started and helps with the rows left in started ones, so it only waits for rows
// being scaled at that moment and a busy machine does not make scaling slower than
// on one thread. Every band is computed the same on any thread: the result does not
// depend on the number of cores. Scalings run one at a time.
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
    // (nearest pixel), so that each band outweighs handing it to a worker and small
    // pictures stay on the calling thread.
    // Measured with bench/bench_texture BM_Scale (a picture twice the result's side,
    // one thread and threads in turns, 15-core machine shared with builds, load 13-22),
    // speedup of the threaded run with no threshold:
    //   bilinear, 64^2: 0.4 (4 bands), 0.9 (2); 96^2: 0.8-1.0; 128^2 (2 bands of 8192):
    //   0.73-1.07; 192^2 (2 bands of 18432): 0.98-1.43; 256^2 and up: 1.2-2.6.
    //   nearest, 192^2 and 256^2: 0.9-1.2 (2 or 4 bands); 384^2 (2 bands of 73728):
    //   1.1-1.67; 512^2 (4 bands of 65536): 1.06-1.97.
    // With the workers looking between scalings (medians of 5, load 4-6), at these
    // thresholds: bilinear 128^2 1.0 (one band), 192^2 1.81 (2 cores) and 1.87 (4,
    // still 2 bands), 256^2 1.89 and 3.27, 512^2 1.83 and 3.12; nearest 256^2 1.0 (one
    // band), 384^2 1.82 and 1.71, 512^2 2.13 and 2.78.
    static int Cores_For(int newWidth, int newHeight, bool useBilinear = true);
    static constexpr int kMinBandPixels = 16384;
    static constexpr int kMinPointBandPixels = 65536;

    // Cores to use; 0 (default) asks the machine.
    static void Set_Cores(int n);
    static int Get_Cores();

private:
    struct Job;
    struct Pool;
    static void Take(Job& job);
    static void Rows(Job& job, int band);
    static void Scale(const Job& job, ThreadData d);
    static void PointScale(const Job& job, ThreadData d);
    static void BilinearScale(const Job& job, ThreadData d);

    static std::mutex _RunMutex;  // one scaling at a time
};
