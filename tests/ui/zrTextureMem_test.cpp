#include "ui/zrTextureMem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "tests/support/ErrorLines.h"
#include "ui/zrTextureManager.h"

namespace {

using plat::Color;

using zr::test::ErrorLines;

const Color kRed(1, 0, 0, 1);
const Color kGrey(0.5f, 0.5f, 0.5f, 1);

// A W x H buffer of grey.
zrTextureMem makeBuffer(int w, int h, Color c = kGrey) {
    zrTextureMem m;
    EXPECT_TRUE(m.Create_Texture(std::make_shared<zrPixels>(size_t(w) * h, c), w, h));
    return m;
}

TEST(zrTextureMem, FillPaintsBottomRowsOfTheArray) {
    auto m = makeBuffer(512, 512);
    ASSERT_TRUE(m.Fill(kRed, 157, 404, 129, 108));
    const zrPixels& p = *m.Get_Pixels();
    int painted = 0;
    for (int row = 0; row < 512; ++row)
        for (int col = 0; col < 512; ++col) {
            const bool inside = row <= 107 && col >= 157 && col <= 285;
            const Color& c = p[size_t(row) * 512 + col];
            ASSERT_EQ(c, inside ? kRed : kGrey) << "row " << row << " col " << col;
            painted += inside;
        }
    EXPECT_EQ(painted, 129 * 108);
}

TEST(zrTextureMem, BltCopiesSourceRowsInArrayOrderWithAlpha) {
    auto m = makeBuffer(8, 8);
    // 2 x 2 source: row 0 (bottom of the source) then row 1.
    auto src =
        std::make_shared<zrPixels>(zrPixels{{1, 0, 0, 0.25f}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}});
    ASSERT_TRUE(m.Blt(src, 3, 0, 2, 2));  // top two picture rows = array rows 6 and 7
    const zrPixels& p = *m.Get_Pixels();
    EXPECT_EQ(p[6 * 8 + 3], Color(1, 0, 0, 0.25f));
    EXPECT_EQ(p[6 * 8 + 4], Color(0, 1, 0, 1));
    EXPECT_EQ(p[7 * 8 + 3], Color(0, 0, 1, 1));
    EXPECT_EQ(p[7 * 8 + 4], Color(1, 1, 1, 0));
    EXPECT_EQ(p[5 * 8 + 3], kGrey);
}

