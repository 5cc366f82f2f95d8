/*
 * Paints rectangles of pixels into a picture and hands it out as a texture. Over a texture of the
 * asked size, painting goes straight into its bytes, and _Marks tells which pixels also have a
 * finer float colour in _Rows. Otherwise a whole colour array, _bgTex, holds the picture until
 * Apply writes it. A Create_Texture call comes first, then fills and copies, then Scale if wanted,
 * and Apply last, which drops the working pixels.
 */
#include "ui/zrTextureMem.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define ZR_WIDE_BLEND 1  // an AVX2 blend of eight pixels, chosen at run time
#endif

#include "core/zrObjectManager.h"
#include "ui/zrTextureEnv.h"

namespace {
std::string num(int v) {
    return std::to_string(v);
}
}  // namespace

bool zrTextureMem::Create_Texture(const std::string& FileName, int iWidth, int iHeight,
                                  plat::TextureFormat format) {
    if (FileName.empty()) {
        zrObjectManager::Error_Log("FileName == null");
        return false;
    }
    _iTexWidth = iWidth;
    _iTexHeight = iHeight;
    // The picture may come back in another size than asked; the overload called below compares the
    // two and picks the mode.
    auto tex = zrTextureEnv::Load_Texture2D(FileName, iWidth, iHeight, format);
    if (!tex) return false;
    return Create_Texture(std::move(tex), iWidth, iHeight);
}

bool zrTextureMem::Create_Texture(plat::TexturePtr Tex, int iWidth, int iHeight) {
    if (!Tex) {
        zrObjectManager::Error_Log("Tex == null");
        return false;
    }
    _iTexWidth = iWidth;
    _iTexHeight = iHeight;
    // Both modes are reset, so a reused buffer carries nothing over from its last picture.
    _bgTex.reset();
    _Rows.reset();
    _Marks.clear();
    _Texture = std::move(Tex);
    // Texture mode needs the exact size, because the marks and slots share the texture's pixel
    // index. A 256 x 256 picture asked for as 512 x 512 goes to the array, whose 65536 colours
    // Check then refuses to paint on, as it expects 262144.
    if (_Texture->width() == iWidth && _Texture->height() == iHeight) {
        // Uninitialised colour slots: only marked pixels use theirs.
        const size_t n = static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight);
        // A slot holds no value until something writes it, so new code that reads _Rows has to
        // test the mark first. For 512 x 512 this spares setting 262144 colours.
        _Rows.reset(static_cast<plat::Color*>(::operator new[](n * sizeof(plat::Color))));
        _Marks.assign(n, 0);
    } else {
        // A picture of another size than asked keeps its own layout: convert it whole.
        _bgTex = std::make_shared<zrPixels>(_Texture->GetPixels());
    }
    return true;
}

// Array mode from the start. The colours are shared with the caller's pointer, not copied, so
// painting changes them there too. The new texture receives them only in Apply.
bool zrTextureMem::Create_Texture(zrPixelsPtr Tex, int iWidth, int iHeight) {
    if (!Tex) {
        zrObjectManager::Error_Log("Tex == null");
        return false;
    }
    _bgTex = std::move(Tex);
    _Rows.reset();
    _Marks.clear();
    _iTexWidth = iWidth;
    _iTexHeight = iHeight;
    _Texture = std::make_shared<plat::Texture>(iWidth, iHeight, plat::TextureFormat::RGBA32, false);
    return true;
}

size_t zrTextureMem::Index(int r, int x) const {
    // Widened before multiplying, so that the product is not formed in int.
    return static_cast<size_t>(r) * static_cast<size_t>(_iTexWidth) + static_cast<size_t>(x);
}

// For array mode only: _bgTex is null while _Rows is in use.
plat::Color* zrTextureMem::Row(int r, int x) {
    return _bgTex->data() + Index(r, x);
}

// Makes w colours from pixel x of row r ready to be blended over. An unmarked slot is first filled
// from the texture's bytes, a marked one keeps its finer value. Afterwards all w are marked, so
// the caller has to write its result back into the bytes, as BltA does with SetPixels.
plat::Color* zrTextureMem::Row_Colours(int r, int x, int w) {
    const size_t first = Index(r, x);
    plat::Color* row = _Rows.get() + first;
    uint8_t* mark = _Marks.data() + first;
    for (int j = 0; j < w; ++j)
        if (!mark[j]) {
            _Texture->GetPixels(first + j, 1, row + j);
            mark[j] = 1;
        }
    return row;
}

// In array mode this is the live array. In texture mode it is a merged copy, the bytes converted
// for the whole picture with the marked colours laid over them; later painting does not show in
// it, and the next call rebuilds it.
const zrPixels* zrTextureMem::Get_Pixels() const {
    if (!_Rows) return _bgTex.get();
    _View = _Texture->GetPixels();
    for (size_t i = 0; i < _Marks.size(); ++i)
        if (_Marks[i]) _View[i] = _Rows[i];
    return &_View;
}

// Switches from texture mode to array mode for work that needs every colour at once. The merge has
// to run before _Rows and _Marks are dropped, since it reads both. Its result is moved into
// _bgTex, which avoids a second copy of the picture.
void zrTextureMem::Take_Array() {
    if (!_Rows) return;
    Get_Pixels();
    _bgTex = std::make_shared<zrPixels>(std::move(_View));
    _View = {};
    _Rows.reset();
    _Marks.clear();
}

