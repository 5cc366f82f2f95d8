/*
 * Checks compression round trips, reuse of working memory, the output cap and the handling of bad
 * input. Compressing goes through an object that pools its memory, while decompressing is static,
 * takes a cap in bytes and returns the bytes together with an error text.
 */
#include "platform/io/BZip2.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// The same seed gives the same bytes on each run, so a failure can be repeated.
std::vector<uint8_t> noise(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

}  // namespace

TEST(BZip2, RoundTripsAndHeaderIsBlockSizeNine) {
    plat::BZip2 bz;
    for (size_t n : {size_t(0), size_t(1), size_t(301), size_t(200000)}) {
        auto in = noise(n, static_cast<unsigned>(n));
        std::vector<uint8_t> packed;
        std::string err;
        ASSERT_TRUE(bz.compress(in, packed, &err)) << err;
        ASSERT_GE(packed.size(), 4u);
        EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "BZh9");
        // The cap is exactly the original size, also for 0 bytes.
        auto out = plat::BZip2::decompress(packed, n);
        EXPECT_TRUE(out.ok()) << n << ": " << out.error;
        EXPECT_EQ(out.bytes, in) << n;
    }
}

TEST(BZip2, WorkingMemoryIsReused) {
    plat::BZip2 bz;
    auto in = bytesOf(std::string(5000, 'a'));
    bz.compress(in);
    size_t blocks = bz.pooledBlocks();
    EXPECT_GT(blocks, 0u);
    for (int i = 0; i < 3; ++i) bz.compress(in);
    // The first call filled the pool; later calls of the same size must not add blocks.
    EXPECT_EQ(bz.pooledBlocks(), blocks);
}

TEST(BZip2, BombStopsAtCap) {
    plat::BZip2 bz;
    std::vector<uint8_t> zeros(20 * 1024 * 1024, 0);
    auto packed = bz.compress(zeros);
    ASSERT_LT(packed.size(), 1000u);
    auto out = plat::BZip2::decompress(packed, 64 * 1024);
    EXPECT_FALSE(out.ok());
    EXPECT_NE(out.error.find("limit"), std::string::npos) << out.error;
    // The output stops at exactly 65536 bytes, and they are returned beside the error.
    EXPECT_EQ(out.bytes.size(), 64u * 1024);
}

TEST(BZip2, ExactCapIsNotAnError) {
    plat::BZip2 bz;
    auto in = bytesOf(std::string(1000, 'q'));
    auto out = plat::BZip2::decompress(bz.compress(in), 1000);
    EXPECT_TRUE(out.ok()) << out.error;
    EXPECT_EQ(out.bytes.size(), 1000u);
    // One byte less than the content needs is already an error.
    EXPECT_FALSE(plat::BZip2::decompress(bz.compress(in), 999).ok());
}

TEST(BZip2, BadStreamsEndWithErrors) {
    plat::BZip2 bz;
    auto in = noise(50000, 7);
    auto packed = bz.compress(in);
    std::vector<uint8_t> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    std::vector<uint8_t> corrupt = packed;
    // Flips all bits of one byte in the middle, so the header stays intact and the damage lies in
    // the compressed data.
    corrupt[corrupt.size() / 2] ^= 0xFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"not bzip2", bytesOf("hello world, not a stream")},
        {"truncated", truncated},
        {"corrupt", corrupt},
    };
    for (const auto& c : cases) {
        auto out = plat::BZip2::decompress(c.data, 1 << 20);
        EXPECT_FALSE(out.ok()) << c.what;
        // Partial output may come with the error, but not more than the original held.
        EXPECT_LE(out.bytes.size(), in.size()) << c.what;
    }
}
