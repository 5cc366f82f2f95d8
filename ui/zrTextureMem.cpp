#include "ui/zrTextureMem.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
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
    _bgTex.reset();
    _Rows.reset();
    _Spans.clear();
    _Pending = {};
    _Fill = {};
    _Texture = std::move(Tex);
    if (_Texture->width() == iWidth && _Texture->height() == iHeight) {
        // Uninitialised slots: rows convert their painted spans only.
        const size_t n = static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight);
        _Rows.reset(static_cast<plat::Color*>(::operator new[](n * sizeof(plat::Color))));
        _Spans.assign(static_cast<size_t>(iHeight), Span{});
    } else {
        // A picture of another size than asked keeps its own layout: convert it whole.
        _bgTex = std::make_shared<zrPixels>(_Texture->GetPixels());
    }
    return true;
}

bool zrTextureMem::Create_Texture(zrPixelsPtr Tex, int iWidth, int iHeight) {
    if (!Tex) {
        zrObjectManager::Error_Log("Tex == null");
        return false;
    }
    _bgTex = std::move(Tex);
    _Rows.reset();
    _Spans.clear();
    _Pending = {};
    _Fill = {};
    _iTexWidth = iWidth;
    _iTexHeight = iHeight;
    _Texture = std::make_shared<plat::Texture>(iWidth, iHeight, plat::TextureFormat::RGBA32, false);
    return true;
}

plat::Color* zrTextureMem::Row(int r, int x, int w, bool bOverwrite) {
    const size_t base = static_cast<size_t>(r) * static_cast<size_t>(_iTexWidth);
    if (!_Rows) return _bgTex->data() + base + x;
    plat::Color* row = _Rows.get() + base;
    Span& s = _Spans[static_cast<size_t>(r)];
    if (w <= 0) return row + x;
    // Converts [a, b) less the part the caller overwrites.
    auto convert = [&](int a, int b) {
        if (bOverwrite) {
            if (a < x) _Texture->GetPixels(base + a, static_cast<size_t>(std::min(b, x) - a), row + a);
            if (b > x + w) {
                const int from = std::max(a, x + w);
                _Texture->GetPixels(base + from, static_cast<size_t>(b - from), row + from);
            }
        } else {
            _Texture->GetPixels(base + a, static_cast<size_t>(b - a), row + a);
        }
    };
    if (s.lo == s.hi) {
        convert(x, x + w);
        s = {x, x + w};
    } else {
        if (x < s.lo) convert(x, s.lo);
        if (x + w > s.hi) convert(s.hi, x + w);
        s = {std::min(s.lo, x), std::max(s.hi, x + w)};
    }
    return row + x;
}

plat::Color* zrTextureMem::Row_Fresh(int r, int x, int w, int& a, int& b) {
    const size_t base = static_cast<size_t>(r) * static_cast<size_t>(_iTexWidth);
    plat::Color* row = _Rows.get() + base;
    Span& s = _Spans[static_cast<size_t>(r)];
    a = b = x;
    if (w <= 0) return row + x;
    if (s.lo == s.hi) {
        s = {x, x + w};
        return row + x;
    }
    // The gap between the span and x..x+w, which the widened span takes in.
    if (x + w < s.lo) _Texture->GetPixels(base + x + w, static_cast<size_t>(s.lo - x - w), row + x + w);
    if (x > s.hi) _Texture->GetPixels(base + s.hi, static_cast<size_t>(x - s.hi), row + s.hi);
    a = std::clamp(s.lo, x, x + w);
    b = std::clamp(s.hi, x, x + w);
    s = {std::min(s.lo, x), std::max(s.hi, x + w)};
    return row + x;
}

const zrPixels* zrTextureMem::Get_Pixels() const {
    if (!_Rows) return _bgTex.get();
    Write_Fill();
    _View = _Texture->GetPixels();
    for (size_t r = 0; r < _Spans.size(); ++r) {
        const Span s = _Spans[r];
        const size_t base = r * static_cast<size_t>(_iTexWidth);
        std::copy(_Rows.get() + base + s.lo, _Rows.get() + base + s.hi, _View.begin() + base + s.lo);
    }
    return &_View;
}

