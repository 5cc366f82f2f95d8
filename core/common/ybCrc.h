// CRC-32 (reflected, polynomial 0xEDB88320) from a caller-given start value and
// with no final inversion: Cal_CRC(i, b) == ~crc32(~i, b) of the common variant.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::array<uint32_t, 256> ybCrc_Make_Table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

class ybCrc {
public:
    ybCrc() = default;

    // The standard reflected table; entry k is the CRC step of byte k from 0.
    static constexpr std::array<uint32_t, 256> Crc32Tab = ybCrc_Make_Table();

    static uint32_t Cal_CRC(uint32_t InitCRC, const std::vector<uint8_t>& buf) {
        return Cal_CRC(InitCRC, buf.data(), buf.size());
    }
    // The first iLength bytes; 0 when iLength is negative or passes the buffer.
    static uint32_t Cal_CRC(uint32_t InitCRC, const std::vector<uint8_t>& buf, int iLength);
    // Raw form: buf may be null only when size is 0 (a null buffer otherwise gives 0).
    static uint32_t Cal_CRC(uint32_t InitCRC, const uint8_t* buf, size_t size);
    // The table-only form that Cal_CRC falls back to on processors without
    // carry-less multiply (same results).
    static uint32_t Cal_CRC_Table(uint32_t InitCRC, const uint8_t* buf, size_t size);
};
