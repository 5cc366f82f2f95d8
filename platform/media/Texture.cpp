/*
 * Keeps a picture as four bytes a pixel and converts it to and from float colours, PNG data and
 * the active render target. The byte order is RGBA in every format; the format decides whether
 * alpha is kept. For RGB24 the methods here that fill or write pixels set each fourth byte to 255,
 * so GetPixels and GetPixel need no format test. The ranged GetPixels and SetPixels handle sixteen
 * channels at a time with SSE2 where it is available, and a plain loop finishes the rest.
 * LoadImage and EncodeToPNG change between top-down and bottom-up rows.
 */
#include "platform/media/Texture.h"

#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/media/Png.h"

namespace plat {

namespace {
constexpr int kMaxSide = 16384;

int clampSide(int v) {
    return v < 1 ? 1 : (v > kMaxSide ? kMaxSide : v);
}

// Held weakly, so being the active target does not keep a texture alive. The reference lets
// active() and setActive() share the one static.
std::weak_ptr<RenderTexture>& activeTarget() {
    static std::weak_ptr<RenderTexture> rt;
    return rt;
}
}  // namespace

const char* FormatName(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32:
            return "RGBA32";
        case TextureFormat::RGB24:
            return "RGB24";
        case TextureFormat::ARGB32:
            return "ARGB32";
    }
    return "?";
}

Texture::Texture(int width, int height, TextureFormat format, bool mipChain)
    : width_(clampSide(width)), height_(clampSide(height)), format_(format), mipChain_(mipChain) {
    bytes_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < bytes_.size(); i += 4) bytes_[i] = 255;
}

// A colour array as its channels in a row (r, g, b, a of the first pixel, ...), the
// same order as the byte array, so that the conversions are flat loops that vectorise.
static_assert(sizeof(Color) == 4 * sizeof(float));

namespace {
// RGBA bytes read as colours, so that a colour array is built in one pass (no
// zero-filling first). Only what the vector's range constructor uses.
struct ByteColors {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Color;
    using difference_type = std::ptrdiff_t;
    using pointer = const Color*;
    using reference = Color;
    const uint8_t* p;
    Color operator*() const { return Color::FromBytes(p[0], p[1], p[2], p[3]); }
    ByteColors& operator++() {
        p += 4;
        return *this;
    }
    ByteColors operator++(int) {
        ByteColors old = *this;
        p += 4;
        return old;
    }
    // Counted in pixels, not bytes: the vector's range constructor sizes its storage from this
    // before it reads any colour.
    difference_type operator-(const ByteColors& o) const { return (p - o.p) / 4; }
    bool operator==(const ByteColors& o) const { return p == o.p; }
};

// n channels to bytes exactly as Color::ToByte, sixteen at a time with SSE2 (the
// saturating packs are exact once the values are at most 255.5).
void ToBytes(const float* f, uint8_t* p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    // Scaling by 255, adding 0.5 and truncating rounds to the nearest byte: 0.5 gives 128.0 and so
    // 128, 1 gives 255.5 and so 255, and 2 gives 510.5, which is cut to 255.5 and so 255.
    const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f), top = _mm_set1_ps(255.5f);
    auto four = [&](const float* q) {
        // Only the top needs the clamp: below 0 (and NaN, which min passes on as its
        // second operand) converts to 0 or less, which the packs saturate to 0.
        __m128 c = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(q), k255), half);
        return _mm_cvttps_epi32(_mm_min_ps(top, c));
    };
    for (; i + 16 <= n; i += 16) {
        // The packs keep their operands in order, first operand in the low half, so lo holds
        // channels 0 to 7, hi holds 8 to 15, and the stored bytes follow the floats one for one.
        const __m128i lo = _mm_packs_epi32(four(f + i), four(f + i + 4));
        const __m128i hi = _mm_packs_epi32(four(f + i + 8), four(f + i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) p[i] = Color::ToByte(f[i]);
}
}  // namespace

bool Texture::GetPixels(size_t first, size_t count, Color* out) const {
    const size_t n = static_cast<size_t>(width_) * height_;
    // Written as a subtraction because first + count could wrap round for huge values; the first
    // test makes sure that n - first does not.
    if (first > n || count > n - first) return false;
    const uint8_t* p = bytes_.data() + 4 * first;
    float* f = &out->r;
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time; a division as Color::FromByte's, so the same floats.
    const __m128 k255 = _mm_set1_ps(255.0f);
    const __m128i zero = _mm_setzero_si128();
    // The bound counts channels, four to a pixel, so neither the load nor the stores pass the end
    // of the range. With count 6 there are 24 channels: one round here does 16 and the loop below
    // does the other 8.
    for (; i + 16 <= 4 * count; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = _mm_unpacklo_epi8(b, zero), hi = _mm_unpackhi_epi8(b, zero);
        // Interleaving with zero widens bytes to 16 and then 32 bits. Taking the low halves before
        // the high ones keeps the four stores in channel order.
        _mm_storeu_ps(f + i, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero)), k255));
        _mm_storeu_ps(f + i + 4, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero)), k255));
        _mm_storeu_ps(f + i + 8, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero)), k255));
        _mm_storeu_ps(f + i + 12, _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, zero)), k255));
    }
