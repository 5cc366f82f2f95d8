// One fuzz input through the main thread's receive path: the bytes land in the
// read buffer as the read thread would put them, then one frame splits them
// into messages, unpacks server batches and dispatches. The checking target
// asserts what every dispatched message must satisfy.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"

namespace transport_fuzz {

class CheckingTarget : public zrIManager {
public:
    bool On_RecvMsg(uint16_t, int32_t, uint16_t, const std::string* StrJson) override {
        // A text is never empty: head-only messages come with null.
        if (StrJson && StrJson->empty()) std::abort();
        ++iCount;
        return true;
    }
    bool On_RecvMsg(uint16_t usType, int32_t, uint16_t, uint16_t, const uint8_t* data,
                    uint16_t usLength) override {
        if (usType != 1012 || !data || usLength == 0) std::abort();
        // Touch every byte so the sanitizer sees an out-of-range payload.
        volatile uint8_t x = 0;
        for (uint16_t i = 0; i < usLength; ++i) x = uint8_t(x ^ data[i]);
        ++iCount;
        return true;
    }
    int iCount = 0;
};

// Runs one input; returns the number of messages dispatched.
inline int Run_One(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        zrObjectManager::Tap = {};
        return true;
    }();
    (void)quiet;
    static zrSocketManager* s = [] {
        auto* m = new zrSocketManager();
        m->Get_ReadBuf().Set_WaitLimit(0);
        return m;
    }();
    CheckingTarget target;
    s->Set_Target(&target);
    // The read thread appends whole messages, but the split must stand any bytes.
    const size_t n = size > size_t(zrDoubleBuf::MAX_FILL) ? size_t(zrDoubleBuf::MAX_FILL) : size;
    if (n > 0) s->Get_ReadBuf().Copy(data, int(n));
    s->Receive();
    s->Set_Target(nullptr);
    return target.iCount;
}

}  // namespace transport_fuzz
