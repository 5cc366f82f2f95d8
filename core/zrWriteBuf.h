// Double buffers between the main thread and the network threads: producers
// append to the fill side under the buffer's lock, the consumer moves the
// whole fill side to the drain side in one step and works on it unlocked.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/CommonConst.h"

// Shared mechanics of zrWriteBuf and zrReadBuf.
class zrDoubleBuf {
public:
    static constexpr int BUF_SIZE = Common::ZR_MAX_BUFFER;  // one side of a send buffer
    static constexpr int MAX_FILL = BUF_SIZE - 2;           // most bytes a send side may hold

    // Sides of iSize bytes each; a side holds at most iSize - 2.
    explicit zrDoubleBuf(int iSize = BUF_SIZE);
    zrDoubleBuf(const zrDoubleBuf&) = delete;
    zrDoubleBuf& operator=(const zrDoubleBuf&) = delete;

    // Moves the fill side to the drain side; false when nothing was waiting.
    bool Copy_Buf();

    int32_t Get_Length() const { return _NumData2.load(std::memory_order_acquire); }
    const uint8_t* Get_Buffer() const { return _DataBuf2.get(); }
    int32_t Get_Data1() const { return _NumData1.load(std::memory_order_acquire); }
    // Most bytes a side of this buffer may hold.
    int32_t Get_MaxFill() const { return _iMaxFill; }

    // Longest wait for room, in ms, before a message is dropped; negative waits
    // until room comes (or Abort).
    void Set_WaitLimit(int iMs) { _iWaitLimitMs.store(iMs); }
    // Makes every current and later wait for room give up (shutdown).
    void Abort() { _bAbort.store(true); }

protected:
    // Appends both pieces as one unit under one hold of the lock. False when the
    // unit can never fit or the wait for room ran out (logged either way).
    bool _Append(const uint8_t* d1, int l1, const uint8_t* d2, int l2);

    const int32_t _iMaxFill;
    std::mutex _Lock;
    std::atomic<int32_t> _NumData1{0};
    std::atomic<int32_t> _NumData2{0};
    std::unique_ptr<uint8_t[]> _DataBuf1;
    std::unique_ptr<uint8_t[]> _DataBuf2;
    std::atomic<int> _iWaitLimitMs{-1};
    std::atomic<bool> _bAbort{false};
    // A wait ran out and nobody has taken the fill side since: drop at once.
    std::atomic<bool> _bStalled{false};
};

// Outgoing messages for the game server or the relay nodes.
class zrWriteBuf : public zrDoubleBuf {
public:
    // Producers wait at most this long for the write thread to take the fill side.
    static constexpr int DEFAULT_WAIT_MS = 3000;

    zrWriteBuf() { Set_WaitLimit(DEFAULT_WAIT_MS); }

    // Appends to the fill side; null is ignored. False when refused or dropped.
    bool Copy(const uint8_t* data, int iLength) { return data ? _Append(data, iLength, nullptr, 0) : false; }
    // Head and payload as one unit.
    bool Copy(const uint8_t* d1, int l1, const uint8_t* d2, int l2) { return _Append(d1, l1, d2, l2); }

    // Drain side, used only by the write thread (relogin).
    void Clear_Buf2();
    bool Copy_Buf2(const uint8_t* data, int iLength) { return Copy_Buf2(data, iLength, nullptr, 0); }
    bool Copy_Buf2(const uint8_t* d1, int l1, const uint8_t* d2, int l2);
    // Drain side bytes, for the write thread.
    uint8_t* Drain() { return _DataBuf2.get(); }
};
