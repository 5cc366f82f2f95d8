#include "core/common/ybCrc.h"

#include <array>
#include <cstring>

namespace {

using Table = std::array<std::array<uint32_t, 256>, 16>;

// Slicing-by-16 tables: row 0 is the plain byte table, row k advances a byte
// that stands k positions earlier in a 16-byte block.
constexpr Table Make_Tables() {
    Table t{};
    t[0] = ybCrc::Crc32Tab;
    for (uint32_t i = 0; i < 256; ++i)
        for (int k = 1; k < 16; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr Table kTab = Make_Tables();

inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    return v;
}

}  // namespace

uint32_t ybCrc::Cal_CRC(uint32_t InitCRC, const std::vector<uint8_t>& buf, int iLength) {
    if (iLength < 0 || static_cast<size_t>(iLength) > buf.size()) return 0;
    return Cal_CRC(InitCRC, buf.data(), static_cast<size_t>(iLength));
}

uint32_t ybCrc::Cal_CRC(uint32_t InitCRC, const uint8_t* buf, size_t size) {
    if (size == 0) return InitCRC;
    if (!buf) return 0;
    uint32_t c = InitCRC;
    while (size >= 16) {
        uint32_t a = Load32(buf) ^ c;
        uint32_t b = Load32(buf + 4);
        uint32_t d = Load32(buf + 8);
        uint32_t e = Load32(buf + 12);
        c = kTab[15][a & 0xFF] ^ kTab[14][(a >> 8) & 0xFF] ^ kTab[13][(a >> 16) & 0xFF] ^ kTab[12][a >> 24] ^
            kTab[11][b & 0xFF] ^ kTab[10][(b >> 8) & 0xFF] ^ kTab[9][(b >> 16) & 0xFF] ^ kTab[8][b >> 24] ^
            kTab[7][d & 0xFF] ^ kTab[6][(d >> 8) & 0xFF] ^ kTab[5][(d >> 16) & 0xFF] ^ kTab[4][d >> 24] ^
            kTab[3][e & 0xFF] ^ kTab[2][(e >> 8) & 0xFF] ^ kTab[1][(e >> 16) & 0xFF] ^ kTab[0][e >> 24];
        buf += 16;
        size -= 16;
    }
    while (size--) c = kTab[0][(*buf++ ^ c) & 0xFF] ^ (c >> 8);
    return c;
}