void zrTextureMem::Take_Array() {
    if (!_Rows) return;
    Get_Pixels();
    _bgTex = std::make_shared<zrPixels>(std::move(_View));
    _View = {};
    _Rows.reset();
    _Spans.clear();
    _Pending = {};
}

void zrTextureMem::Painted(int x, int r0, int w, int h, bool bPut) {
    if (!_Rows) return;
    const Rect r{x, r0, w, h};
    if (_Pending.w > 0 && !(_Pending == r)) Flush();
    _Pending = bPut ? Rect{} : r;
}

void zrTextureMem::Put_Row(int r, int x, int w) {
    if (_Rows)
        _Texture->SetPixels(_Rows.get(), static_cast<size_t>(r) * static_cast<size_t>(_iTexWidth) + x,
                            static_cast<size_t>(w));
}

void zrTextureMem::Write_Fill() const {
    if (!_Fill.on) return;
    _Fill.on = false;
    const Rect& r = _Fill.rect;
    for (int row = r.r0; row < r.r0 + r.h; ++row)
        std::fill_n(_Rows.get() + static_cast<size_t>(row) * static_cast<size_t>(_iTexWidth) + r.x, r.w,
                    _Fill.col);
}

void zrTextureMem::Flush() {
    Write_Fill();
    const Rect r = _Pending;
    _Pending = {};
    for (int row = r.r0; row < r.r0 + r.h; ++row)
        _Texture->SetPixels(_Rows.get(), static_cast<size_t>(row) * static_cast<size_t>(_iTexWidth) + r.x,
                            static_cast<size_t>(r.w));
}

bool zrTextureMem::Check(const char* op, int x, int y, int w, int h, int& r0) const {
    r0 = _iTexHeight - h - y;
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
    if (_Rows) {
        // The rows take the colour when a layer paints them (or anything else reads them).
        Write_Fill();
        for (int i = 0; i < h; ++i) Row(r0 + i, x, w, true);
        Painted(x, r0, w, h);
        _Fill = {{x, r0, w, h}, Col, true};
        return true;
    }
    for (int i = 0; i < h; ++i) std::fill_n(Row(r0 + i, x, w, true), w, Col);
    Painted(x, r0, w, h);
    return true;
}

namespace {
// A source must hold exactly the rectangle it is copied into.
bool sourceFits(const char* op, const zrPixels& s, int w, int h) {
    if (w >= 0 && h >= 0 && s.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) return true;
    zrObjectManager::Error_Log(std::string(op) + " source size error size=" + std::to_string(s.size()) +
                               " iWidth=" + std::to_string(w) + " iHeight=" + std::to_string(h));
    return false;
}
}  // namespace

