/*
 * Checks how a picture is scaled: the split of result rows into bands, the core count chosen for a
 * size, then the pixels that Point and Bilinear return. The picture tests compare against values
 * worked out by hand. Two tests force a core count and set it back to 0.
 */
#include "ui/zrTextureScale.h"

#include <gtest/gtest.h>

namespace {

using plat::Color;
using TD = zrTextureScale::ThreadData;

// Bands are half-open row ranges that meet without gaps. The last takes the remainder: 256 / 3
// gives 85, so it runs from 170 to 256.
TEST(zrTextureScale, RowBandsPerCoreCount) {
    struct Case {
        int rows, cores;
        std::vector<TD> want;
    };
    const Case cases[] = {
        {256, 4, {{0, 64}, {64, 128}, {128, 192}, {192, 256}}},
        {256, 3, {{0, 85}, {85, 170}, {170, 256}}},
        {256, 1, {{0, 256}}},
        {1, 8, {{0, 1}}},                  // one result row: the caller alone
        {3, 8, {{0, 1}, {1, 2}, {2, 3}}},  // never more bands than rows
        {0, 4, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zrTextureScale::Split(c.rows, c.cores), c.want) << c.rows << "/" << c.cores;
}

TEST(zrTextureScale, SmallPicturesStayOnFewerCores) {
    zrTextureScale::Set_Cores(4);
    struct Case {
        int w, h, cores;
    };
    // The expected counts fit one core per full 16384 pixels: 192 x 192 is 36864, so 2. The height
    // caps the count, as in Split.
    for (const Case c :
         {Case{256, 256, 4}, Case{128, 128, 1}, Case{192, 192, 2}, Case{300, 1, 1}, Case{16384, 3, 3}})
        EXPECT_EQ(std::min(zrTextureScale::Cores_For(c.w, c.h), c.h), c.cores) << c.w << "x" << c.h;
    // Nearest-pixel work is cheaper a pixel, so it needs bigger bands.
    for (const Case c : {Case{256, 256, 1}, Case{512, 256, 2}, Case{1024, 1024, 4}})
        EXPECT_EQ(zrTextureScale::Cores_For(c.w, c.h, false), c.cores) << c.w << "x" << c.h;
    zrTextureScale::Set_Cores(0);
}

zrPixels ramp(int w, int h) {
    zrPixels p(size_t(w) * h);
    // Each pixel stores its own column in red and row in green, so a scaled pixel tells where it
    // came from.
    for (int i = 0; i < w * h; ++i) p[i] = Color(float(i % w), float(i / w), 0, 1);
    return p;
}

TEST(zrTextureScale, PointHalvesByTakingEverySecondPixel) {
    const zrPixels src = ramp(512, 512);
    zrTextureScale::Set_Cores(1);
    auto out = zrTextureScale::Point(&src, 512, 512, 256, 256);
    // Reset before the asserts, since a failing ASSERT leaves the test at once and would skip it.
    zrTextureScale::Set_Cores(0);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 256u * 256u);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ((*out)[size_t(y) * 256 + x], Color(2.0f * x, 2.0f * y, 0, 1));
}

TEST(zrTextureScale, BilinearInterpolatesBetweenNeighbours) {
    // 3 x 1 row 0, 10, 20 scaled to 5 x 1: ratio 1 / (5 / 2) = 0.4.
    zrPixels src = {{0, 0, 0, 1}, {10, 0, 0, 1}, {20, 0, 0, 1}};
    auto out = zrTextureScale::Bilinear(&src, 3, 1, 5, 1);
    ASSERT_TRUE(out);
    // Pixel 4 samples at 4 * 0.4 = 1.6, so 10 + 0.6 * 10 = 16; the last source value, 20, is not
    // reached.
    const float want[] = {0, 4, 8, 12, 16};
    for (int x = 0; x < 5; ++x) EXPECT_NEAR((*out)[x].r, want[x], 1e-4f) << x;
}

TEST(zrTextureScale, BadInputGivesNone) {
    // Ten pixels cover 2 x 2 but not the 16 of 4 x 4.
    zrPixels src(10);
    EXPECT_FALSE(zrTextureScale::Point(nullptr, 2, 2, 1, 1));
    EXPECT_FALSE(zrTextureScale::Point(&src, 4, 4, 2, 2));  // smaller than 4 x 4
    EXPECT_FALSE(zrTextureScale::Point(&src, 2, 2, 0, 1));
    EXPECT_FALSE(zrTextureScale::Bilinear(&src, 2, 2, 1, -1));
}

TEST(zrTextureScale, ColorLerpUnclampedExtrapolates) {
    // Green is 1 + (0 - 1) * 1.5 = -0.5; a clamped factor would stop at 0.
    const Color c = zrTextureScale::ColorLerpUnclamped({0, 1, 0, 0}, {1, 0, 0, 1}, 1.5f);
    EXPECT_EQ(c, Color(1.5f, -0.5f, 0, 1.5f));
}

}  // namespace
