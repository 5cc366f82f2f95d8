/*
 * Turns the message head's fields into 16 little-endian bytes and back, byte by byte, so neither
 * the machine's byte order nor struct padding can reach the wire.
 */
#include "core/zrTCPHead.h"

namespace {
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
}  // namespace

std::array<uint8_t, zrTCPHead::HEAD_SIZE> zrTCPHead::Get_Byte() const {
    std::array<uint8_t, HEAD_SIZE> a{};
    Write(a.data());
    return a;
}

void zrTCPHead::Write(uint8_t* out) const {
    put16(out + 0, usType);
    put16(out + 2, usData);
    // The sign survives the unsigned detour: -2 goes out as FE FF FF FF and Set_Data casts it back
    // to -2.
    put32(out + 4, uint32_t(dwDa1));
    put16(out + 8, usCount);
    put16(out + 10, usLength);
    put32(out + 12, dwSum);
}

void zrTCPHead::Set_Data(const uint8_t* data, size_t iLength) {
    if (!data || iLength < size_t(HEAD_SIZE)) return;
    usType = Read_U16(data + 0);
    usData = Read_U16(data + 2);
    dwDa1 = int32_t(Read_U32(data + 4));
    usCount = Read_U16(data + 8);
    usLength = Read_U16(data + 10);
    dwSum = Read_U32(data + 12);
}