bool zrTextureMem::Blt(const zrPixels* SrcCol, int x, int y, int w, int h) {
    if (!SrcCol || !Has_Pixels()) {
        zrObjectManager::Error_Log("Blt SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("Blt", x, y, w, h, r0) || !sourceFits("Blt", *SrcCol, w, h)) return false;
    Write_Fill();
    for (int i = 0; i < h; ++i) {
        const plat::Color* src = SrcCol->data() + static_cast<size_t>(i) * w;
        std::copy(src, src + w, Row(r0 + i, x, w, true));
        Put_Row(r0 + i, x, w);
    }
    Painted(x, r0, w, h, true);
    return true;
}

namespace {
// Sources of BltA rows: colours, or RGBA bytes read as Color::FromBytes does.
struct Colors {
    const plat::Color* p;
    bool Clear(int j) const { return p[j].a == 0.0f; }
    plat::Color At(int j) const { return p[j]; }
#if defined(__SSE2__)
    __m128 Load(int j) const {
        return _mm_loadu_ps(&p[j].r);
    }
#endif
};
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
        std::memcpy(&v, p + 4 * j, 4);
        const __m128i z = _mm_setzero_si128();
        const __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), z), z);
        return _mm_div_ps(_mm_cvtepi32_ps(c), _mm_set1_ps(255.0f));  // as FromByte
    }
    __m128i Quad(int j) const {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * j));
    }
    // Pixels j..j+3 all transparent.
    bool Clear4(int j) const {
        return (_mm_movemask_epi8(_mm_cmpeq_epi8(Quad(j), _mm_setzero_si128())) & 0x8888) == 0x8888;
    }
    // Pixels j..j+3 of the quad q as Load converts each.
    static void Load4(__m128i q, __m128 out[4]) {
        const __m128i z = _mm_setzero_si128();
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
    int j = 0;
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    for (; j < n; ++j) {
        if constexpr (requires { src.Quad(j); }) {
            // Four pixels at once when all are transparent, or all partly (no choice to make).
            if (j + 4 <= n) {
                const __m128i q = src.Quad(j);
                const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_setzero_si128())) & 0x8888;
                const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_set1_epi8(-1))) & 0x8888;
                __m128 s4[4];
                if (zero == 0x8888) {
                    j += 3;
                    continue;
                }
                if (full == 0x8888) {
                    Src::Load4(q, s4);
                    for (int k = 0; k < 4; ++k) _mm_storeu_ps(&dst[j + k].r, s4[k]);
                    j += 3;
                    continue;
                }
                if ((zero | full) == 0) {
                    Src::Load4(q, s4);
                    for (int k = 0; k < 4; ++k) {
                        const __m128 s = s4[k];
                        const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
                        const __m128 d = _mm_loadu_ps(&dst[j + k].r);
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
            const float k = 1.0f - s.a;
            d.r = k * d.r + s.a * s.r;
            d.g = k * d.g + s.a * s.g;
            d.b = k * d.b + s.a * s.b;
        }
    }
}

// BlendRow over pixels not converted yet, whose texture bytes are tex: a pixel the
// layer covers opaquely is never converted, the others are as Texture::GetPixels
// converts them, then blended the same way. The bytes follow at once, as SetPixels
// would write them (bRGB: alpha 255): a pixel the layer leaves keeps its byte (its
// colour converts back to it), one it covers opaquely takes the layer's bytes.
void BlendFresh(Bytes src, uint8_t* tex, bool bRGB, plat::Color* dst, int n) {
#if defined(__SSE2__)
    (void)bRGB;  // an RGB texture's alpha bytes are 255 already
    const Bytes t{tex};
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f), top = _mm_set1_ps(255.5f);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (int j = 0; j < n; ++j) {
        // Four pixels at once when the layer leaves, covers or partly covers all of them.
        if (j + 4 <= n) {
            const __m128i q = src.Quad(j), tq = t.Quad(j);
            const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_setzero_si128())) & 0x8888;
            const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_set1_epi8(-1))) & 0x8888;
            __m128 s4[4], d4[4];
            if (zero == 0x8888 || full == 0x8888) {
                Bytes::Load4(zero ? tq : q, s4);
                for (int k = 0; k < 4; ++k) _mm_storeu_ps(&dst[j + k].r, s4[k]);
                if (full) _mm_storeu_si128(reinterpret_cast<__m128i*>(tex + 4 * j), q);
                j += 3;
                continue;
            }
            if ((zero | full) == 0) {
                Bytes::Load4(q, s4);
                Bytes::Load4(tq, d4);
                __m128i c[4];
                for (int k = 0; k < 4; ++k) {
                    const __m128 a = _mm_shuffle_ps(s4[k], s4[k], _MM_SHUFFLE(3, 3, 3, 3));
                    const __m128 blend =
                        _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, a), d4[k]), _mm_mul_ps(a, s4[k]));
                    _mm_storeu_ps(&dst[j + k].r,
                                  _mm_or_ps(_mm_and_ps(alphaLane, d4[k]), _mm_andnot_ps(alphaLane, blend)));
                    c[k] = _mm_cvttps_epi32(_mm_min_ps(top, _mm_add_ps(_mm_mul_ps(blend, k255), half)));
                }
                const __m128i b = _mm_packus_epi16(_mm_packs_epi32(c[0], c[1]), _mm_packs_epi32(c[2], c[3]));
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(tex + 4 * j),
                    _mm_or_si128(_mm_andnot_si128(alphaBytes, b), _mm_and_si128(alphaBytes, tq)));
                j += 3;
                continue;
            }
        }
        if (src.Clear(j)) {
            _mm_storeu_ps(&dst[j].r, t.Load(j));
            continue;
        }
        const __m128 s = src.Load(j);
        const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
        if (_mm_movemask_ps(_mm_cmpeq_ps(a, one)) == 0xF) {
            _mm_storeu_ps(&dst[j].r, s);
            std::memcpy(tex + 4 * j, src.p + 4 * j, 4);
            continue;
        }
        const __m128 d = t.Load(j);
        const __m128 blend = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, a), d), _mm_mul_ps(a, s));
        _mm_storeu_ps(&dst[j].r, _mm_or_ps(_mm_and_ps(alphaLane, d), _mm_andnot_ps(alphaLane, blend)));
        // The colour as ToByte rounds it (the texture's conversion); the alpha byte
        // stays, as its colour converts back to it (255 in an RGB texture).
        const __m128i c = _mm_cvttps_epi32(_mm_min_ps(top, _mm_add_ps(_mm_mul_ps(blend, k255), half)));
        const __m128i w = _mm_packs_epi32(c, c);
        uint8_t q[4];
        const int32_t v = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
        std::memcpy(q, &v, 4);
        std::memcpy(tex + 4 * j, q, 3);
    }
