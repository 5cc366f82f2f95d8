// Threaded scaling: every core count gives the same bytes as the calling thread alone.
#include <gtest/gtest.h>

#include <cstring>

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
};

class ThreadedScale : public ::testing::TestWithParam<std::tuple<int, Size, bool>> {
protected:
    void TearDown() override { zrTextureScale::Set_Cores(0); }
};

TEST_P(ThreadedScale, MatchesSingleThreaded) {
    const auto [cores, sz, bilinear] = GetParam();
    const zrPixels src = noise(sz.w, sz.h);
    zrTextureScale::Set_Cores(1);
    auto one = zrTextureScale::ThreadedScale(&src, sz.w, sz.h, sz.nw, sz.nh, bilinear);
    zrTextureScale::Set_Cores(cores);
    auto many = zrTextureScale::ThreadedScale(&src, sz.w, sz.h, sz.nw, sz.nh, bilinear);
    ASSERT_TRUE(one && many);
    ASSERT_EQ(one->size(), size_t(sz.nw) * sz.nh);
    ASSERT_EQ(0, std::memcmp(one->data(), many->data(), one->size() * sizeof(Color)));
}

INSTANTIATE_TEST_SUITE_P(Cores, ThreadedScale,
                         ::testing::Combine(::testing::Values(1, 3, 4),
                                            ::testing::Values(Size{512, 512, 256, 256}, Size{300, 200, 77, 1},
                                                              Size{640, 480, 333, 197}),
                                            ::testing::Bool()));

}  // namespace
