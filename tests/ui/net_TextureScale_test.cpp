// Threaded scaling: every core count gives the same bytes as the calling thread
// alone, also when one run's workers are reused by scalings of other band counts.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <thread>

#include "ui/zrTextureScale.h"

namespace {

using plat::Color;

zrPixels noise(int w, int h) {
    zrPixels p(size_t(w) * h);
    uint32_t s = 12345;
    for (auto& c : p) {
        s = s * 1664525u + 1013904223u;
        c = Color((s >> 8 & 255) / 255.0f, (s >> 16 & 255) / 255.0f, (s >> 24) / 255.0f, (s & 255) / 255.0f);
    }
    return p;
}

struct Size {
    int w, h, nw, nh;
    bool everyCore;  // large enough that each core (up to 15) gets a band
};
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.w << "x" << s.h << "->" << s.nw << "x" << s.nh;
}

zrPixelsPtr scale(const zrPixels& src, const Size& sz, bool bilinear, int cores) {
    zrTextureScale::Set_Cores(cores);
    auto out = zrTextureScale::ThreadedScale(&src, sz.w, sz.h, sz.nw, sz.nh, bilinear);
    zrTextureScale::Set_Cores(0);
    return out;
}

class ThreadedScale : public ::testing::TestWithParam<std::tuple<Size, bool>> {};

TEST_P(ThreadedScale, EveryCoreCountMatchesTheCallerAlone) {
    const auto [sz, bilinear] = GetParam();
    const zrPixels src = noise(sz.w, sz.h);
    auto one = scale(src, sz, bilinear, 1);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), size_t(sz.nw) * sz.nh);
    // In one process, so later scalings reuse (and outnumber or fall short of) the
    // workers the earlier ones started.
    for (int cores : {15, 2, 4, 1, 3}) {
        if (sz.everyCore) {
            zrTextureScale::Set_Cores(cores);
            EXPECT_EQ(zrTextureScale::Cores_For(sz.nw, sz.nh, bilinear), cores);
            zrTextureScale::Set_Cores(0);
        }
        auto many = scale(src, sz, bilinear, cores);
        ASSERT_TRUE(many) << cores;
        ASSERT_EQ(0, std::memcmp(one->data(), many->data(), one->size() * sizeof(Color)))
            << cores << " cores";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThreadedScale,
                         ::testing::Combine(::testing::Values(Size{300, 200, 1100, 900, true},  // up
                                                              Size{640, 480, 333, 197, false},
                                                              Size{1000, 3, 66000, 2, false},  // two rows
                                                              Size{1000, 3, 66000, 1, false}),
                                            ::testing::Bool()));

TEST(ThreadedScale, TwoRowsGetTwoBands) {
    zrTextureScale::Set_Cores(15);
    EXPECT_EQ(zrTextureScale::Split(2, zrTextureScale::Cores_For(66000, 2, true)).size(), 2u);
    EXPECT_EQ(zrTextureScale::Split(2, zrTextureScale::Cores_For(66000, 2, false)).size(), 2u);
    zrTextureScale::Set_Cores(0);
}

// Scalings asked from two threads at once run one after the other, each whole.
TEST(ThreadedScale, ScalingsFromTwoThreadsDoNotMix) {
    const Size sz{300, 200, 1100, 900, true};
    const zrPixels a = noise(sz.w, sz.h);
    zrPixels b = a;
    for (auto& c : b) c.r = 1.0f - c.r;
    zrTextureScale::Set_Cores(1);
    auto wantA = zrTextureScale::Bilinear(&a, sz.w, sz.h, sz.nw, sz.nh);
    auto wantB = zrTextureScale::Bilinear(&b, sz.w, sz.h, sz.nw, sz.nh);
    zrTextureScale::Set_Cores(4);
    zrPixelsPtr gotA, gotB;
    std::thread t([&] { gotA = zrTextureScale::Bilinear(&a, sz.w, sz.h, sz.nw, sz.nh); });
    gotB = zrTextureScale::Bilinear(&b, sz.w, sz.h, sz.nw, sz.nh);
    t.join();
    zrTextureScale::Set_Cores(0);
    ASSERT_TRUE(gotA && gotB);
    EXPECT_EQ(*gotA, *wantA);
    EXPECT_EQ(*gotB, *wantB);
}

}  // namespace