#else
    auto put = [&](int j) {
        uint8_t* q = tex + 4 * j;
        const plat::Color& c = dst[j];
        q[0] = plat::Color::ToByte(c.r), q[1] = plat::Color::ToByte(c.g), q[2] = plat::Color::ToByte(c.b);
        q[3] = bRGB ? 255 : plat::Color::ToByte(c.a);
    };
    for (int j = 0; j < n; ++j) dst[j] = Bytes{tex}.At(j);
    BlendRow(src, dst, n);
    for (int j = 0; j < n; ++j) put(j);
#endif
}

// BlendRow over a row filled with col, without filling it first.
void BlendOnto(Bytes src, const plat::Color& col, plat::Color* dst, int n) {
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    const __m128 d = _mm_loadu_ps(&col.r);
    const __m128 keep = _mm_and_ps(alphaLane, d);
    for (int j = 0; j < n; ++j) {
        if (j + 4 <= n) {
            // Four pixels at once when the layer leaves or covers all of them.
            const __m128i q = src.Quad(j);
            const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_setzero_si128())) & 0x8888;
            const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(q, _mm_set1_epi8(-1))) & 0x8888;
            if (zero == 0x8888) {
                for (int k = 0; k < 4; ++k) _mm_storeu_ps(&dst[j + k].r, d);
                j += 3;
                continue;
            }
            if (full == 0x8888) {
                __m128 s4[4];
                Bytes::Load4(q, s4);
                for (int k = 0; k < 4; ++k) _mm_storeu_ps(&dst[j + k].r, s4[k]);
                j += 3;
                continue;
            }
        }
        if (src.Clear(j)) {
            _mm_storeu_ps(&dst[j].r, d);
            continue;
        }
        const __m128 s = src.Load(j);
        const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
        if (_mm_movemask_ps(_mm_cmpeq_ps(a, one)) == 0xF) {
            _mm_storeu_ps(&dst[j].r, s);
            continue;
        }
        const __m128 blend = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, a), d), _mm_mul_ps(a, s));
        _mm_storeu_ps(&dst[j].r, _mm_or_ps(keep, _mm_andnot_ps(alphaLane, blend)));
    }
#else
    std::fill_n(dst, n, col);
    BlendRow(src, dst, n);
#endif
}

bool textureFits(const char* op, const plat::Texture& t, int w, int h) {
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
    Write_Fill();
    for (int i = 0; i < h; ++i) {
        BlendRow(Colors{SrcCol->data() + static_cast<size_t>(i) * w}, Row(r0 + i, x, w), w);
        Put_Row(r0 + i, x, w);
    }
    Painted(x, r0, w, h, true);
    return true;
}