// Converts y, counted from the opposite edge to the stored rows, into the first stored row r0, and
// refuses a rectangle that is not wholly inside. In a picture 512 high, y = 404 with h = 108 gives
// r0 = 0, and y = 0 with h = 198 gives r0 = 314. Callers test Has_Pixels first, because the array
// is read here when _Rows is empty.
bool zrTextureMem::Check(const char* op, int x, int y, int w, int h, int& r0) const {
    r0 = _iTexHeight - h - y;
    // r0 is still allowed to be negative here, which happens when y + h exceeds the height; the
    // last test catches it.
    if (x >= _iTexWidth || r0 >= _iTexHeight) {
        zrObjectManager::Error_Log("x=" + num(x) + " y=" + num(r0) + " iTexWidth=" + num(_iTexWidth) +
                                   " iTexHeight=" + num(_iTexHeight));
        return false;
    }
    if (w > _iTexWidth) {
        zrObjectManager::Error_Log("iWidth=" + num(w) + " iTexWidth=" + num(_iTexWidth));
        return false;
    }
    if (h > _iTexHeight) {
        zrObjectManager::Error_Log("iHeight=" + num(h) + " iTexHeight=" + num(_iTexHeight));
        return false;
    }
    // The whole rectangle inside the picture, and the array as large as the picture.
    const size_t size =
        _Rows ? static_cast<size_t>(_iTexWidth) * static_cast<size_t>(_iTexHeight) : _bgTex->size();
    // The order counts: x < 0 ends the test before _iTexWidth - x is formed. A width of 0 passes
    // and paints nothing.
    if (x < 0 || y < 0 || w < 0 || h < 0 || w > _iTexWidth - x || r0 < 0 ||
        size != static_cast<size_t>(_iTexWidth) * static_cast<size_t>(_iTexHeight)) {
        zrObjectManager::Error_Log(std::string(op) + " rect error x=" + num(x) + " y=" + num(y) + " iWidth=" +
                                   num(w) + " iHeight=" + num(h) + " iTexWidth=" + num(_iTexWidth) +
                                   " iTexHeight=" + num(_iTexHeight) + " size=" + num(int(size)));
        return false;
    }
    return true;
}

