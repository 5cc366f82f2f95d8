// Image scaler (nearest pixel or bilinear) that splits the result rows into bands,
// one worker thread each, the calling thread taking the last band. State is
// class-wide, so scalings run one at a time (a later call waits for the running one).
#pragma once

#include <condition_variable>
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

    // Cores to use; 0 (default) asks the machine.
    static void Set_Cores(int n);
    static int Get_Cores();

private:
    static void PointScale(ThreadData d);
    static void BilinearScale(ThreadData d);
    static void Finish();

    static const zrPixels* _TexColor;
    static zrPixels* _NewColor;
    static int _iWidth;
    static int _iHeight;
    static int _iNewWidth;
    static float _fRatioX;
    static float _fRatioY;
    static int _iCount;  // finished bands, under _Mutex
    static std::mutex _Mutex;
    static std::condition_variable _Done;
    static std::mutex _RunMutex;  // one scaling at a time
};
