/*
 * Checks how pixels travel through Texture: from PNG bytes or float colours into stored bytes,
 * back out as colours, and on into Material::Sample. Row 0 of a texture is its bottom row while a
 * PNG starts at the top, so expected positions are flipped against stripes(). Refused calls are
 * tested together with the bytes or size they must leave alone. ReadPixels takes its source from
 * the active RenderTexture, a static setting that outlives a test, so that test sets it and clears
 * it again.
 */
#include "platform/media/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/Material.h"
#include "platform/media/Png.h"

namespace plat {
namespace {

// 2 x 3 picture, top row red, middle green, bottom blue (file order top-down).
Image stripes(uint8_t alpha) {
    Image img{2, 3, {}};
    const uint8_t rows[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (auto& r : rows)
        for (int x = 0; x < 2; ++x) img.rgba.insert(img.rgba.end(), {r[0], r[1], r[2], alpha});
    return img;
}

TEST(Texture, PngRowsBecomeBottomUpAndFormatsKeepOrDropAlpha) {
    const auto png = EncodePng(stripes(128));
    ASSERT_FALSE(png.empty());
    struct Case {
        TextureFormat format;
        float alpha;
    };
    // The picture's alpha is 128. The two formats with an alpha channel give back 128/255, while
    // RGB24 stores none and reads as fully opaque.
    for (const Case c : {Case{TextureFormat::RGBA32, 128 / 255.0f}, Case{TextureFormat::ARGB32, 128 / 255.0f},
                         Case{TextureFormat::RGB24, 1.0f}}) {
        Texture t(4, 4, c.format);  // the picture sets the size
        ASSERT_TRUE(t.LoadImage(png)) << FormatName(c.format);
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.height(), 3);
        EXPECT_EQ(t.GetPixel(1, 0), Color(0, 0, 1, c.alpha)) << FormatName(c.format);  // bottom row
        EXPECT_EQ(t.GetPixel(0, 2), Color(1, 0, 0, c.alpha)) << FormatName(c.format);  // top row
        const auto px = t.GetPixels();
        EXPECT_EQ(px[0], t.GetPixel(0, 0));
        // GetPixels runs row by row from the bottom, so the index is y * width + x: pixel (1, 2)
        // of a 2-wide texture is 2 * 2 + 1 = 5.
        EXPECT_EQ(px[5], t.GetPixel(1, 2));
        // Encoding and decoding again gives the same bytes.
        Texture back(1, 1, c.format);
        ASSERT_TRUE(back.LoadImage(t.EncodeToPNG()));
        EXPECT_EQ(back.bytes(), t.bytes()) << FormatName(c.format);
    }
}

TEST(Texture, BadPngAndWrongSizedPixelsLeaveTheTexture) {
    Texture t(2, 2);
    ASSERT_TRUE(t.SetPixels(std::vector<Color>(4, Color(1, 1, 1, 1))));
    const auto before = t.bytes();
    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_FALSE(t.LoadImage(nullptr, 0));
    auto png = EncodePng(stripes(255));
    // The first half still has a valid PNG start, so the loader gets past the signature and has to
    // fail later without having touched the texture.
    png.resize(png.size() / 2);  // truncated file
    EXPECT_FALSE(t.LoadImage(png));
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3)));
    EXPECT_EQ(t.bytes(), before);
    EXPECT_EQ(t.width(), 2);
}

TEST(Texture, ChannelsRoundToBytesAndClamp) {
    Texture t(4, 1);
    ASSERT_TRUE(t.SetPixels(
        {{-1, 2, 0.5f, 1}, {1 / 255.0f, 254 / 255.0f, 0.0f, 0}, {0.3f, 0.3f, 0.3f, 0.3f}, {NAN, 1, 1, 1}}));
    const auto& b = t.bytes();
    // A channel is clamped to 0..1, scaled by 255 and rounded to nearest: 0.5 gives 127.5 and so
    // 128, 0.3 gives 76.5 and so 77. NaN becomes 0.
    const std::vector<uint8_t> want = {0, 255, 128, 255, 1, 254, 0, 0, 77, 77, 77, 77, 0, 255, 255, 255};
    EXPECT_EQ(b, want);
}

// Sixteen channels at a time take the vector conversion: each gives what ToByte gives,
// out-of-range, infinite and NaN values included.
TEST(Texture, VectorConversionEqualsToByte) {
    const float edge[] = {-1e30f,     -INFINITY, -2.0f,        -0.5f / 255, NAN,          -NAN,   0.49f / 255,
                          0.5f / 255, 0.5f,      254.5f / 255, 1.0f,        1.0f + 1e-7f, 1.002f, 3e9f,
                          1e30f,      INFINITY,  -0.0f,        0.25f,       0.75f,        0.1f,   NAN,
                          1e30f,      -1e30f,    0.0f,         2.0f,        0.5f / 255,   0.9f,   1.0f,
                          -INFINITY,  0.33f,     0.66f,        0.99f};
    std::vector<Color> px;
    // The 32 values make 8 pixels, which is two full groups of sixteen channels. Changing the
    // length of edge to something that is no multiple of four would drop the tail here, yet the
    // check below would still index it.
    for (size_t i = 0; i + 4 <= std::size(edge); i += 4)
        px.emplace_back(edge[i], edge[i + 1], edge[i + 2], edge[i + 3]);
    Texture t(static_cast<int>(px.size()), 1);
    ASSERT_TRUE(t.SetPixels(px));
    for (size_t i = 0; i < std::size(edge); ++i) EXPECT_EQ(t.bytes()[i], Color::ToByte(edge[i])) << edge[i];
}