bool zrTextureMem::Fill(const plat::Color& Col, int x, int y, int w, int h) {
    if (!Has_Pixels()) {
        zrObjectManager::Error_Log("Col == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("Fill", x, y, w, h, r0)) return false;
    if (!_Rows) {
        for (int i = 0; i < h; ++i) std::fill_n(Row(r0 + i, x), w, Col);
        return true;
    }
    // The colour's bytes, as SetPixels writes them; a colour they give back exactly
    // stays bytes only.
    const bool rgb = _Texture->format() == plat::TextureFormat::RGB24;
    const uint8_t q[4] = {plat::Color::ToByte(Col.r), plat::Color::ToByte(Col.g), plat::Color::ToByte(Col.b),
                          rgb ? uint8_t(255) : plat::Color::ToByte(Col.a)};
    const plat::Color back = plat::Color::FromBytes(q[0], q[1], q[2], q[3]);
    // Compared as memory: the colour is exact only when the trip through bytes returns the same
    // floats. A channel of 0.5 becomes byte 128 and returns as about 0.502, so such pixels are
    // marked and keep 0.5 in their slots. In an RGB24 texture an alpha other than 1 is not exact
    // either, as its byte is 255.
    const bool exact = std::memcmp(&back, &Col, sizeof Col) == 0;
    uint32_t word;
    std::memcpy(&word, q, 4);
    for (int i = 0; i < h; ++i) {
        const size_t first = Index(r0 + i, x);
        // Four bytes per pixel, for RGB24 too. Row 2, x 5 of a picture 512 wide is pixel 1029 and
        // starts at byte 4116.
        uint8_t* p = _Texture->mutableBytes().data() + 4 * first;
        if (i == 0) {
            for (int j = 0; j < w; ++j) std::memcpy(p + 4 * j, &word, 4);
        } else {
            // Later rows are copied from row r0, which the first pass has finished.
            std::memcpy(p, _Texture->bytes().data() + 4 * Index(r0, x), 4 * static_cast<size_t>(w));
        }
        // An exact colour clears old marks, as a stale slot would otherwise outrank the new bytes.
        std::fill_n(_Marks.data() + first, w, uint8_t(exact ? 0 : 1));
        if (!exact) std::fill_n(_Rows.get() + first, w, Col);
    }
    return true;
}

namespace {
// A source must hold exactly the rectangle it is copied into.
bool sourceFits(const char* op, const zrPixels& s, int w, int h) {
    // The signs are tested before the casts, which would turn a negative side into a huge size.
    if (w >= 0 && h >= 0 && s.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) return true;
    zrObjectManager::Error_Log(std::string(op) + " source size error size=" + std::to_string(s.size()) +
                               " iWidth=" + std::to_string(w) + " iHeight=" + std::to_string(h));
    return false;
}
}  // namespace

// Replaces the pixels, alpha included, without blending. Unlike BltA it needs nothing of what lies
// beneath, so it does not call Row_Colours.
bool zrTextureMem::Blt(const zrPixels* SrcCol, int x, int y, int w, int h) {
    if (!SrcCol || !Has_Pixels()) {
        zrObjectManager::Error_Log("Blt SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("Blt", x, y, w, h, r0) || !sourceFits("Blt", *SrcCol, w, h)) return false;
    for (int i = 0; i < h; ++i) {
        const plat::Color* src = SrcCol->data() + static_cast<size_t>(i) * w;
        if (!_Rows) {
            std::copy(src, src + w, Row(r0 + i, x));
            continue;
        }
        const size_t first = Index(r0 + i, x);
        std::copy(src, src + w, _Rows.get() + first);
        // The slots keep the source's exact floats, and the bytes get the same row rounded, so a
        // marked pixel has a value in both places.
        std::fill_n(_Marks.data() + first, w, uint8_t(1));
        _Texture->SetPixels(_Rows.get(), first, static_cast<size_t>(w));
    }
    return true;
}

namespace {
// Sources of BltA rows: colours, or RGBA bytes read as Color::FromBytes does.
struct Colors {
    const plat::Color* p;
    bool Clear(int j) const { return p[j].a == 0.0f; }
    plat::Color At(int j) const { return p[j]; }
#if defined(__SSE2__)
    // Takes r, g, b and a as four adjacent floats; the vector code depends on that layout of
    // plat::Color.
    __m128 Load(int j) const {
        return _mm_loadu_ps(&p[j].r);
    }
#endif
};
// Offers the same Clear, At and Load as Colors, so that BlendRow takes either kind. The helpers
// for four pixels exist only here.
struct Bytes {
    const uint8_t* p;
    bool Clear(int j) const { return p[4 * j + 3] == 0; }
    plat::Color At(int j) const {
        const uint8_t* q = p + 4 * j;
        return plat::Color::FromBytes(q[0], q[1], q[2], q[3]);
    }
#if defined(__SSE2__)
    __m128 Load(int j) const {
        int32_t v;
        // memcpy reads the four bytes at any alignment.
        std::memcpy(&v, p + 4 * j, 4);
        const __m128i z = _mm_setzero_si128();
        // Two unpacks against zero widen each byte to 32 bits. Dividing by 255 then gives exactly
        // 1 for byte 255, which the opaque tests rely on.
        const __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), z), z);
        return _mm_div_ps(_mm_cvtepi32_ps(c), _mm_set1_ps(255.0f));  // as FromByte
    }
    __m128i Quad(int j) const {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * j));
    }
    // Pixels j..j+3 all transparent.
    bool Clear4(int j) const {
        // The mask has one bit per byte, and 0x8888 keeps bits 3, 7, 11 and 15, the alpha bytes of
        // the four pixels.
        return (_mm_movemask_epi8(_mm_cmpeq_epi8(Quad(j), _mm_setzero_si128())) & 0x8888) == 0x8888;
    }
    // The channels of the quad q as planes (R, G, B and A of its four pixels), each
    // as Load converts it.
    static void Planes(__m128i q, __m128 out[4]) {
        const __m128i z = _mm_setzero_si128();
        const __m128i lo = _mm_unpacklo_epi8(q, z), hi = _mm_unpackhi_epi8(q, z);
        // Two rounds of interleaving sort the channels. t0 holds R0 R2 G0 G2 B0 B2 A0 A2 and t1
        // the same of pixels 1 and 3, so rg comes out as R0 R1 R2 R3 G0 G1 G2 G3, and ba likewise.
        const __m128i t0 = _mm_unpacklo_epi16(lo, hi), t1 = _mm_unpackhi_epi16(lo, hi);
        const __m128i rg = _mm_unpacklo_epi16(t0, t1), ba = _mm_unpackhi_epi16(t0, t1);
        const __m128 f = _mm_set1_ps(255.0f);
        out[0] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(rg, z)), f);
        out[1] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(rg, z)), f);
        out[2] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(ba, z)), f);
        out[3] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(ba, z)), f);
    }
    // Pixels j..j+3 of the quad q as Load converts each.
    static void Load4(__m128i q, __m128 out[4]) {
        const __m128i z = _mm_setzero_si128();
        // Here the pixels stay whole: lo carries pixels 0 and 1, hi carries 2 and 3, and each
        // entry of out is one pixel.
        const __m128i lo = _mm_unpacklo_epi8(q, z), hi = _mm_unpackhi_epi8(q, z);
        const __m128 f = _mm_set1_ps(255.0f);
        out[0] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, z)), f);
        out[1] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, z)), f);
        out[2] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, z)), f);
        out[3] = _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, z)), f);
    }
#endif
};

