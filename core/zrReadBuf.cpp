/*
 * Adds bytes to the receive buffer through _Append, and reads head fields and byte ranges back
 * from the drain side, _DataBuf2. The lookups check the position against the filled length first,
 * so a bad one yields 0 or null.
 */
#include "core/zrReadBuf.h"

#include <string>

#include "core/zrObjectManager.h"
#include "core/zrTCPHead.h"

bool zrReadBuf::Copy(const uint8_t* data, int iLength) {
    if (!data) return false;
    return _Append(data, iLength, nullptr, 0);
}

bool zrReadBuf::Copy(const uint8_t* data1, int iLen1, const uint8_t* data2, int iLen2) {
    if (!data1 || !data2) {
        zrObjectManager::Error_Log("data1 = null or data2 = null");
        return false;
    }
    return _Append(data1, iLen1, data2, iLen2);
}

uint16_t zrReadBuf::Get_Type(int index) const {
    if (index < 0 || index + zrTCPHead::HEAD_SIZE > Get_Length()) return 0;
    return zrTCPHead::Read_U16(_DataBuf2.get() + index);
}

uint16_t zrReadBuf::Get_Length(int index) const {
    if (index < 0 || index + zrTCPHead::HEAD_SIZE > Get_Length()) return 0;
    // This field sits 10 bytes into the head; the check above covers the whole head, so its bytes
    // are present.
    return zrTCPHead::Read_U16(_DataBuf2.get() + index + 10);
}

const uint8_t* zrReadBuf::Get_Buf(int iStart, int iLength) const {
    return Get_Range(_DataBuf2.get(), Get_Length(), iStart, iLength);
}

const uint8_t* zrReadBuf::Get_Range(const uint8_t* buf, int iNum, int iStart, int iLength) {
    if (iStart < 0 || iLength <= 0) {
        zrObjectManager::Error_Log("Start = " + std::to_string(iStart) +
                                   "  Length = " + std::to_string(iLength));
        return nullptr;
    }
    // Summed in 64 bits because an int sum could overflow: start 2147483647 with length 1 has to
    // fail here, not wrap to a negative number that passes.
    if (int64_t(iStart) + iLength > iNum) {
        zrObjectManager::Error_Log("Start = " + std::to_string(iStart) + "  Length = " +
                                   std::to_string(iLength) + "  NumData2 = " + std::to_string(iNum));
        return nullptr;
    }
    return buf + iStart;
}
