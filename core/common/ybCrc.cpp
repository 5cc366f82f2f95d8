/*
 * Computes the CRC in one of two ways that give the same result: 16 bytes at a time from lookup
 * tables, or by carry-less multiplication on x86-64 processors that have it. Cal_CRC picks the way
 * by length and processor, and the multiplying path hands its last lane and the leftover bytes
 * back to the table code. The tables are built at compile time.
 */
#include "core/common/ybCrc.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using Table = std::array<std::array<uint32_t, 256>, 16>;

// Slicing-by-16 tables: row 0 is the plain byte table, row k advances a byte
// that stands k positions earlier in a 16-byte block.
constexpr Table Make_Tables() {
    Table t{};
    t[0] = ybCrc::Crc32Tab;
    // Row k is row k - 1 advanced by one more zero byte, so for each i the rows must be filled in
    // rising k.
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

uint32_t Slice16(uint32_t c, const uint8_t* buf, size_t size) {
    while (size >= 16) {
        // The running CRC touches only the first four bytes of a block; the other twelve are
        // looked up as they are.
        uint32_t a = Load32(buf) ^ c;
        uint32_t b = Load32(buf + 4);
        uint32_t d = Load32(buf + 8);
        uint32_t e = Load32(buf + 12);
        // The table row is the number of bytes that follow in the block: byte 0 has 15 after it
        // and uses row 15, byte 15 has none and uses row 0. Load32 gives little-endian words on
        // every host, so the lowest byte of a is the first in the buffer.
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

#if defined(__x86_64__) && defined(__GNUC__)
#define YB_CRC_CLMUL 1

// Carry-less multiply folding: four 128-bit lanes are folded 64 bytes ahead,
// then into one lane; the last lane is finished by table, which is exact since
// the folded value leaves the same remainder as the bytes it replaced.
__attribute__((target("pclmul,sse4.1"))) inline __m128i load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// Multiplies the low half of the lane by the low constant and the high half by the high one; the
// XOR of both products stands for the lane moved ahead.
__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

// Needs at least 64 bytes, since four lanes are loaded before any size check. With 200 bytes, 64
// are loaded, two rounds of the main loop take 128, and the last 8 go to the table code.
__attribute__((target("pclmul,sse4.1"))) uint32_t Fold_Clmul(uint32_t c, const uint8_t* buf, size_t size) {
    // k12 moves a lane 64 bytes ahead, k34 moves it 16 bytes ahead; each must be used only for its
    // own distance.
    const __m128i k12 = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);
    const __m128i k34 = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
    __m128i x0 = _mm_xor_si128(load(buf), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x1 = load(buf + 16), x2 = load(buf + 32), x3 = load(buf + 48);
    buf += 64;
    size -= 64;
    while (size >= 64) {
        x0 = _mm_xor_si128(fold(x0, k12), load(buf));
        x1 = _mm_xor_si128(fold(x1, k12), load(buf + 16));
        x2 = _mm_xor_si128(fold(x2, k12), load(buf + 32));
        x3 = _mm_xor_si128(fold(x3, k12), load(buf + 48));
        buf += 64;
        size -= 64;
    }
    // The lanes are merged in buffer order, because each stands 16 bytes before the next.
    __m128i x = _mm_xor_si128(fold(x0, k34), x1);
    x = _mm_xor_si128(fold(x, k34), x2);
    x = _mm_xor_si128(fold(x, k34), x3);
    while (size >= 16) {
        x = _mm_xor_si128(fold(x, k34), load(buf));
        buf += 16;
        size -= 16;
    }
    alignas(16) uint8_t lane[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(lane), x);
    // The inner call starts from 0 because the start value was already mixed into the first lane.
    return Slice16(Slice16(0, lane, 16), buf, size);
}

// Set during static initialization; a call that runs earlier from another file's initializer reads
// false and takes the table path, with the same result.
const bool kHasClmul = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
#endif

}  // namespace

uint32_t ybCrc::Cal_CRC(uint32_t InitCRC, const std::vector<uint8_t>& buf, int iLength) {
    if (iLength < 0 || static_cast<size_t>(iLength) > buf.size()) return 0;
    return Cal_CRC(InitCRC, buf.data(), static_cast<size_t>(iLength));
}

uint32_t ybCrc::Cal_CRC(uint32_t InitCRC, const uint8_t* buf, size_t size) {
    // An empty piece leaves the CRC as it was, so data can be fed in parts: the result for one
    // part is the start value for the next.
    if (size == 0) return InitCRC;
    if (!buf) return 0;
#ifdef YB_CRC_CLMUL
    // From 128 bytes on, the 64-byte folding loop runs at least once.
    if (size >= 128 && kHasClmul) return Fold_Clmul(InitCRC, buf, size);
#endif
    return Slice16(InitCRC, buf, size);
}

uint32_t ybCrc::Cal_CRC_Table(uint32_t InitCRC, const uint8_t* buf, size_t size) {
    if (size == 0) return InitCRC;
    if (!buf) return 0;
    return Slice16(InitCRC, buf, size);
}