// One row of BltA: alpha 1 copies the colour with alpha 1, alpha 0 leaves the pixel,
// any other alpha blends the colour and keeps the pixel's alpha. The vector path
// picks between the same three results per pixel, so both give the same floats.
template <class Src>
void BlendRow(Src src, plat::Color* dst, int n) {
    // Shared by both loops. With SSE2 the first loop runs to n and leaves nothing for the scalar
    // one; without it the scalar loop does the whole row.
    int j = 0;
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps(1.0f);
    // _mm_set_epi32 takes the highest lane first, so the set bits fall on lane 3, the alpha.
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    for (; j < n; ++j) {
        // Holds for Bytes and not for Colors, which has no Quad and goes pixel by pixel.
        if constexpr (requires { src.Quad(j); }) {
            // Four pixels at once when all are transparent, or all partly (no choice to make).
            if (j + 4 <= n) {
                const __m128i q = src.Quad(j);
                const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_setzero_si128())) & 0x8888;
                const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_set1_epi8(-1))) & 0x8888;
                __m128 s4[4];
                if (zero == 0x8888) {
                    // Three here and one from the loop's own step pass the four pixels.
                    j += 3;
                    continue;
                }
                if (full == 0x8888) {
                    // An alpha byte of 255 converts to exactly 1, so storing the converted pixel
                    // already gives alpha 1.
                    Src::Load4(q, s4);
                    for (int k = 0; k < 4; ++k) _mm_storeu_ps(&dst[j + k].r, s4[k]);
                    j += 3;
                    continue;
                }
                // No alpha byte is 0 or 255, so all four pixels need the blend. In a mixed group
                // only pixel j is handled below, and the group test starts again at the next
                // pixel.
                if ((zero | full) == 0) {
                    Src::Load4(q, s4);
                    for (int k = 0; k < 4; ++k) {
                        const __m128 s = s4[k];
                        const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
                        const __m128 d = _mm_loadu_ps(&dst[j + k].r);
                        // With alpha 0.25, a layer channel of 0.8 over 0.4 gives 0.75 * 0.4 + 0.25
                        // * 0.8 = 0.5. The alpha lane is computed too, then replaced by that of d.
                        const __m128 blend = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, a), d), _mm_mul_ps(a, s));
                        _mm_storeu_ps(&dst[j + k].r,
                                      _mm_or_ps(_mm_and_ps(alphaLane, d), _mm_andnot_ps(alphaLane, blend)));
                    }
                    j += 3;
                    continue;
                }
            }
        }
        if (src.Clear(j)) continue;
        const __m128 s = src.Load(j);
        const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 opaque = _mm_cmpeq_ps(a, one);
        // a fills all four lanes with the same alpha, so the comparison sets all of them or none.
        if (_mm_movemask_ps(opaque) == 0xF) {
            _mm_storeu_ps(&dst[j].r, s);
            continue;
        }
        const __m128 d = _mm_loadu_ps(&dst[j].r);
        const __m128 blend = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, a), d), _mm_mul_ps(a, s));
        // The blend with the pixel's own alpha.
        _mm_storeu_ps(&dst[j].r, _mm_or_ps(_mm_and_ps(alphaLane, d), _mm_andnot_ps(alphaLane, blend)));
    }
#endif
    for (; j < n; ++j) {
        const plat::Color s = src.At(j);
        if (s.a == 0.0f) continue;
        plat::Color& d = dst[j];
        if (s.a == 1.0f) {
            d = plat::Color(s.r, s.g, s.b, 1.0f);
        } else {
            // d.a is not written, which keeps the pixel's alpha as the vector path's mask does.
            const float k = 1.0f - s.a;
            d.r = k * d.r + s.a * s.r;
            d.g = k * d.g + s.a * s.g;
            d.b = k * d.b + s.a * s.b;
        }
    }
}

#if defined(ZR_WIDE_BLEND)
std::atomic<bool>& wideWanted() {
    // Relaxed access is enough, as the flag guards no other data and merely picks a path.
    static std::atomic<bool> on{true};
    return on;
}

bool wideBlend() {
    // The processor is asked once, while the switch is read at each call, so a change takes effect
    // from the next row blended.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && wideWanted().load(std::memory_order_relaxed);
}

// The planes of eight pixels, in two lanes of four as Bytes::Planes gives them.
__attribute__((target("avx2"))) inline void Planes8(__m256i q, __m256 out[4]) {
    const __m256i z = _mm256_setzero_si256();
    // These unpacks never cross the 128-bit halves: the low half sorts pixels 0 to 3 and the high
    // half pixels 4 to 7. The caller has to regroup the halves before it stores whole pixels in
    // order.
    const __m256i lo = _mm256_unpacklo_epi8(q, z), hi = _mm256_unpackhi_epi8(q, z);
    const __m256i t0 = _mm256_unpacklo_epi16(lo, hi), t1 = _mm256_unpackhi_epi16(lo, hi);
    const __m256i rg = _mm256_unpacklo_epi16(t0, t1), ba = _mm256_unpackhi_epi16(t0, t1);
    const __m256 f = _mm256_set1_ps(255.0f);
    out[0] = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_unpacklo_epi16(rg, z)), f);
    out[1] = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_unpackhi_epi16(rg, z)), f);
    out[2] = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_unpacklo_epi16(ba, z)), f);
    out[3] = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_unpackhi_epi16(ba, z)), f);
}

