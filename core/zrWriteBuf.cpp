/*
 * Moves bytes from producers to a consumer through two arrays of equal size. Appends land in the
 * fill side, Copy_Buf carries the whole fill side over to the drain side, and the consumer reads
 * there while appends go on. The counters are atomics, so room can be tested without the lock, but
 * the code here changes bytes and counters under it. A full fill side makes the producer wait, and
 * a wait that runs out sets a stall flag that Copy_Buf clears.
 */
#include "core/zrWriteBuf.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "core/zrObjectManager.h"

namespace {
constexpr int kWaitStepMs = 50;
}

zrDoubleBuf::zrDoubleBuf(int iSize)
    : _iMaxFill(iSize - 2),
      _DataBuf1(new uint8_t[size_t(iSize)]()),
      _DataBuf2(new uint8_t[size_t(iSize)]()) {}

bool zrDoubleBuf::_Append(const uint8_t* d1, int l1, const uint8_t* d2, int l2) {
    if (l1 < 0 || l2 < 0 || (l1 > 0 && !d1) || (l2 > 0 && !d2)) return false;
    const int64_t iLen = int64_t(l1) + l2;
    if (iLen > _iMaxFill) {
        zrObjectManager::Error_Log("Message too long for the buffer : " + std::to_string(iLen));
        return false;
    }
    // Single producer: the consumer only lowers _NumData1, so room is tested unlocked.
    int64_t iSum = _NumData1.load(std::memory_order_acquire) + iLen;
    // After a timed-out wait, a unit that does not fit is dropped without another wait; a smaller
    // one that fits still goes in.
    if (iSum > _iMaxFill && _bStalled.load()) {
        zrObjectManager::Error_Log("Buffer full, message dropped : " + std::to_string(iSum));
        return false;
    }
    if (iSum > _iMaxFill) {
        zrObjectManager::Error_Log("Buffer full : " + std::to_string(iSum));
        const int iLimit = _iWaitLimitMs.load();
        int iWaited = 0;
        // The lock is not held here, or Copy_Buf could never make the room being waited for. With
        // a limit of 3000 the loop gives up after 60 sleeps of 50 ms.
        while ((iSum = _NumData1.load(std::memory_order_acquire) + iLen) > _iMaxFill) {
            if (_bAbort.load() || (iLimit >= 0 && iWaited >= iLimit)) {
                zrObjectManager::Error_Log("Buffer full, message dropped : " + std::to_string(iSum));
                if (iLimit >= 0) _bStalled.store(true);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
            iWaited += kWaitStepMs;
        }
    }
    std::lock_guard<std::mutex> hold(_Lock);
    // Read again under the lock: Copy_Buf may have reset the count to 0 since the room test.
    int32_t n = _NumData1.load(std::memory_order_relaxed);
    if (l1 > 0) std::memcpy(_DataBuf1.get() + n, d1, size_t(l1));
    if (l2 > 0) std::memcpy(_DataBuf1.get() + n + l1, d2, size_t(l2));
    _NumData1.store(n + l1 + l2, std::memory_order_release);
    return true;
}

bool zrDoubleBuf::Copy_Buf() {
    if (_NumData1.load(std::memory_order_acquire) <= 0) return false;
    std::lock_guard<std::mutex> hold(_Lock);
    const int32_t n = _NumData1.load(std::memory_order_relaxed);
    // Replaces whatever the drain side held, so the consumer must have finished with it before
    // calling.
    std::memcpy(_DataBuf2.get(), _DataBuf1.get(), size_t(n));
    std::memset(_DataBuf1.get(), 0, size_t(n));
    _NumData2.store(n, std::memory_order_release);
    _NumData1.store(0, std::memory_order_release);
    _bStalled.store(false);
    return true;
}

void zrWriteBuf::Clear_Buf2() {
    std::lock_guard<std::mutex> hold(_Lock);
    _NumData2.store(0, std::memory_order_release);
}

bool zrWriteBuf::Copy_Buf2(const uint8_t* d1, int l1, const uint8_t* d2, int l2) {
    if (!d1 || l1 < 0 || l2 < 0 || (l2 > 0 && !d2)) return false;
    // Only the write thread touches the drain side, so nobody could make room:
    // a unit that does not fit is refused at once.
    const int64_t iSum = int64_t(_NumData2.load()) + l1 + l2;
    // zrWriteBuf is built with the default size, so MAX_FILL is the real limit of its sides.
    if (iSum > MAX_FILL && _bStalled.load()) {
        zrObjectManager::Error_Log("Buffer full, message dropped : " + std::to_string(iSum));
        return false;
    }
    if (iSum > MAX_FILL) {
        zrObjectManager::Error_Log("Buffer full : " + std::to_string(iSum));
        return false;
    }
    std::lock_guard<std::mutex> hold(_Lock);
    const int32_t n = _NumData2.load(std::memory_order_relaxed);
    std::memcpy(_DataBuf2.get() + n, d1, size_t(l1));
    if (l2 > 0) std::memcpy(_DataBuf2.get() + n + l1, d2, size_t(l2));
    _NumData2.store(n + l1 + l2, std::memory_order_release);
    return true;
}
