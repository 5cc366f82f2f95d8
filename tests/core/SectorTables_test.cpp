// The built-in course sector tables: present, whole 76-byte records, and one
// unbroken strip (each sector's front edge is the next one's rear edge).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "tests/support/Harness.h"

namespace {

float At(const std::vector<uint8_t>& b, size_t rec, size_t field) {
    float f;
    std::memcpy(&f, b.data() + rec * 76 + field * 4, 4);
    return f;
}

TEST(SectorTables, EveryCourseTableIsOneUnbrokenStrip) {
    zrFileManager files;
    for (const char* name : {"Path1_5", "Path2_1", "Path2_4", "Path2_8", "Path3_4", "Path3_8"}) {
        // The start check finds it; the race reads the raw bytes.
        ASSERT_TRUE(files.Load_Resources(name)) << name;
        std::ifstream in(plat::test::repoRoot() + "/assets/resources/" + name + ".bytes", std::ios::binary);
        auto raw = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        auto* bytes = &raw;
        ASSERT_EQ(bytes->size() % 76, 0u) << name;
        const size_t n = bytes->size() / 76;
        ASSERT_GT(n, 100u) << name;
        for (size_t i = 0; i + 1 < n; ++i) {
            // front outer/inner (fields 0..3) == next rear outer/inner (fields 4..7)
            for (size_t k = 0; k < 4; ++k)
                ASSERT_NEAR(At(*bytes, i, k), At(*bytes, i + 1, 4 + k), 1e-3) << name << " sector " << i;
            ASSERT_LT(At(*bytes, i, 14), At(*bytes, i + 1, 14)) << name << " distance at " << i;
        }
        // Forward vectors are unit length.
        for (size_t i = 0; i < n; ++i) {
            const float fx = At(*bytes, i, 12), fy = At(*bytes, i, 13);
            ASSERT_NEAR(fx * fx + fy * fy, 1.0f, 1e-4) << name << " sector " << i;
        }
    }
}

}  // namespace