// From pixel j on, groups of eight pixels a layer covers partly over eight unmarked
// pixels, blended as BlendMarked's four-pixel planes (the same operations lane by
// lane, no fused ones); stops at the first other group and returns its pixel.
__attribute__((target("avx2"))) int BlendPartial8(const uint8_t* src, uint8_t* tex, uint8_t* mark,
                                                  plat::Color* col, int j, int n) {
    const __m256i z = _mm256_setzero_si256(), ones = _mm256_set1_epi8(-1);
    // In a pixel read as a little-endian word, the top byte is the fourth one, the alpha.
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256 one = _mm256_set1_ps(1.0f), k255 = _mm256_set1_ps(255.0f);
    const __m256 half = _mm256_set1_ps(0.5f), top = _mm256_set1_ps(255.5f);
    for (; j + 8 <= n; j += 8) {
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * j));
        const uint32_t alpha = 0x88888888u;
        const uint32_t zero = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(q, z))) & alpha;
        const uint32_t full = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(q, ones))) & alpha;
        uint64_t m;
        // Eight marks read as one word. Any nonzero one means that a pixel's valid colour lies in
        // col, and this path reads bytes only.
        std::memcpy(&m, mark + j, 8);
        // When the very first group fails, j returns unchanged, which tells the caller that
        // nothing was done.
        if ((zero | full) != 0 || m != 0) break;
        const __m256i tq = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tex + 4 * j));
        __m256 sp[4], dp[4], o[4];
        Planes8(q, sp);
        Planes8(tq, dp);
        const __m256 a = sp[3], ka = _mm256_sub_ps(one, a);
        __m256i c[3];
        for (int k = 0; k < 3; ++k) {
            o[k] = _mm256_add_ps(_mm256_mul_ps(ka, dp[k]), _mm256_mul_ps(a, sp[k]));
            // Rounds by adding a half and cutting: 0.5 gives 127.5 + 0.5 = 128. The cap of 255.5
            // keeps values above 1 at 255.
            c[k] = _mm256_cvttps_epi32(_mm256_min_ps(top, _mm256_add_ps(_mm256_mul_ps(o[k], k255), half)));
        }
        o[3] = dp[3];
        // Planes to pixels in each lane, then pixels 0..7 in order.
        const __m256 t0 = _mm256_unpacklo_ps(o[0], o[1]), t1 = _mm256_unpackhi_ps(o[0], o[1]);
        const __m256 t2 = _mm256_unpacklo_ps(o[2], o[3]), t3 = _mm256_unpackhi_ps(o[2], o[3]);
        // t0 and t1 pair R with G, t2 and t3 pair B with A. 0x44 joins the lower pairs and 0xEE
        // the upper ones, so p0 holds pixels 0 and 4, p1 holds 1 and 5, p2 holds 2 and 6, and p3
        // holds 3 and 7.
        const __m256 p0 = _mm256_shuffle_ps(t0, t2, 0x44), p1 = _mm256_shuffle_ps(t0, t2, 0xEE);
        const __m256 p2 = _mm256_shuffle_ps(t1, t3, 0x44), p3 = _mm256_shuffle_ps(t1, t3, 0xEE);
        float* out = &col[j].r;
        // 0x20 takes the low halves, giving pixels 0 1 and then 2 3; 0x31 takes the high halves,
        // giving 4 5 and then 6 7.
        _mm256_storeu_ps(out, _mm256_permute2f128_ps(p0, p1, 0x20));
        _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(p2, p3, 0x20));
        _mm256_storeu_ps(out + 16, _mm256_permute2f128_ps(p0, p1, 0x31));
        _mm256_storeu_ps(out + 24, _mm256_permute2f128_ps(p2, p3, 0x31));
        // Each half of x holds R0..R3 G0..G3 B0..B3 and B0..B3 again. Interleaving R with G, and B
        // with zero, then joining those pairs gives R G B 0 for each pixel, with the last byte
        // free for the old alpha.
        const __m256i x = _mm256_packus_epi16(_mm256_packs_epi32(c[0], c[1]), _mm256_packs_epi32(c[2], c[2]));
        const __m256i y = _mm256_srli_si256(x, 8);
        const __m256i px = _mm256_unpacklo_epi16(_mm256_unpacklo_epi8(x, _mm256_srli_si256(x, 4)),
                                                 _mm256_unpacklo_epi8(y, z));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(tex + 4 * j),
                            _mm256_or_si256(px, _mm256_and_si256(alphaBytes, tq)));
        // The bytes are now only the rounded form of the floats stored in col, so the marks must
        // say that col counts.
        std::memset(mark + j, 1, 8);
    }
    return j;
}
#endif

// One row of a layer's bytes over a texture's row: tex its bytes, mark and col the
// pixels' marks and colours (a colour counts only where marked). A transparent layer
// pixel leaves the pixel; an opaque one puts its bytes there, unmarked (its colour
// with alpha 1 is what they give back); a partial one blends over the pixel's colour
// (its bytes' when unmarked) as BlendRow does, keeps the colour marked and rounds its
// channels into the bytes as SetPixels would (the alpha byte stays, as the alpha does).
void BlendMarked(const uint8_t* src, uint8_t* tex, uint8_t* mark, plat::Color* col, int n) {
#if defined(__SSE2__)
    const Bytes s{src}, t{tex};
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f), top = _mm_set1_ps(255.5f);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The blend of layer colour c over d, stored, and its channels as ToByte rounds them.
    auto blend = [&](__m128 c, __m128 d, plat::Color* out) {
        const __m128 a = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 b = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, a), d), _mm_mul_ps(a, c));
        _mm_storeu_ps(&out->r, _mm_or_ps(_mm_and_ps(alphaLane, d), _mm_andnot_ps(alphaLane, b)));
        return _mm_cvttps_epi32(_mm_min_ps(top, _mm_add_ps(_mm_mul_ps(b, k255), half)));
    };
    // Handles one pixel in full, for mixed groups and for the end of the row.
    auto pixel = [&](int j) {
        const uint8_t a = src[4 * j + 3];
        if (a == 0) return;
        if (a == 255) {
            std::memcpy(tex + 4 * j, src + 4 * j, 4);
            // The bytes now give the colour back exactly, so an older slot must stop counting.
            mark[j] = 0;
            return;
        }
        // A marked pixel is blended over its float colour, not its rounded bytes, so that rounding
        // does not build up over several layers.
        const __m128i c = blend(s.Load(j), mark[j] ? _mm_loadu_ps(&col[j].r) : t.Load(j), col + j);
        const __m128i w = _mm_packs_epi32(c, c);
        const int32_t v = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
        uint8_t q[4];
        std::memcpy(q, &v, 4);
        // Three bytes only; the fourth is the pixel's own alpha and stays.
        std::memcpy(tex + 4 * j, q, 3);
        mark[j] = 1;
    };
