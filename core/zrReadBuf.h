// Received bytes: the read thread appends whole messages and datagrams, the
// main thread takes everything once per frame and walks the drain side.
#pragma once

#include "core/zrTCPHead.h"
#include "core/zrWriteBuf.h"

class zrReadBuf : public zrDoubleBuf {
public:
    // The largest message a head can announce: a side holds one whole.
    static constexpr int MAX_MESSAGE = zrTCPHead::HEAD_SIZE + 0xFFFF;

    zrReadBuf() : zrDoubleBuf(MAX_MESSAGE + 2) {}

    // Appends the first iLength bytes of data; null is ignored.
    bool Copy(const uint8_t* data, int iLength);
    // Two pieces as one unit; either null logs and appends nothing.
    bool Copy(const uint8_t* data1, int iLen1, const uint8_t* data2, int iLen2);

    using zrDoubleBuf::Get_Length;
    // Head fields at index of the drain side; 0 when fewer than 16 bytes are left.
    uint16_t Get_Type(int index) const;
    uint16_t Get_Length(int index) const;
    // iLength drain-side bytes from iStart, valid until the next Copy_Buf; null
    // with an error line when out of range.
    const uint8_t* Get_Buf(int iStart, int iLength) const;

    // Same range rule over any buffer (used for unpacked batches).
    static const uint8_t* Get_Range(const uint8_t* buf, int iNum, int iStart, int iLength);
};