#endif
    for (; i < 4 * count; ++i) f[i] = Color::FromByte(p[i]);
    return true;
}

std::vector<Color> Texture::GetPixels() const {
    const uint8_t* p = bytes_.data();
    return std::vector<Color>(ByteColors{p}, ByteColors{p + static_cast<size_t>(width_) * height_ * 4});
}

bool Texture::SetPixels(const std::vector<Color>& pixels) {
    return SetPixels(pixels, 0, pixels.size());
}

bool Texture::SetPixels(const std::vector<Color>& pixels, size_t first, size_t count) {
    // The array must cover the whole picture even when a small range is written, since first
    // indexes the array and the texture alike.
    if (pixels.size() != static_cast<size_t>(width_) * height_) return false;
    return SetPixels(pixels.data(), first, count);
}

bool Texture::SetPixels(const Color* pixels, size_t first, size_t count) {
    const size_t n = static_cast<size_t>(width_) * height_;
    if (!pixels || first > n || count > n - first) return false;
    // pixels points at the start of the full array, so the same offset applies on both sides:
    // first 10 and count 4 read floats 40 to 55 and write bytes 40 to 55.
    ToBytes(&pixels->r + 4 * first, bytes_.data() + 4 * first, 4 * count);
    uint8_t* p = bytes_.data() + 4 * first;
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < 4 * count; i += 4) p[i] = 255;
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool Texture::Resize(int width, int height) {
    // Unlike the constructor, which clamps its sizes into 1 to 16384, this refuses a bad size and
    // leaves the texture as it was.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
    width_ = width;
    height_ = height;
    bytes_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < bytes_.size(); i += 4) bytes_[i] = 255;
    return true;
}

void Texture::Apply(bool updateMipmaps) {
    (void)updateMipmaps;
    ++applyCount_;
}

bool Texture::LoadImage(const uint8_t* data, size_t size) {
    Image img;
    // The decoder is asked for bottom-up rows, so its buffer can be moved in without a flip.
    // Nothing is assigned before it succeeds, which leaves the old picture in place on bad data.
    if (!DecodePng(data, size, img, nullptr, true)) return false;
    width_ = img.width;
    height_ = img.height;
    bytes_ = std::move(img.rgba);
    if (format_ == TextureFormat::RGB24 && img.hasAlpha)  // an opaque file decodes with 255
        for (size_t i = 3; i < bytes_.size(); i += 4) bytes_[i] = 255;
    return true;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(bytes_.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // Row y goes to row height - 1 - y, which turns the picture over for the encoder: with height
    // 3, rows 0, 1, 2 land in 2, 1, 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(height_ - 1 - y) * row],
                    &bytes_[static_cast<size_t>(y) * row], row);
    return EncodePng(img, format_ != TextureFormat::RGB24);
}

bool Texture::ReadPixels(int x, int y, int w, int h, int dstX, int dstY) {
    auto src = RenderTexture::active();
    if (!src || w < 0 || h < 0) return false;
    auto inside = [](int px, int py, int pw, int ph, int W, int H) {
        // Comparing pw with W - px avoids overflow in px + pw. With W 100 and px 90, a width of 10
        // fits and 11 does not.
        return px >= 0 && py >= 0 && pw <= W - px && ph <= H - py;
    };
    if (!inside(x, y, w, h, src->width(), src->height()) || !inside(dstX, dstY, w, h, width_, height_))
        return false;
    const bool alpha = format_ != TextureFormat::RGB24;
    // Both pictures are bottom-up, so rows are copied in the same order. Each side uses its own
    // width as the stride.
    for (int r = 0; r < h; ++r) {
        const uint8_t* s = &src->bytes()[(static_cast<size_t>(y + r) * src->width() + x) * 4];
        uint8_t* d = &bytes_[(static_cast<size_t>(dstY + r) * width_ + dstX) * 4];
        std::memcpy(d, s, static_cast<size_t>(w) * 4);
        if (!alpha)
            for (int i = 0; i < w; ++i) d[i * 4 + 3] = 255;
    }
    return true;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : Texture(width, height, format, false), depthBits_(depthBits) {}

// Gives nullptr both when no target was set and when the one that was set has since been
// destroyed.
std::shared_ptr<RenderTexture> RenderTexture::active() {
    return activeTarget().lock();
}

void RenderTexture::setActive(const std::shared_ptr<RenderTexture>& rt) {
    activeTarget() = rt;
}

}  // namespace plat
