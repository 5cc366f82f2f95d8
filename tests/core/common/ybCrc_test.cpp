/*
 * Checks the checksum code in three ways: fixed values, comparison with zlib over random data, and
 * lengths that do not match the buffer. Cal_CRC and Cal_CRC_Table must agree with zlib for the
 * same start value. The start value is passed in by the caller, and the result comes back without
 * a final inversion.
 */
#include "core/common/ybCrc.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

struct CrcCase {
    const char* text;
    uint32_t init;
    uint32_t expected;
};

TEST(ybCrc, KnownValues) {
    // The last row uses the well-known CRC-32 check value CBF43926 for "123456789"; it is inverted
    // because Cal_CRC leaves out the closing inversion.
    const CrcCase cases[] = {
        {"abc", 0x7FFFFFFFu, 0xCADBBEBDu},        {"abc", 0xFFFFFFFFu, 0xCADBBE3Du},
        {"", 0x7FFFFFFFu, 0x7FFFFFFFu},           {"", 0u, 0u},
        {"123456789", 0xFFFFFFFFu, ~0xCBF43926u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ybCrc::Cal_CRC(c.init, Bytes(c.text)), c.expected) << c.text << " from " << c.init;
    }
    EXPECT_EQ(ybCrc::Crc32Tab[1], 0x77073096u);
    EXPECT_EQ(ybCrc::Crc32Tab[255], 0x2D02EF8Du);
}

// Every length 0..300 and unaligned starts cover the block loop and the tail.
TEST(ybCrc, MatchesZlibOnRandomBuffers) {
    // The fixed seed repeats the same data on each run, so a reported length and offset can be
    // reproduced.
    std::mt19937 rng(12345);
    // The 7 spare bytes leave room for the largest start offset used below.
    std::vector<uint8_t> buf(4096 + 7);
    for (auto& b : buf) b = static_cast<uint8_t>(rng());
    for (size_t len = 0; len <= 300; ++len) {
        for (size_t off : {0u, 1u, 3u, 7u}) {
            uint32_t init = rng();
            // zlib inverts the value on entry and again on exit. Inverting both the start value
            // and the result cancels this and gives the raw register that Cal_CRC returns.
            uint32_t want = ~static_cast<uint32_t>(crc32(~init, buf.data() + off, static_cast<uInt>(len)));
            ASSERT_EQ(ybCrc::Cal_CRC(init, buf.data() + off, len), want) << "len " << len << " off " << off;
            ASSERT_EQ(ybCrc::Cal_CRC_Table(init, buf.data() + off, len), want)
                << "len " << len << " off " << off;
        }
    }
    uint32_t want = ~static_cast<uint32_t>(crc32(~0x7FFFFFFFu, buf.data(), static_cast<uInt>(buf.size())));
    EXPECT_EQ(ybCrc::Cal_CRC(0x7FFFFFFFu, buf), want);
    EXPECT_EQ(ybCrc::Cal_CRC_Table(0x7FFFFFFFu, buf.data(), buf.size()), want);
}

TEST(ybCrc, LengthOutsideBufferGivesZero) {
    auto b = Bytes("abcdef");
    EXPECT_EQ(ybCrc::Cal_CRC(0x7FFFFFFFu, b, 7), 0u);
    EXPECT_EQ(ybCrc::Cal_CRC(0x7FFFFFFFu, b, -1), 0u);
    EXPECT_EQ(ybCrc::Cal_CRC(0x7FFFFFFFu, b, 3), 0xCADBBEBDu);
    EXPECT_EQ(ybCrc::Cal_CRC(0x7FFFFFFFu, nullptr, 4), 0u);
    // A null buffer of length 0 is valid empty input and gives the start value back; with length 4
    // it gives 0.
    EXPECT_EQ(ybCrc::Cal_CRC(5u, nullptr, 0), 5u);
}

}  // namespace