TEST(zrTextureMem, BltAPixelCases) {
    struct Case {
        const char* what;
        Color dst, src, want;
    };
    const Case cases[] = {
        {"opaque source replaces colour, alpha 1", {0.2f, 0.4f, 0.6f, 0.3f}, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {"transparent source leaves dest", {0.2f, 0.4f, 0.6f, 0.3f}, {1, 0, 0, 0}, {0.2f, 0.4f, 0.6f, 0.3f}},
        {"half alpha blends half and half, dest alpha kept",
         {0, 0, 1, 1},
         {1, 0, 0, 0.5f},
         {0.5f, 0, 0.5f, 1}},
        {"quarter alpha over half-transparent dest",
         {0, 0.8f, 0, 0.5f},
         {1, 0, 0, 0.25f},
         {0.25f, 0.6f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        auto m = makeBuffer(4, 4, c.dst);
        auto src = std::make_shared<zrPixels>(1, c.src);
        ASSERT_TRUE(m.BltA(src, 1, 1, 1, 1)) << c.what;
        const Color got = (*m.Get_Pixels())[2 * 4 + 1];  // y 1 from the top of 4 rows = array row 2
        EXPECT_FLOAT_EQ(got.r, c.want.r) << c.what;
        EXPECT_FLOAT_EQ(got.g, c.want.g) << c.what;
        EXPECT_FLOAT_EQ(got.b, c.want.b) << c.what;
        EXPECT_FLOAT_EQ(got.a, c.want.a) << c.what;
    }
}

TEST(zrTextureMem, SetColorTintsOnlyPureWhiteAndKeepsAlpha) {
    const Color tint(0.1f, 0.2f, 0.3f, 0.9f);
    struct Case {
        Color in, want;
    };
    const Case cases[] = {
        {{1, 1, 0.99f, 1}, {1, 1, 0.99f, 1}},
        {{1, 1, 1, 0.3f}, {0.1f, 0.2f, 0.3f, 0.3f}},
        {{1, 1, 1, 0}, {0.1f, 0.2f, 0.3f, 0}},
        {{0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    zrPixels px;
    for (const Case& c : cases) px.push_back(c.in);
    ASSERT_TRUE(zrTextureMem::Set_Color(tint, &px, 2, 2));
    for (size_t i = 0; i < px.size(); ++i) EXPECT_EQ(px[i], cases[i].want) << i;
    EXPECT_FALSE(zrTextureMem::Set_Color(tint, nullptr, 2, 2));
}

// Layers painted from their texture's bytes give the colours of the same layer
// painted as its colour array: tinted, alpha-copied (clear, opaque and partial
// pixels) and copied, over a buffer made over a texture and one over an array.
TEST(zrTextureMem, LayerTexturesPaintAsTheirColourArrays) {
    const int w = 37, h = 5;  // rows that are not a multiple of four pixels
    auto layer = std::make_shared<plat::Texture>(w, h);
    uint32_t s = 99;
    auto& lb = layer->mutableBytes();
    for (size_t i = 0; i < lb.size(); i += 4) {
        s = s * 1664525u + 1013904223u;
        const bool white = (s >> 8) % 5 == 0;
        for (int k = 0; k < 3; ++k) lb[i + k] = white ? 255 : uint8_t(s >> (8 * k + 4));
        lb[i + 3] = (s >> 20) % 3 == 0 ? 0 : (s >> 20) % 3 == 1 ? 255 : uint8_t(s >> 24);
    }
    const Color tint = Color::FromBytes(205, 26, 110);
    auto base = std::make_shared<plat::Texture>(64, 16);
    for (size_t i = 0; i < base->mutableBytes().size(); ++i) base->mutableBytes()[i] = uint8_t(i * 7 + 3);
    for (bool overTexture : {true, false}) {
        auto make = [&](zrTextureMem& m) {
            if (overTexture) return m.Create_Texture(std::make_shared<plat::Texture>(*base), 64, 16);
            return m.Create_Texture(std::make_shared<zrPixels>(base->GetPixels()), 64, 16);
        };
        zrTextureMem byBytes, byColours;
        ASSERT_TRUE(make(byBytes) && make(byColours));
        auto tinted = std::make_shared<plat::Texture>(*layer);
        ASSERT_TRUE(zrTextureMem::Set_TexColor(tint, tinted.get(), w, h));
        zrPixels colours = layer->GetPixels();
        ASSERT_TRUE(zrTextureMem::Set_Color(tint, &colours, w, h));
        EXPECT_EQ(tinted->GetPixels(), colours);
        ASSERT_TRUE(byBytes.BltA_Tex(tinted.get(), 3, 2, w, h));
        ASSERT_TRUE(byColours.BltA(&colours, 3, 2, w, h));
        ASSERT_TRUE(byBytes.BltA_Tex(layer.get(), 20, 6, w, h));  // over the first
        const zrPixels plain = layer->GetPixels();
        ASSERT_TRUE(byColours.BltA(&plain, 20, 6, w, h));
        ASSERT_TRUE(byBytes.Blt_Tex(layer.get(), 10, 10, w, h));
        ASSERT_TRUE(byColours.Blt(&plain, 10, 10, w, h));
        EXPECT_EQ(*byBytes.Get_Pixels(), *byColours.Get_Pixels()) << overTexture;
        byBytes.Apply();
        byColours.Apply();
        EXPECT_EQ(byBytes.Get_Texture()->bytes(), byColours.Get_Texture()->bytes()) << overTexture;
    }
}

// Rectangles and sources that do not fit are skipped with one error line and the
// buffer is untouched (run under AddressSanitizer this also shows no stray access).
TEST(zrTextureMem, OutOfBoundsRectanglesAreSkipped) {
    struct Case {
        const char* what;
        int op;  // 0 Fill, 1 Blt, 2 BltA
        int x, y, w, h;
        size_t srcSize;
    };
    const Case cases[] = {
        {"fill past the right edge", 0, 10, 0, 8, 4, 0},
        {"fill above the top", 0, 0, -3, 4, 4, 0},
        {"fill left of the picture", 0, -1, 0, 4, 4, 0},
        {"fill past the bottom", 0, 0, 14, 4, 4, 0},
        {"fill wider than the picture", 0, 0, 0, 17, 1, 0},
        {"blt past the right edge", 1, 14, 0, 4, 4, 16},
        {"blt source smaller than the rectangle", 1, 0, 0, 4, 4, 15},
        {"blta layer decoded at another size", 2, 0, 0, 4, 4, 25},
        {"blta negative size", 2, 2, 2, -1, 4, 0},
        {"blta past the bottom", 2, 0, 13, 4, 4, 16},
    };
    for (const Case& c : cases) {
        auto m = makeBuffer(16, 16);
        const zrPixels before = *m.Get_Pixels();
        zrPixels src(c.srcSize, kRed);
        ErrorLines log;
        bool ok = c.op == 0   ? m.Fill(kRed, c.x, c.y, c.w, c.h)
                  : c.op == 1 ? m.Blt(&src, c.x, c.y, c.w, c.h)
                              : m.BltA(&src, c.x, c.y, c.w, c.h);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(*m.Get_Pixels(), before) << c.what;
    }
}

TEST(zrTextureMem, MissingArraysLogTheirLines) {
    zrTextureMem empty;
    ErrorLines log;
    EXPECT_FALSE(empty.Fill(kRed, 0, 0, 1, 1));
    auto m = makeBuffer(4, 4);
    EXPECT_FALSE(m.Blt(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(m.BltA(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(empty.Create_Texture(zrPixelsPtr(), 4, 4));
    EXPECT_FALSE(empty.Create_Texture(std::string(), 4, 4, plat::TextureFormat::RGBA32));
    empty.Scale(2, 2);
    const std::vector<std::string> want = {"Col == null || _bgTex == null",
                                           "Blt SrcCol == null || _bgTex == null",
                                           "BltA SrcCol == null || _bgTex == null",
                                           "Tex == null",
                                           "FileName == null",
                                           "Scale error Texture = null"};
    EXPECT_EQ(log.lines, want);
    // The buffer still takes later layers.
    EXPECT_TRUE(m.Fill(kRed, 0, 0, 1, 1));
}

TEST(zrTextureMem, ScaleAndApplyMakeTheSmallTexture) {
    zrPixels px(16 * 16);
    for (int i = 0; i < 16 * 16; ++i) px[i] = Color(float(i % 16) / 15.0f, float(i / 16) / 15.0f, 0, 1);
    zrTextureMem m;
    ASSERT_TRUE(m.Create_Texture(std::make_shared<zrPixels>(px), 16, 16));
    m.Scale(8, 8);
    m.Apply();
    EXPECT_EQ(m.Get_Pixels(), nullptr);
    auto tex = m.Get_Texture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 8);
    EXPECT_FALSE(tex->hasMipmaps());
    // Every second pixel of every second row, starting with the first.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Color want = px[size_t(2 * y) * 16 + 2 * x];
            const Color got = tex->GetPixel(x, y);
            EXPECT_EQ(Color::ToByte(got.r), Color::ToByte(want.r)) << x << "," << y;
            EXPECT_EQ(Color::ToByte(got.g), Color::ToByte(want.g)) << x << "," << y;
        }
}

// A buffer over a texture keeps its bytes and converts only the pixels a layer blends
// partly; it must paint as a buffer over the whole converted array.
TEST(zrTextureMem, ApplyOverATextureMatchesAWholeConversion) {
    for (auto format : {plat::TextureFormat::RGBA32, plat::TextureFormat::RGB24}) {
        auto tex = std::make_shared<plat::Texture>(64, 48, format);
        uint32_t s = 7;
        auto& bytes = tex->mutableBytes();
        for (size_t i = 0; i < bytes.size(); ++i) {
            s = s * 1664525u + 1013904223u;
            bytes[i] = format == plat::TextureFormat::RGB24 && i % 4 == 3 ? 255 : uint8_t(s >> 24);
        }
        zrTextureMem m, whole;
        ASSERT_TRUE(whole.Create_Texture(std::make_shared<zrPixels>(tex->GetPixels()), 64, 48));
        ASSERT_TRUE(m.Create_Texture(tex, 64, 48));
        const zrPixels half(10 * 6, Color(0.2f, 0.4f, 0.6f, 0.5f));
        const zrPixels wide(30 * 2, Color(0.9f, 0.1f, 0.3f, 0.25f));
        for (zrTextureMem* b : {&m, &whole}) {
            ASSERT_TRUE(b->Fill(kRed, 0, 0, 5, 3));      // top-left corner
            ASSERT_TRUE(b->BltA(&half, 50, 40, 10, 6));  // bottom rows, right
            ASSERT_TRUE(b->Blt(&half, 20, 20, 10, 6));   // middle
            ASSERT_TRUE(b->BltA(&half, 20, 20, 10, 6));  // the same rectangle again
            ASSERT_TRUE(b->BltA(&half, 25, 22, 10, 6));  // overlapping it
            ASSERT_TRUE(b->BltA(&wide, 12, 23, 30, 2));  // across and past pixels blended before
            ASSERT_TRUE(b->Fill(kRed, 50, 24, 5, 1));    // beside blended pixels, on both sides
            ASSERT_TRUE(b->Fill(kRed, 2, 23, 4, 1));
        }
        EXPECT_EQ(*m.Get_Pixels(), *whole.Get_Pixels()) << plat::FormatName(format);
        plat::Texture want(64, 48, format);
        ASSERT_TRUE(want.SetPixels(*whole.Get_Pixels()));
        m.Apply();
        EXPECT_EQ(m.Get_Texture(), tex);
        EXPECT_EQ(tex->bytes(), want.bytes()) << plat::FormatName(format);
    }
}

// A w x h RGBA layer of random colours whose alpha is 0, 255 or between, in runs of
// five (groups of four pixels of one kind and of mixed kinds both occur), the runs
// placed by the seed.
plat::TexturePtr randomLayer(int w, int h, uint32_t seed) {
    auto t = std::make_shared<plat::Texture>(w, h);
    const size_t shift = seed;
    auto& b = t->mutableBytes();
    for (size_t i = 0; i < b.size(); i += 4) {
        for (int k = 0; k < 4; ++k) b[i + k] = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        const int kind = int((i / 4 / 5 + shift) % 5);
        b[i + 3] = kind < 2 ? 0 : kind < 4 ? 255 : b[i + 3];
    }
    return t;
}

// Layers painted from bytes over a texture (over untouched pixels, next to and between
// blended ones, over a fill, read back after a fill) paint as over the whole converted
// array.
TEST(zrTextureMem, LayerBytesOverATextureMatchAWholeConversion) {
    auto tex = std::make_shared<plat::Texture>(64, 48);
    uint32_t s = 11;
    for (auto& v : tex->mutableBytes()) v = uint8_t((s = s * 1664525u + 1013904223u) >> 24);
    zrTextureMem m, whole;
    ASSERT_TRUE(whole.Create_Texture(std::make_shared<zrPixels>(tex->GetPixels()), 64, 48));
    ASSERT_TRUE(m.Create_Texture(tex, 64, 48));
    const auto a = randomLayer(12, 5, 1), b = randomLayer(8, 4, 2), c = randomLayer(10, 3, 3);
    const auto d = randomLayer(60, 2, 4), e = randomLayer(10, 2, 5), f = randomLayer(8, 4, 6);
    const zrPixels wide(30 * 2, Color(0.9f, 0.1f, 0.3f, 0.25f));
    auto step = [&](auto paint) {
        for (zrTextureMem* t : {&m, &whole}) ASSERT_TRUE(paint(*t));
    };
    step([&](zrTextureMem& t) { return t.BltA_Tex(a.get(), 40, 2, 12, 5); });   // rows not converted
    step([&](zrTextureMem& t) { return t.BltA(&wide, 12, 23, 30, 2); });        // blends 12..42
    step([&](zrTextureMem& t) { return t.BltA_Tex(c.get(), 0, 22, 10, 3); });   // a gap before it
    step([&](zrTextureMem& t) { return t.BltA_Tex(e.get(), 50, 23, 10, 2); });  // a gap after it
    // Fill, pattern and shading on one rectangle, then a layer past both its ends.
    step([&](zrTextureMem& t) { return t.Fill(kRed, 30, 30, 8, 4); });
    step([&](zrTextureMem& t) { return t.BltA_Tex(b.get(), 30, 30, 8, 4); });
    step([&](zrTextureMem& t) { return t.BltA_Tex(f.get(), 30, 30, 8, 4); });
    step([&](zrTextureMem& t) { return t.BltA_Tex(d.get(), 2, 30, 60, 2); });
    // A fill read back, then painted over in part.
    step([&](zrTextureMem& t) { return t.Fill(kGrey, 3, 10, 6, 3); });
    EXPECT_EQ(*m.Get_Pixels(), *whole.Get_Pixels());
    step([&](zrTextureMem& t) { return t.Fill(kRed, 1, 40, 12, 5); });
    step([&](zrTextureMem& t) { return t.BltA_Tex(a.get(), 0, 41, 12, 5); });
    step([&](zrTextureMem& t) { return t.Fill(kGrey, 20, 5, 10, 3); });  // a fill the last step
    EXPECT_EQ(*m.Get_Pixels(), *whole.Get_Pixels());
    plat::Texture want(64, 48);
    ASSERT_TRUE(want.SetPixels(*whole.Get_Pixels()));
    m.Apply();
    EXPECT_EQ(tex->bytes(), want.bytes());
}

// A 10 x 2 layer whose pixel kinds a string gives, one a column: 'c' transparent,
// 'o' opaque, 'p' partly transparent (alphas that differ by column); colours differ
// by layer and pixel, so a transparent pixel that painted would show.
plat::TexturePtr kindLayer(const std::string& kinds, int layer) {
    auto t = std::make_shared<plat::Texture>(10, 2);
    auto& b = t->mutableBytes();
    for (size_t i = 0; i < b.size() / 4; ++i) {
        const int j = int(i % 10), v = 37 * layer + 53 * int(i);
        b[4 * i] = uint8_t(v), b[4 * i + 1] = uint8_t(v * 3 + 11), b[4 * i + 2] = uint8_t(255 - v);
        b[4 * i + 3] = kinds[j] == 'c' ? 0 : kinds[j] == 'o' ? 255 : uint8_t(60 + 19 * j + 7 * layer);
    }
    return t;
}

// Which pixels of a buffer over a texture stay bytes and which keep their colours:
// each case paints the same steps at x 1 of a 12 x 3 texture (two groups of four
// pixels and two single pixels a row) and over its whole converted array, and both
// must give the same colours and the same bytes. Steps: "A<kinds>" alpha copy,
// "B<kinds>" copy of the layer's bytes, "F" fill with a colour bytes give, "f" with
// another over the second group and after, "G" with a colour no bytes give, "H" with
// bytes' colour whose alpha is not 255 (no bytes in an RGB texture). Eight-pixel
// blends where the processor has them, and without.
TEST(zrTextureMem, MarkedPixelsPaintAsTheWholeArray) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"partial over untouched bytes, then over its own colour", {"Apppppppppp", "Apppppppppp"}},
        {"partial over the bytes an opaque layer left", {"Aoooooooooo", "Apppppppppp"}},
        {"a transparent layer keeps a blended colour", {"Apppppppppp", "Acccccccccc", "Apppppppppp"}},
        {"an opaque layer after a partial one, then partial over its bytes",
         {"Apppppppppp", "Aoooooooooo", "Apppppppppp"}},
        {"partial groups over pixels of both kinds", {"Appccppccop", "Apcpcpccpco", "Apppppppppp"}},
        {"mixed groups", {"Apocpocpoco", "Aocpocpocpc", "Acpocpocpop"}},
        {"fills of each kind under partial layers",
         {"F", "Apppppppppp", "G", "Apppppppppp", "H", "Apppppppppp"}},
        {"partial over two fills of one colour each", {"F", "f", "Apppppppppp"}},
        {"an opaque layer over a fill no bytes give", {"G", "Aoooooooooo", "Apppppppppp"}},
        {"copied bytes over blended colours, then blended", {"Apppppppppp", "Bpopcpopcpo", "Apppppppppp"}},
    };
    struct Restore {
        ~Restore() { zrTextureMem::Use_Wide(true); }
    } restore;
    for (bool wide : {true, false})
        for (auto format : {plat::TextureFormat::RGBA32, plat::TextureFormat::RGB24}) {
            zrTextureMem::Use_Wide(wide);
            for (const Case& c : cases) {
                const std::string what =
                    std::string(c.what) + " " + plat::FormatName(format) + (wide ? " wide" : "");
                auto tex = std::make_shared<plat::Texture>(12, 3, format);
                for (size_t i = 0; i < tex->mutableBytes().size(); ++i)
                    if (format != plat::TextureFormat::RGB24 || i % 4 != 3)
                        tex->mutableBytes()[i] = uint8_t(i * 29 + 5);
                zrTextureMem m, whole;
                ASSERT_TRUE(whole.Create_Texture(std::make_shared<zrPixels>(tex->GetPixels()), 12, 3));
                ASSERT_TRUE(m.Create_Texture(tex, 12, 3));
                int layer = 0;
                for (const std::string& step : c.steps) {
                    const auto px = kindLayer(step.size() > 1 ? step.substr(1) : "cccccccccc", ++layer);
                    for (zrTextureMem* t : {&m, &whole}) {
                        bool ok = false;
                        switch (step[0]) {
                            case 'A':
                                ok = t->BltA_Tex(px.get(), 1, 0, 10, 2);
                                break;
                            case 'B':
                                ok = t->Blt_Tex(px.get(), 1, 0, 10, 2);
                                break;
                            case 'F':
                                ok = t->Fill(Color::FromBytes(12, 200, 77), 1, 0, 10, 2);
                                break;
                            case 'f':
                                ok = t->Fill(Color::FromBytes(90, 4, 250), 5, 0, 6, 2);
                                break;
                            case 'G':
                                ok = t->Fill(Color(0.3f, 0.6f, 0.1f, 0.5f), 1, 0, 10, 2);
                                break;
                            default:
                                ok = t->Fill(Color::FromBytes(12, 200, 77, 128), 1, 0, 10, 2);
                        }
                        ASSERT_TRUE(ok) << what << " " << step;
                    }
                }
                EXPECT_EQ(*m.Get_Pixels(), *whole.Get_Pixels()) << what;
                plat::Texture want(12, 3, format);
                ASSERT_TRUE(want.SetPixels(*whole.Get_Pixels()));
                m.Apply();
                EXPECT_EQ(tex->bytes(), want.bytes()) << what;
            }
        }
}

TEST(zrTextureManager, PaletteEdges) {
    zrTextureManager tm;
    struct Case {
        int index;
        uint8_t r, g, b;
    };
    const Case cases[] = {{-1, 254, 254, 254}, {0, 254, 254, 254},  {6, 205, 26, 110},
                          {22, 35, 31, 32},    {23, 254, 254, 254}, {1000, 254, 254, 254}};
    for (const Case& c : cases) {
        const Color col = tm.Get_Color(c.index);
        EXPECT_EQ(col, Color::FromBytes(c.r, c.g, c.b)) << c.index;
        EXPECT_EQ(col.a, 1.0f);
    }
}

}  // namespace