TEST(Texture, EveryByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        ASSERT_EQ(Color::ToByte(Color::FromByte(uint8_t(b))), b);
        // Compared without tolerance: FromByte has to give exactly the float that dividing by 255
        // gives, since other tests compare colours with ==.
        ASSERT_EQ(Color::FromByte(uint8_t(b)), float(b) / 255.0f);
    }
}

TEST(Texture, SetPixelsOfARangeTouchesOnlyIt) {
    Texture t(4, 1);
    const std::vector<Color> px(4, Color(1, 1, 1, 1));
    // Start 1 and count 2 cover pixels 1 and 2, which are bytes 4 to 11 at four bytes a pixel.
    ASSERT_TRUE(t.SetPixels(px, 1, 2));
    const std::vector<uint8_t> want = {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0};
    EXPECT_EQ(t.bytes(), want);
    EXPECT_FALSE(t.SetPixels(px, 3, 2));  // leaves the array
    // The array has to match the whole texture even for a short range: three colours are refused
    // for four pixels although only one would be written.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3), 0, 1));
    EXPECT_EQ(t.bytes(), want);
}

TEST(Texture, ResizeClearsAndRefusesBadSizes) {
    Texture t(2, 2, TextureFormat::RGB24);
    EXPECT_TRUE(t.Resize(3, 1));
    // Cleared bytes are zero, but RGB24 has no alpha byte, so the pixel reads as opaque black.
    EXPECT_EQ(t.GetPixel(2, 0), Color(0, 0, 0, 1));
    EXPECT_FALSE(t.Resize(0, 5));
    EXPECT_FALSE(t.Resize(5, 20000));
    EXPECT_EQ(t.width(), 3);
}

TEST(Texture, ReadPixelsNeedsATargetAndRectanglesInsideBoth) {
    auto rt = std::make_shared<RenderTexture>(4, 4, 16);
    std::vector<Color> px(16);
    for (int i = 0; i < 16; ++i) px[i] = Color::FromBytes(uint8_t(i), 0, 0, 200);
    ASSERT_TRUE(rt->SetPixels(px));
    Texture dst(2, 2, TextureFormat::RGB24);
    // Cleared first so that the refusal below does not depend on a target left active by an
    // earlier test.
    RenderTexture::setActive(nullptr);
    EXPECT_FALSE(dst.ReadPixels(0, 0, 2, 2, 0, 0));
    RenderTexture::setActive(rt);
    struct Case {
        int x, y, w, h, dx, dy;
        bool ok;
    };
    // The second case needs source columns 3 and 4 of a 4-wide target, the third needs destination
    // columns 1 and 2 of a 2-wide texture, and the fourth starts left of the source.
    const Case cases[] = {{2, 1, 2, 2, 0, 0, true},
                          {3, 0, 2, 2, 0, 0, false},
                          {0, 0, 2, 2, 1, 0, false},
                          {-1, 0, 1, 1, 0, 0, false},
                          {0, 0, 1, 1, 1, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(dst.ReadPixels(c.x, c.y, c.w, c.h, c.dx, c.dy), c.ok) << c.x << c.dx;
    // The first case copied rows 1-2, columns 2-3 (alpha dropped for RGB24).
    dst.ReadPixels(2, 1, 2, 2, 0, 0);
    // The red value is the source index y * 4 + x, so (2, 1) gives 6 and (3, 2) gives 11. The copy
    // had to be repeated because the last case wrote source pixel 0 over (1, 1).
    EXPECT_EQ(dst.GetPixel(0, 0), Color::FromBytes(6, 0, 0, 255));
    EXPECT_EQ(dst.GetPixel(1, 1), Color::FromBytes(11, 0, 0, 255));
    RenderTexture::setActive(nullptr);
    EXPECT_FALSE(RenderTexture::active());
}

TEST(Material, SampleAppliesScaleOffsetWrapAndTint) {
    auto tex = std::make_shared<Texture>(4, 1);
    ASSERT_TRUE(tex->SetPixels({{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    Material m("m");
    EXPECT_EQ(m.Sample(0.5f, 0.5f), Color(1, 1, 1, 1));  // no texture: the tint
    m.setMainTexture(tex);
    struct Case {
        TexCoord scale, offset;
        float u;
        Color want;
    };
    // The coordinate is u * scale + offset, wrapped into 0..1 and multiplied by the width of 4.
    // Plain 0.30 gives 1.2 and picks pixel 1, red; the wrapped 0.9 gives 3.6 and picks pixel 3,
    // blue. Neighbours are not blended, so exact colours can be expected.
    const Case cases[] = {
        {{1, 1}, {0, 0}, 0.30f, {1, 0, 0, 1}},
        {{2, 1}, {0, 0}, 0.30f, {0, 1, 0, 1}},     // 0.6 -> pixel 2
        {{1, 1}, {0.5f, 0}, 0.80f, {1, 0, 0, 1}},  // 1.3 wraps to 0.3
        {{-1, 1}, {0, 0}, 0.10f, {0, 0, 1, 1}},    // -0.1 wraps to 0.9
    };
    for (const Case& c : cases) {
        m.setMainTextureScale(c.scale);
        m.setMainTextureOffset(c.offset);
        EXPECT_EQ(m.Sample(c.u, 0.5f), c.want) << c.u << " " << c.scale.x << " " << c.offset.x;
    }
    m.setMainTextureScale({1, 1});
    m.setMainTextureOffset({0, 0});
    m.setColor(Color(0.5f, 1, 1, 0.5f));
    // The tint multiplies channel by channel, alpha too: red (1, 0, 0, 1) times (0.5, 1, 1, 0.5).
    EXPECT_EQ(m.Sample(0.3f, 0.5f), Color(0.5f, 0, 0, 0.5f));
}

}  // namespace
}  // namespace plat