#if defined(ZR_WIDE_BLEND)
    const bool wide = wideBlend();
#endif
    // The colour that runPlanes holds in converted form. Both start at zero, which is a valid
    // pair, since four zero bytes convert to four zeros.
    int32_t runBytes = 0;
    __m128 runPlanes[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        // Four pixels at once when the layer leaves, covers or partly covers all of them.
        const __m128i q = s.Quad(j);
        const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_setzero_si128())) & 0x8888;
        const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_set1_epi8(-1))) & 0x8888;
        if (zero == 0x8888) continue;
        if (full == 0x8888) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(tex + 4 * j), q);
            std::memset(mark + j, 0, 4);
            continue;
        }
        if ((zero | full) != 0) {
            // Mixed groups take the single-pixel path, so the code below may assume that every
            // pixel of the group needs a blend.
            for (int k = 0; k < 4; ++k) pixel(j + k);
            continue;
        }
#if defined(ZR_WIDE_BLEND)
        // The wide path wants eight partly covered, unmarked pixels. If it makes no progress, this
        // group of four goes on below.
        if (wide && j + 8 <= n) {
            const int k = BlendPartial8(src, tex, mark, col, j, n);
            if (k > j) {
                // k is the first pixel not done yet, and the loop's own step of 4 brings j from k
                // - 4 to k.
                j = k - 4;
                continue;
            }
        }
#endif
        // Channel planes (R, G, B, A of the four pixels): a blend with no alpha lane
        // to keep, each operation once for the four pixels.
        const __m128i tq = t.Quad(j);
        __m128 sp[4], dp[4];
        Bytes::Planes(q, sp);
        uint32_t m;
        // The four marks as one word: zero means that all four colours come from the bytes.
        std::memcpy(&m, mark + j, 4);
        // Compares the group with itself turned by one pixel. All four comparisons hold only when
        // the four pixels are equal, alpha included.
        if (m == 0 && _mm_movemask_epi8(
                          _mm_cmpeq_epi32(tq, _mm_shuffle_epi32(tq, _MM_SHUFFLE(0, 3, 2, 1)))) == 0xFFFF) {
            // Four pixels of one colour (a fill, a tinted pattern) convert once; a run
            // of them once for all.
            const int32_t v = _mm_cvtsi128_si32(tq);
            if (v != runBytes) {
                runBytes = v;
                // One pixel is converted, and each of its channels is spread over a whole plane.
                const __m128 c = t.Load(j);
                runPlanes[0] = _mm_shuffle_ps(c, c, _MM_SHUFFLE(0, 0, 0, 0));
                runPlanes[1] = _mm_shuffle_ps(c, c, _MM_SHUFFLE(1, 1, 1, 1));
                runPlanes[2] = _mm_shuffle_ps(c, c, _MM_SHUFFLE(2, 2, 2, 2));
                runPlanes[3] = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3));
            }
            for (int k = 0; k < 4; ++k) dp[k] = runPlanes[k];
        } else if (m == 0) {
            Bytes::Planes(tq, dp);
        } else {
            // At least one pixel is marked, so each is fetched whole from its slot or its bytes;
            // the transpose then turns four pixels into four planes.
            for (int k = 0; k < 4; ++k) dp[k] = mark[j + k] ? _mm_loadu_ps(&col[j + k].r) : t.Load(j + k);
            _MM_TRANSPOSE4_PS(dp[0], dp[1], dp[2], dp[3]);
        }
        const __m128 a = sp[3], ka = _mm_sub_ps(one, a);
        __m128 o[4];
        __m128i c[3];
        for (int k = 0; k < 3; ++k) {
            o[k] = _mm_add_ps(_mm_mul_ps(ka, dp[k]), _mm_mul_ps(a, sp[k]));
            c[k] = _mm_cvttps_epi32(_mm_min_ps(top, _mm_add_ps(_mm_mul_ps(o[k], k255), half)));
        }
        // The pixel's alpha goes through unblended.
        o[3] = dp[3];
        // The same transpose turns the planes back into pixels.
        _MM_TRANSPOSE4_PS(o[0], o[1], o[2], o[3]);
        for (int k = 0; k < 4; ++k) _mm_storeu_ps(&col[j + k].r, o[k]);
        // Planar bytes R0..R3 G0..G3 B0..B3 to pixels, under the kept alpha bytes.
        const __m128i x = _mm_packus_epi16(_mm_packs_epi32(c[0], c[1]), _mm_packs_epi32(c[2], c[2]));
        const __m128i y = _mm_srli_si128(x, 8);
        const __m128i px = _mm_unpacklo_epi16(_mm_unpacklo_epi8(x, _mm_srli_si128(x, 4)),
                                              _mm_unpacklo_epi8(y, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tex + 4 * j),
                         _mm_or_si128(px, _mm_and_si128(alphaBytes, tq)));
        std::memset(mark + j, 1, 4);
    }
    // The last n % 4 pixels: a row of 129 leaves one after 32 groups.
    for (; j < n; ++j) pixel(j);
