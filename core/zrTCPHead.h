// The 16-byte head that starts every message to and from the game server and
// the relay nodes. Little-endian on the wire, fields in declaration order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/CommonConst.h"

class zrTCPHead {
public:
    static constexpr int HEAD_SIZE = Common::ZR_TCP_HEAD;

    uint16_t usType = 0;
    uint16_t usData = 0;
    int32_t dwDa1 = 0;
    uint16_t usCount = 0;
    uint16_t usLength = 0;
    uint32_t dwSum = 0;

    zrTCPHead() = default;
    zrTCPHead(uint16_t type, int32_t da1, uint16_t data, uint16_t count = 0, uint16_t length = 0)
        : usType(type), usData(data), dwDa1(da1), usCount(count), usLength(length) {}

    // Wire form.
    std::array<uint8_t, HEAD_SIZE> Get_Byte() const;
    // Writes the wire form to out[0..15].
    void Write(uint8_t* out) const;
    // Fills every field from data[0..15]; fewer than 16 bytes (or null) leave the head as it was.
    void Set_Data(const uint8_t* data, size_t iLength);
    void Clear() { *this = zrTCPHead(); }

    // Field readers straight from wire bytes (caller guarantees 16 bytes).
    static uint16_t Read_U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
    static uint32_t Read_U32(const uint8_t* p) {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
};
