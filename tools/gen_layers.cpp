// Writes the synthetic picture layers of the horse coats and jockey silks (simple
// shapes at the sizes the compositions expect) and the course skies below a
// documents folder: one picture for every number of tools/content/ContentLayers.h.
// Usage: gen_layers [root]   (default: assets/textures)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media/Png.h"
#include "tools/content/ContentLayers.h"

namespace {

// Paints simple shapes in memory and writes each picture as a PNG below a root folder. The painter
// functions fill a Canvas and hand it to save, which creates the folders, encodes the pixels and
// counts failures in g_failed; main runs the painters in turn and derives its exit status from
// that count. Drawing replaces pixels, alpha included, so the order of calls on one canvas decides
// the result. Fixed pictures come from horse, jockey and sky, while coats, gear and patterns
// compute shapes and colours from the numbers of the content tables.
struct Rgba {
    uint8_t r, g, b, a;
};

// Holds one picture of fixed size, four bytes a pixel, row by row from the top. The shape methods
// must keep their coordinates inside it, since put does no check of its own.
class Canvas {
public:
    Canvas(int w, int h, Rgba fill) : w_(w), h_(h), img_{w, h, std::vector<uint8_t>(size_t(w) * h * 4)} {
        rect(0, 0, w, h, fill);
    }
    // x from the left, y from the top.
    void rect(int x, int y, int w, int h, Rgba c) {
        // Clamping both ends lets a rectangle hang over an edge: x = -5 with w = 8 paints columns
        // 0 to 2.
        for (int j = std::max(y, 0); j < std::min(y + h, h_); ++j)
            for (int i = std::max(x, 0); i < std::min(x + w, w_); ++i) put(i, j, c);
    }
    void disc(int cx, int cy, int r, Rgba c) {
        // Both ends count, so a disc is 2r + 1 pixels across: r = 2 at cx = 24 covers columns 22
        // to 26.
        for (int j = cy - r; j <= cy + r; ++j)
            for (int i = cx - r; i <= cx + r; ++i)
                if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= r * r && i >= 0 && j >= 0 && i < w_ &&
                    j < h_)
                    put(i, j, c);
    }
    // Diagonal bands: i + j is constant along a line from lower left to upper right, so period 16
    // and width 6 paint the sums 0 to 5, skip 6 to 15 and repeat. The period must not be 0.
    void stripes(int period, int width, Rgba c) {
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i)
                if ((i + j) % period < width) put(i, j, c);
    }
    // Paints the cells whose column and row numbers add up to an even value, the top left one
    // included; the others keep what was there.
    void checks(int cell, Rgba c) {
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i)
                if (((i / cell) + (j / cell)) % 2 == 0) put(i, j, c);
    }
    // Vertical ramp of one colour's alpha from a0 (top) to a1 (bottom).
    void shade(Rgba c, int a0, int a1) {
        for (int j = 0; j < h_; ++j) {
            // Dividing by h_ - 1 makes the last row reach a1 exactly, and max avoids a division by
            // zero on a one-row canvas. For 0 to 96 over 108 rows, row 53 gets 96 * 53 / 107 = 47.
            // The alpha passed in c is ignored.
            c.a = static_cast<uint8_t>(a0 + (a1 - a0) * j / std::max(h_ - 1, 1));
            for (int i = 0; i < w_; ++i) put(i, j, c);
        }
    }
    const plat::Image& image() const { return img_; }