#else
    for (int j = 0; j < n; ++j) {
        const uint8_t* p = src + 4 * j;
        if (p[3] == 0) continue;
        uint8_t* q = tex + 4 * j;
        if (p[3] == 255) {
            std::memcpy(q, p, 4);
            mark[j] = 0;
            continue;
        }
        // An unmarked slot has no value, so it is filled from the bytes before BlendRow reads it.
        if (!mark[j]) col[j] = plat::Color::FromBytes(q[0], q[1], q[2], q[3]);
        BlendRow(Bytes{p}, col + j, 1);
        // The blended channels are rounded into the bytes, while q[3] stays as it is, since the
        // blend keeps the alpha.
        q[0] = plat::Color::ToByte(col[j].r), q[1] = plat::Color::ToByte(col[j].g);
        q[2] = plat::Color::ToByte(col[j].b);
        mark[j] = 1;
    }
#endif
}

bool textureFits(const char* op, const plat::Texture& t, int w, int h) {
    // Compares pixel counts; the copies then read the source as consecutive rows of w pixels from
    // its start.
    const size_t n = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height());
    if (w >= 0 && h >= 0 && n == static_cast<size_t>(w) * static_cast<size_t>(h)) return true;
    zrObjectManager::Error_Log(std::string(op) + " source size error size=" + std::to_string(n) +
                               " iWidth=" + std::to_string(w) + " iHeight=" + std::to_string(h));
    return false;
}
}  // namespace