bool zrTextureMem::Blt_Tex(const plat::Texture* Src, int x, int y, int w, int h) {
    if (!Src || !Has_Pixels()) {
        zrObjectManager::Error_Log("Blt SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("Blt", x, y, w, h, r0) || !textureFits("Blt", *Src, w, h)) return false;
    Write_Fill();
    for (int i = 0; i < h; ++i) {
        Src->GetPixels(static_cast<size_t>(i) * w, static_cast<size_t>(w), Row(r0 + i, x, w, true));
        Put_Row(r0 + i, x, w);
    }
    Painted(x, r0, w, h, true);
    return true;
}

bool zrTextureMem::BltA_Tex(const plat::Texture* Src, int x, int y, int w, int h) {
    if (!Src || !Has_Pixels()) {
        zrObjectManager::Error_Log("BltA SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("BltA", x, y, w, h, r0) || !textureFits("BltA", *Src, w, h)) return false;
    if (_Fill.on && _Fill.rect == Rect{x, r0, w, h}) {
        // Over the fill waiting on this rectangle: each row filled, then blended, while
        // in the cache. The rectangle stays waiting for the next layer on it (shading).
        _Fill.on = false;
        for (int i = 0; i < h; ++i) {
            plat::Color* row =
                _Rows.get() + static_cast<size_t>(r0 + i) * static_cast<size_t>(_iTexWidth) + x;
            BlendOnto(Bytes{Src->bytes().data() + 4 * static_cast<size_t>(i) * w}, _Fill.col, row, w);
        }
        Painted(x, r0, w, h);
        return true;
    }
    Write_Fill();
    for (int i = 0; i < h; ++i) {
        const uint8_t* src = Src->bytes().data() + 4 * static_cast<size_t>(i) * w;
        const int r = r0 + i;
        if (!_Rows) {
            BlendRow(Bytes{src}, Row(r, x, w), w);
            continue;
        }
        // Colours already in [a, b); the pixels before and after it convert as they blend.
        int a, b;
        plat::Color* row = Row_Fresh(r, x, w, a, b);
        uint8_t* tex = _Texture->mutableBytes().data() + 4 * (static_cast<size_t>(r) * _iTexWidth + x);
        const bool rgb = _Texture->format() == plat::TextureFormat::RGB24;
        BlendFresh(Bytes{src}, tex, rgb, row, a - x);
        BlendRow(Bytes{src + 4 * (a - x)}, row + (a - x), b - a);
        BlendFresh(Bytes{src + 4 * (b - x)}, tex + 4 * (b - x), rgb, row + (b - x), x + w - b);
        Put_Row(r, a, b - a);  // the fresh pixels are in already
    }
    Painted(x, r0, w, h, true);
    return true;
}

bool zrTextureMem::Set_TexColor(const plat::Color& Col, plat::Texture* Dest, int w, int h) {
    if (!Dest) return false;
    const size_t size = static_cast<size_t>(Dest->width()) * static_cast<size_t>(Dest->height());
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
    Take_Array();
    auto scaled = zrTextureScale::Point(_bgTex.get(), _Texture->width(), _Texture->height(), w, h);
    if (!scaled) return;  // logged by the scaler; the buffer keeps its pixels
    _bgTex = std::move(scaled);
    _Texture->Resize(w, h);
}

void zrTextureMem::Apply() {
    if (!_Texture || !Has_Pixels()) {
        zrObjectManager::Error_Log("Apply error Texture = null");
        return;
    }
    bool ok = true;
    if (_Rows)
        Flush();
    else
        ok = _Texture->SetPixels(*_bgTex);
    if (!ok)
        zrObjectManager::Error_Log("Apply size error size=" + std::to_string(_bgTex->size()) +
                                   " width=" + std::to_string(_Texture->width()) +
                                   " height=" + std::to_string(_Texture->height()));
    _Texture->Apply(false);
    _bgTex.reset();
    _Rows.reset();
    _Spans.clear();
}