private:
    // Overwrites without blending, so a half-transparent colour laid on an opaque one leaves the
    // pixel half transparent, and kClear erases.
    void put(int i, int j, Rgba c) {
        uint8_t* p = &img_.rgba[(size_t(j) * w_ + i) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    int w_, h_;
    plat::Image img_;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kHalfWhite{255, 255, 255, 128};

// Raised by save and read at the end of main, so one file that can't be written doesn't stop the
// others.
int g_failed = 0;

void save(const std::string& root, const std::string& name, const Canvas& c, bool alpha = true) {
    const std::filesystem::path p = std::filesystem::path(root) / name;
    // An ofstream makes no folders, so they must exist before the file is opened. An error here
    // throws instead of being counted.
    std::filesystem::create_directories(p.parent_path());
    const auto bytes = plat::EncodePng(c.image(), alpha);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Writing zero bytes leaves the stream good, so an empty encoding needs its own test.
    if (bytes.empty() || !f) {
        std::fprintf(stderr, "cannot write %s\n", p.c_str());
        ++g_failed;
    }
}

void horse(const std::string& root) {
    {
        Canvas c(512, 512, {139, 90, 43, 255});
        for (int i = 0; i < 8; ++i) c.rect(i * 64, 0, 24, 512, {120, 76, 36, 255});
        save(root, "Texture/Horse/Skin/skin_1001.png", c, false);
    }
    {
        Canvas c(512, 512, {150, 150, 155, 255});
        c.disc(256, 256, 120, {110, 110, 115, 255});
        save(root, "Texture/Horse/Skin/skin_1002.png", c, false);
    }
    {
        Canvas c(32, 128, kClear);
        c.rect(10, 8, 12, 112, kWhite);
        c.rect(8, 8, 2, 112, kHalfWhite);
        save(root, "Texture/Horse/Head/head_0001.png", c);
    }
    {
        Canvas c(256, 128, kClear);
        c.stripes(16, 6, {30, 20, 10, 255});
        c.rect(0, 100, 256, 28, {30, 20, 10, 128});
        save(root, "Texture/Horse/Hair/hair_0001.png", c);
    }
    {
        Canvas c(322, 128, kClear);
        for (int i = 0; i < 4; ++i) c.rect(10 + i * 80, 80, 60, 48, kWhite);
        save(root, "Texture/Horse/Leg/leg_0001.png", c);
    }
    {
        Canvas c(128, 128, {25, 18, 12, 255});
        c.stripes(12, 3, {60, 45, 30, 255});
        save(root, "Texture/Horse/Tail/tail_0001.png", c, false);
    }
    {
        Canvas c(95, 155, {200, 30, 30, 128});
        c.rect(0, 0, 95, 8, {200, 30, 30, 255});
        c.rect(0, 147, 95, 8, {200, 30, 30, 255});
        save(root, "Texture/Item/belt.png", c);
    }
    {
        Canvas c(95, 103, kClear);
        c.disc(47, 51, 40, {20, 60, 200, 255});
        // Lowers alpha from 255 to 64 in the middle, which leaves an opaque ring; drawn before the
        // large disc it would vanish.
        c.disc(47, 51, 14, {20, 60, 200, 64});
        save(root, "Texture/Item/eq_1001.png", c);
    }
    {
        Canvas c(322, 68, kClear);
        c.stripes(20, 10, kWhite);
        save(root, "Texture/Item/eq_2001.png", c);
    }
    {
        Canvas c(128, 64, {212, 175, 55, 255});
        c.rect(16, 16, 96, 32, {160, 120, 30, 255});
        save(root, "Texture/Item/eq_3001.png", c, false);
    }
    {
        Canvas c(322, 32, kClear);
        c.rect(0, 8, 322, 24, {90, 90, 90, 255});
        save(root, "Texture/Item/eq_4001.png", c);
    }
    {
        Canvas c(128, 196, {20, 140, 60, 255});
        c.rect(8, 8, 112, 180, {20, 140, 60, 160});
        save(root, "Texture/Item/eq_5001.png", c);
    }
    {
        Canvas c(131, 30, {80, 50, 20, 255});
        c.rect(0, 12, 131, 6, {10, 10, 10, 255});
        save(root, "Texture/Item/eq_6001.png", c, false);
    }
    for (int n = 1; n <= 12; ++n) {
        Canvas c(53, 45, kWhite);
        // Bars are 2 wide with gaps of 2; the twelfth covers columns 47 and 48, inside the width
        // of 53.
        for (int k = 0; k < n; ++k) c.rect(3 + k * 4, 8, 2, 29, {0, 0, 0, 255});
        save(root, "Texture/Item/num_" + std::to_string(n) + ".png", c);
    }
}

void jockey(const std::string& root) {
    {
        Canvas c(512, 512, {230, 200, 170, 255});
        c.rect(0, 330, 512, 182, {60, 60, 70, 255});
        save(root, "Texture/Jockey/jockey_m.png", c);
    }
    {
        Canvas c(512, 512, {240, 210, 185, 255});
        c.rect(0, 330, 512, 182, {70, 50, 80, 255});
        save(root, "Texture/Jockey/jockey_f.png", c);
    }
    struct Part {
        const char* dir;
        const char* stem;
        int w, h;
    };
    const Part parts[] = {
        {"Cap", "cap", 129, 108}, {"Shirt", "shirt", 354, 198}, {"Sleeve", "sleeve", 159, 167}};
    // Writes shirt_pshadow.png as well, so the remove below has to come after this loop.
    for (const Part& p : parts) {
        const std::string base = std::string("Texture/Jockey/") + p.dir + "/" + p.stem;
        Canvas sh(p.w, p.h, kClear);
        sh.shade({0, 0, 0, 0}, 0, 96);
        save(root, base + "_pshadow.png", sh);
        if (std::string(p.stem) == "shirt") {
            Canvas f(p.w, p.h, kClear);
            f.shade({40, 0, 40, 0}, 64, 0);
            save(root, base + "_pshadow_f.png", f);
            save(root, base + "_pshadow_m.png", sh);
        }
        Canvas p0(p.w, p.h, kClear);
        p0.disc(p.w / 2, p.h / 2, p.h / 5, kWhite);
        save(root, base + "_p00.png", p0);
        Canvas p1(p.w, p.h, kClear);
        p1.stripes(18, 7, kWhite);
        p1.rect(0, 0, p.w, 4, kHalfWhite);
        save(root, base + "_p01.png", p1);
        Canvas p2(p.w, p.h, kClear);
        p2.checks(16, kWhite);
        save(root, base + "_p02.png", p2);
    }
    // The cap and shirt shadow files: the shirt uses _m/_f only.
    std::filesystem::remove(std::filesystem::path(root) / "Texture/Jockey/Shirt/shirt_pshadow.png");
    {
        Canvas c(512, 321, kClear);
        c.rect(157, 0, 354, 198, {250, 250, 250, 255});
        c.stripes(40, 20, {0, 90, 40, 255});
        // Comes last to cut the stripes out of the top left block, columns 0 to 156 and rows 0 to
        // 153. Elsewhere they stay, on the white block and on the clear ground.
        c.rect(0, 0, 157, 154, kClear);
        save(root, "Texture/Jockey/Shirt/shirt_7001.png", c);
    }
}

// The skies of the skybox materials: a clear one and a rainy one, bands from
// the horizon (top rows of the file are the top of the sky).
void sky(const std::string& root) {
    Canvas sunny(32, 16, {120, 180, 240, 255});
    sunny.rect(0, 10, 32, 6, {200, 225, 250, 255});
    sunny.disc(24, 4, 2, {255, 250, 210, 255});
    save(root, "Texture/Sky/sunny1.png", sunny, false);
    Canvas rainy(32, 16, {90, 95, 105, 255});
    rainy.rect(0, 10, 32, 6, {140, 145, 150, 255});
    save(root, "Texture/Sky/rainy1.png", rainy, false);
}

// A colour of its own for each number: a hue walk that keeps coats brownish.
Rgba tone(int n, int spread) {
    // The spread must be at least 2, as blue takes a remainder by its half, and at most 196, so
    // that red fits a byte (60 + 195 = 255). tone(2, 160) gives red 60 + 74 = 134, green 40 + 106
    // = 146 and blue 20 + 58 = 78.
    return {static_cast<uint8_t>(60 + (n * 37) % spread), static_cast<uint8_t>(40 + (n * 53) % spread),
            static_cast<uint8_t>(20 + (n * 29) % (spread / 2)), 255};
}

std::string pad(int n, int digits) {
    std::string s = std::to_string(n);
    // The size test comes first because the unsigned subtraction would wrap: pad(7, 4) is 0007,
    // while pad(12345, 4) stays 12345.
    return std::string(s.size() < size_t(digits) ? size_t(digits) - s.size() : 0, '0') + s;
}

// The coats, manes and tails beyond the first ones above.
void coats(const std::string& root) {
    for (int n : zrcontent::Coat_Numbers()) {
        // These two are painted by horse, which runs earlier, so painting them here would replace
        // its pictures.
        if (n == 1001 || n == 1002) continue;
        Canvas c(512, 512, tone(n, 160));
        Rgba mark = tone(n + 7, 190);
        // One remainder picks the shape, another its size: coat 9 gets a disc of radius 60 + 10 *
        // 4 = 100, coat 7 stripes of period 40 + 8 * 3 = 64.
        if (n % 3 == 0)
            c.disc(256, 256, 60 + 10 * (n % 5), mark);
        else if (n % 3 == 1)
            c.stripes(40 + 8 * (n % 4), 12, mark);
        else
            c.checks(32 + 16 * (n % 3), mark);
        save(root, "Texture/Horse/Skin/skin_" + pad(n, 4) + ".png", c, false);
    }
    for (int n = 2; n <= zrcontent::kManes; ++n) {
        Canvas c(256, 128, kClear);
        c.stripes(12 + 4 * n, 6, tone(n, 80));
        c.rect(0, 100, 256, 28, {30, 20, 10, 128});
        save(root, "Texture/Horse/Hair/hair_" + pad(n, 4) + ".png", c);
    }
    for (int n = 2; n <= zrcontent::kTails; ++n) {
        Canvas c(128, 128, tone(n, 60));
        c.stripes(8 + 4 * n, 3, {60, 45, 30, 255});
        save(root, "Texture/Horse/Tail/tail_" + pad(n, 4) + ".png", c, false);
    }
}

// Gear of every type 1-7 number of the item table beyond the first of each
// type, and the numbered saddle cloths of the gates.
void gear(const std::string& root) {
    for (int no : zrcontent::Gear_Numbers()) {
        if (no % 1000 == 1) continue;  // painted above
        const Rgba c0 = tone(no, 190);
        const std::string file = "Texture/Item/eq_" + std::to_string(no) + ".png";
        // Needs no default, as Gear_Numbers lets through types 1 to 7 alone. Each canvas has the
        // size of its type's first picture.
        switch (no / 1000) {
            case 1: {
                Canvas c(95, 103, kClear);
                c.disc(47, 51, 40, c0);
                save(root, file, c);
                break;
            }
            case 2: {
                Canvas c(322, 68, kClear);
                c.stripes(14 + no % 7, 8, c0);
                save(root, file, c);
                break;
            }
            case 3: {
                Canvas c(128, 64, c0);
                c.rect(16, 16, 96, 32, kWhite);
                save(root, file, c, false);
                break;
            }
            case 4: {
                Canvas c(322, 32, kClear);
                c.rect(0, 8, 322, 24, c0);
                save(root, file, c);
                break;
            }
            case 5: {
                Canvas c(128, 196, c0);
                c.rect(8, 8, 112, 180, {c0.r, c0.g, c0.b, 160});
                save(root, file, c);
                break;
            }
            case 6: {
                Canvas c(131, 30, c0);
                c.rect(0, 12, 131, 6, {10, 10, 10, 255});
                save(root, file, c, false);
                break;
            }
            case 7: {
                Canvas c(512, 321, kClear);
                c.rect(157, 0, 354, 198, {250, 250, 250, 255});
                // The remainder is taken before the product, so 7002 gives 24 + 2 * 4 = 32.
                c.checks(24 + no % 5 * 4, c0);
                c.rect(0, 0, 157, 154, kClear);
                save(root, "Texture/Jockey/Shirt/shirt_" + std::to_string(no) + ".png", c);
                break;
            }
        }
    }
    for (int g = 1; g <= zrcontent::kGates; ++g) {
        Canvas c(128, 196, {250, 250, 250, 255});
        // The band grows by 6 rows a gate, from 18 at gate 1 to 84 at gate 12. This loop follows
        // the item loop, so a number found in both ends up as a cloth.
        c.rect(0, 0, 128, 12 + 6 * g, tone(g, 190));
        save(root, "Texture/Item/eq_" + std::to_string(zrcontent::kSeatCloth + g) + ".png", c);
    }
}

// The silks patterns beyond p00 .. p02: white shapes that differ by number.
void patterns(const std::string& root) {
    struct Part {
        const char* dir;
        const char* stem;
        int w, h, count;
    };
    // The count is one past the last pattern: 14 for the cap gives _p03 to _p13, following the
    // three that jockey paints.
    const Part parts[] = {{"Cap", "cap", 129, 108, zrcontent::kCapPatterns},
                          {"Shirt", "shirt", 354, 198, zrcontent::kShirtPatterns},
                          {"Sleeve", "sleeve", 159, 167, zrcontent::kSleevePatterns}};
    for (const Part& p : parts)
        for (int n = 3; n < p.count; ++n) {
            Canvas c(p.w, p.h, kClear);
            // Shirt pattern 3 gets a disc of radius 24 + 3 * 4 = 36, pattern 4 stripes of period
            // 18 and width 8. Widths end at 8 and periods start at 10, so gaps remain.
            if (n % 3 == 0)
                c.disc(p.w / 2, p.h / 2, p.h / 8 + n % 7 * 4, kWhite);
            else if (n % 3 == 1)
                c.stripes(10 + 2 * (n % 9), 4 + n % 5, kWhite);
            else
                c.checks(8 + 2 * (n % 6), kWhite);
            save(root, std::string("Texture/Jockey/") + p.dir + "/" + p.stem + "_p" + pad(n, 2) + ".png", c);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : "assets/textures";
    // The painters write separate files, so their order doesn't affect the result as long as the
    // skips in coats and gear stay.
    horse(root);
    coats(root);
    gear(root);
    jockey(root);
    patterns(root);
    sky(root);
    if (g_failed) return 1;
    std::printf("layers written below %s\n", root.c_str());
    return 0;
}