bool zrTextureMem::BltA(const zrPixels* SrcCol, int x, int y, int w, int h) {
    if (!SrcCol || !Has_Pixels()) {
        zrObjectManager::Error_Log("BltA SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("BltA", x, y, w, h, r0) || !sourceFits("BltA", *SrcCol, w, h)) return false;
    for (int i = 0; i < h; ++i) {
        const Colors src{SrcCol->data() + static_cast<size_t>(i) * w};
        if (!_Rows) {
            BlendRow(src, Row(r0 + i, x), w);
            continue;
        }
        // Row_Colours brings in the colours beneath first, because BlendRow reads them. The whole
        // row ends up marked, even where the layer is transparent, and SetPixels then rounds it
        // into the bytes.
        BlendRow(src, Row_Colours(r0 + i, x, w), w);
        _Texture->SetPixels(_Rows.get(), Index(r0 + i, x), static_cast<size_t>(w));
    }
    return true;
}

bool zrTextureMem::Blt_Tex(const plat::Texture* Src, int x, int y, int w, int h) {
    if (!Src || !Has_Pixels()) {
        zrObjectManager::Error_Log("Blt SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("Blt", x, y, w, h, r0) || !textureFits("Blt", *Src, w, h)) return false;
    // False in array mode, whose colours can hold any alpha and need no mark.
    const bool rgb = _Rows && _Texture->format() == plat::TextureFormat::RGB24;
    for (int i = 0; i < h; ++i) {
        if (!_Rows) {
            // Converts the source row straight into the array, without a buffer between.
            Src->GetPixels(static_cast<size_t>(i) * w, static_cast<size_t>(w), Row(r0 + i, x));
            continue;
        }
        // The layer's bytes are the pixels' bytes and colours; in an RGB texture a
        // pixel of another alpha than 255 keeps its colour marked, under alpha 255.
        const size_t first = Index(r0 + i, x);
        const uint8_t* src = Src->bytes().data() + 4 * static_cast<size_t>(i) * w;
        uint8_t* tex = _Texture->mutableBytes().data() + 4 * first;
        uint8_t* mark = _Marks.data() + first;
        std::memcpy(tex, src, 4 * static_cast<size_t>(w));
        std::fill_n(mark, w, uint8_t(0));
        if (!rgb) continue;
        int j = 0;
#if defined(__SSE2__)
        // Four alpha bytes of 255 at a time: an RGB layer reads back no other.
        for (; j + 4 <= w; j += 4)
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(Bytes{src}.Quad(j), _mm_set1_epi8(-1))) & 0x8888) != 0x8888)
                break;
#endif
        // Continues from the first group that held another alpha, or with the last few pixels, and
        // tests them singly up to the row's end.
        for (; j < w; ++j)
            if (src[4 * j + 3] != 255) {
                Src->GetPixels(static_cast<size_t>(i) * w + j, 1, _Rows.get() + first + j);
                tex[4 * j + 3] = 255;
                mark[j] = 1;
            }
    }
    return true;
}

bool zrTextureMem::BltA_Tex(const plat::Texture* Src, int x, int y, int w, int h) {
    if (!Src || !Has_Pixels()) {
        zrObjectManager::Error_Log("BltA SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("BltA", x, y, w, h, r0) || !textureFits("BltA", *Src, w, h)) return false;
    for (int i = 0; i < h; ++i) {
        const uint8_t* src = Src->bytes().data() + 4 * static_cast<size_t>(i) * w;
        if (!_Rows) {
            BlendRow(Bytes{src}, Row(r0 + i, x), w);
            continue;
        }
        // BlendMarked gets bytes, marks and slots that all start at the same pixel, since it uses
        // one index for the three. It converts colours only where the layer is partly covering, so
        // wholly opaque or transparent rows stay plain byte work.
        const size_t first = Index(r0 + i, x);
        BlendMarked(src, _Texture->mutableBytes().data() + 4 * first, _Marks.data() + first,
                    _Rows.get() + first, w);
    }
    return true;
}

// Switches the AVX2 path for the whole process. Without that path in the build, or on a processor
// lacking AVX2, it changes nothing.
void zrTextureMem::Use_Wide(bool bOn) {
#if defined(ZR_WIDE_BLEND)
    wideWanted().store(bOn, std::memory_order_relaxed);
#else
    (void)bOn;
#endif
}

bool zrTextureMem::Set_TexColor(const plat::Color& Col, plat::Texture* Dest, int w, int h) {
    if (!Dest) return false;
    const size_t size = static_cast<size_t>(Dest->width()) * static_cast<size_t>(Dest->height());
    // The texture may hold more than w * h pixels; just the first w * h are visited.
    if (w < 0 || h < 0 || size < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        zrObjectManager::Error_Log("Set_Color size error size=" + std::to_string(size) +
                                   " iWidth=" + std::to_string(w) + " iHeight=" + std::to_string(h));
        return false;
    }
    const uint8_t r = plat::Color::ToByte(Col.r), g = plat::Color::ToByte(Col.g),
                  b = plat::Color::ToByte(Col.b);
    // A pixel as one word, so that the loop vectorises: the colour bytes under a mask.
    auto word = [](uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
        const uint8_t q[4] = {b0, b1, b2, b3};
        uint32_t v;
        std::memcpy(&v, q, 4);
        return v;
    };
    const uint32_t rgb = word(255, 255, 255, 0), tint = word(r, g, b, 0);
    uint8_t* p = Dest->mutableBytes().data();
    for (size_t i = 0, n = 4 * static_cast<size_t>(w) * static_cast<size_t>(h); i < n; i += 4) {
        uint32_t v;
        std::memcpy(&v, p + i, 4);
        // The mask leaves the alpha byte out of the test and carries it over. With the tint 205 26
        // 110, the pixel 255 255 255 40 becomes 205 26 110 40, while 255 255 254 40 stays.
        v = (v & rgb) == rgb ? (v & ~rgb) | tint : v;
        std::memcpy(p + i, &v, 4);
    }
    return true;
}

bool zrTextureMem::Set_Color(const plat::Color& Col, zrPixels* DestCol, int w, int h) {
    if (!DestCol) return false;
    if (w < 0 || h < 0 || DestCol->size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        zrObjectManager::Error_Log("Set_Color size error size=" + std::to_string(DestCol->size()) +
                                   " iWidth=" + std::to_string(w) + " iHeight=" + std::to_string(h));
        return false;
    }
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        plat::Color& c = (*DestCol)[i];
        // White means exactly 1 in each channel, which is what a byte of 255 converts to. Alpha
        // plays no part and is kept.
        if (c.r == 1.0f && c.g == 1.0f && c.b == 1.0f) {
            c.r = Col.r;
            c.g = Col.g;
            c.b = Col.b;
        }
    }
    return true;
}

void zrTextureMem::Scale(int w, int h) {
    if (!Has_Pixels() || !_Texture) {
        zrObjectManager::Error_Log("Scale error Texture = null");
        return;
    }
    // The scaler wants one complete colour array, so texture mode ends here and the buffer stays
    // in array mode.
    Take_Array();
    auto scaled = zrTextureScale::Point(_bgTex.get(), _Texture->width(), _Texture->height(), w, h);
    if (!scaled) return;  // logged by the scaler; the buffer keeps its pixels
    _bgTex = std::move(scaled);
    // The texture follows the array's new size, so that the sizes agree when Apply writes it. The
    // size that Check uses keeps its old value: after 512 x 512 goes to 256 x 256, further
    // painting is refused, so it has to be done before.
    _Texture->Resize(w, h);
}

void zrTextureMem::Apply() {
    if (!_Texture || !Has_Pixels()) {
        zrObjectManager::Error_Log("Apply error Texture = null");
        return;
    }
    // In texture mode _bgTex is null, and the short circuit keeps it from being read.
    const bool ok = _Rows || _Texture->SetPixels(*_bgTex);  // over a texture its bytes are the picture
    if (!ok)
        zrObjectManager::Error_Log("Apply size error size=" + std::to_string(_bgTex->size()) +
                                   " width=" + std::to_string(_Texture->width()) +
                                   " height=" + std::to_string(_Texture->height()));
    _Texture->Apply(false);
    // Ends the painting: the float colours are dropped and the texture's rounded bytes remain.
    // Painting again needs a new Create_Texture first.
    _bgTex.reset();
    _Rows.reset();
    _Marks.clear();
}
