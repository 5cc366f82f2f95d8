// The table-driven random numbers, over small fixtures and the shipped table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/zrRandom.h"

namespace {

// A table image whose value at index i is i / n, so a value names its index.
std::vector<uint8_t> IndexTable(int n) {
    // The cast comes before the multiplication, so the byte count is worked out in size_t and not
    // in int.
    std::vector<uint8_t> bytes(static_cast<size_t>(n) * 8);
    for (int i = 0; i < n; ++i) {
        double d = static_cast<double>(i) / n;
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        // Low byte first, so the image is little-endian on any host. In a table of 4, index 1
        // holds 0.25, which is 0x3FD0000000000000, and its bytes end in D0 3F.
        for (int b = 0; b < 8; ++b)
            bytes[static_cast<size_t>(i) * 8 + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
    return bytes;
}

// Undoes IndexTable for the same n. The added half makes the truncation round to the nearest
// index: 3 / 2048 gives 3.5, which is cut to 3. It holds for values that are not negative.
int IndexOf(double v, int n) {
    return static_cast<int>(v * n + 0.5);
}

// A file that cannot be opened gives an empty vector, which the size check of the range test then
// reports.
std::vector<uint8_t> ReadShipped() {
    std::ifstream in(zrRandom::Table_Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Random, StepWalksTheTableAndWrapsOnce) {
    std::vector<uint8_t> table = IndexTable(2048);
    zrRandom r(0, 3, &table);
    // The first value is at seed + step, not at the seed.
    for (int k = 1; k <= 682; ++k) ASSERT_EQ(IndexOf(r.Rand(), 2048), 3 * k) << k;  // 3 .. 2046
    // The wrap keeps the overshoot and does not go back to the seed. As 3 does not divide 2048,
    // the second lap lands on 1, 4 and 7, which the first lap stepped over.
    EXPECT_EQ(IndexOf(r.Rand(), 2048), 1);                                          // 2049 - 2048
    EXPECT_EQ(IndexOf(r.Rand(), 2048), 4);
    EXPECT_EQ(IndexOf(r.Rand(), 2048), 7);
}

TEST(Random, SeedAndStepAreReduced) {
    std::vector<uint8_t> table = IndexTable(2048);
    struct Case {
        int iSeed, iCount;
        int first, second;  // indexes of the first two values
    };
    // The expected indexes follow from the seed modulo 2048 and the step modulo 9. For {2047, 8}
    // the step stays 8: 2055 - 2048 = 7, then 15.
    const Case cases[] = {
        {5, 9, 5, 5},      // step 9 becomes 0: the same value forever
        {5, 12, 8, 11},    // step 12 becomes 3
        {2050, 1, 3, 4},   // seed beyond the table wraps
        {2047, 8, 7, 15},  // wraps at the end
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zrRandom r(c.iSeed, c.iCount, &table);
        EXPECT_EQ(IndexOf(r.Rand(), 2048), c.first) << c.iSeed << "/" << c.iCount;
        EXPECT_EQ(IndexOf(r.Rand(), 2048), c.second) << c.iSeed << "/" << c.iCount;
    }
    zrRandom still(5, 9, &table);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(IndexOf(still.Rand(), 2048), 5);
}

TEST(Random, IntegerRangesOverTheShippedTable) {
    // Without a table argument the shipped one is used. Step 5 has no factor in common with 2048,
    // so the walk meets all the entries before it repeats.
    zrRandom r(17, 5);
    ASSERT_EQ(r.Get_NumData(), 2048);
    bool saw[2] = {false, false};
    int lo = 1000, hi = -1000;
    for (int i = 0; i < 4096; ++i) {
        int a = r.Random(0, 2);
        // The upper bound is exclusive. This must be an ASSERT, as the value indexes saw on the
        // next line.
        ASSERT_TRUE(a == 0 || a == 1) << a;
        saw[a] = true;
        int b = r.Random(-60, 60);
        ASSERT_GE(b, -60);
        ASSERT_LE(b, 59);
        lo = std::min(lo, b), hi = std::max(hi, b);
        ASSERT_EQ(r.Random(5, 5), 5);
    }
    EXPECT_TRUE(saw[0] && saw[1]);
    // The bounds started outside the range, at 1000 and -1000, so these values come from real
    // draws and show that both ends are reached.
    EXPECT_EQ(lo, -60);
    EXPECT_EQ(hi, 59);
}

TEST(Random, SameSeedAndStepGiveTheSameSequence) {
    zrRandom a(123, 7), b(123, 7), c(124, 7);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        double x = a.Rand();
        EXPECT_EQ(x, b.Rand());
        // One difference in 50 draws is enough, since single entries of the table may be equal.
        differs |= (x != c.Rand());
    }
    EXPECT_TRUE(differs);
}

// Missing and too-short tables are empty: 0, and the smaller bound.
TEST(Random, EmptyTablesGiveZero) {
    std::vector<uint8_t> none;
    // Five and seven bytes hold no whole 8-byte value. The fill is not zero, so a value pieced
    // together from them would show.
    std::vector<uint8_t> five(5, 0x3F);
    std::vector<uint8_t> seven(7, 0x3F);
    const std::vector<uint8_t>* tables[] = {nullptr, &none, &five, &seven};
    for (const std::vector<uint8_t>* t : tables) {
        zrRandom r(3, 4, t);
        EXPECT_EQ(r.Rand(), 0.0);
        EXPECT_EQ(r.Random(3, 9), 3);
        EXPECT_EQ(r.Random(9, 3), 3);
        EXPECT_EQ(r.Random(-60, 60), -60);
    }
}

TEST(Random, TrailingBytesAreIgnored) {
    std::vector<uint8_t> table = IndexTable(4);
    table.push_back(0xFF);  // 33 bytes: four values
    zrRandom r(0, 1, &table);
    EXPECT_EQ(r.Get_NumData(), 4);
    int got[5];
    for (int& g : got) g = IndexOf(r.Rand(), 4);
    // The fifth read returns to index 1, which shows that the walk wraps at 4 and the odd byte
    // adds no entry.
    EXPECT_EQ(std::vector<int>(got, got + 5), (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST(Random, ShippedTableHoldsValuesFromZeroBelowOne) {
    std::vector<uint8_t> bytes = ReadShipped();
    ASSERT_EQ(bytes.size(), 2048u * 8);
    for (size_t i = 0; i < 2048; ++i) {
        uint64_t bits = 0;
        // Joined from the last byte down, the reverse of the order IndexTable writes, so the
        // result does not depend on the host.
        for (int b = 7; b >= 0; --b) bits = (bits << 8) | bytes[i * 8 + b];
        double d;
        std::memcpy(&d, &bits, 8);
        ASSERT_GE(d, 0.0) << i;
        ASSERT_LT(d, 1.0) << i;
    }
}

// The generator reproduces the shipped table byte for byte.
TEST(Random, GeneratorReproducesTheShippedTable) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
    const char* root = std::getenv("ZR_ROOT");
    // An unset or empty ZR_ROOT means the current directory.
    std::string base = (root && *root) ? root : ".";
    std::filesystem::path out = std::filesystem::temp_directory_path() / "zr_random_regen.bytes";
    // The quotes keep paths with spaces in one piece in the shell.
    std::string cmd = "python3 '" + base + "/tools/gen_random.py' '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out, std::ios::binary);
    std::vector<uint8_t> regen{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(out);
    EXPECT_EQ(regen, ReadShipped());
}

}  // namespace
