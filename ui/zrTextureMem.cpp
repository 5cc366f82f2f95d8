#include "ui/zrTextureMem.h"

#include <algorithm>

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
    _iTexWidth = iWidth;
    _iTexHeight = iHeight;
    _Texture = std::make_shared<plat::Texture>(iWidth, iHeight, plat::TextureFormat::RGBA32, false);
    return true;
}

plat::Color* zrTextureMem::Row(int r, int x, int w) {
    const size_t base = static_cast<size_t>(r) * static_cast<size_t>(_iTexWidth);
    if (!_Rows) return _bgTex->data() + base + x;
    plat::Color* row = _Rows.get() + base;
    Span& s = _Spans[static_cast<size_t>(r)];
    if (w > 0) {
        if (s.lo == s.hi) {
            _Texture->GetPixels(base + x, static_cast<size_t>(w), row + x);
            s = {x, x + w};
        } else {
            if (x < s.lo) _Texture->GetPixels(base + x, static_cast<size_t>(s.lo - x), row + x);
            if (x + w > s.hi) _Texture->GetPixels(base + s.hi, static_cast<size_t>(x + w - s.hi), row + s.hi);
            s = {std::min(s.lo, x), std::max(s.hi, x + w)};
        }
    }
    return row + x;
}

const zrPixels* zrTextureMem::Get_Pixels() const {
    if (!_Rows) return _bgTex.get();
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

void zrTextureMem::Painted(int x, int r0, int w, int h) {
    if (!_Rows) return;
    const Rect r{x, r0, w, h};
    if (_Pending.w > 0 && !(_Pending == r)) Flush();
    _Pending = r;
}

void zrTextureMem::Flush() {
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
    for (int i = 0; i < h; ++i) std::fill_n(Row(r0 + i, x, w), w, Col);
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
    for (int i = 0; i < h; ++i) {
        const plat::Color* src = SrcCol->data() + static_cast<size_t>(i) * w;
        std::copy(src, src + w, Row(r0 + i, x, w));
    }
    Painted(x, r0, w, h);
    return true;
}

namespace {
// One row of BltA: alpha 1 copies the colour with alpha 1, alpha 0 leaves the pixel,
// any other alpha blends the colour and keeps the pixel's alpha. The vector path
// picks between the same three results per pixel, so both give the same floats.
void BlendRow(const plat::Color* src, plat::Color* dst, int n) {
    int j = 0;
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    for (; j < n; ++j) {
        const __m128 s = _mm_loadu_ps(&src[j].r);
        const __m128 d = _mm_loadu_ps(&dst[j].r);
        const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 blend = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, a), d), _mm_mul_ps(a, s));
        // The blend with the pixel's own alpha; the colour itself where alpha is 1 (its
        // alpha is then 1); the pixel untouched where alpha is 0.
        __m128 r = _mm_or_ps(_mm_and_ps(alphaLane, d), _mm_andnot_ps(alphaLane, blend));
        const __m128 opaque = _mm_cmpeq_ps(a, one);
        r = _mm_or_ps(_mm_and_ps(opaque, s), _mm_andnot_ps(opaque, r));
        const __m128 clear = _mm_cmpeq_ps(a, zero);
        r = _mm_or_ps(_mm_and_ps(clear, d), _mm_andnot_ps(clear, r));
        _mm_storeu_ps(&dst[j].r, r);
    }
#endif
    for (; j < n; ++j) {
        const plat::Color& s = src[j];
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
}  // namespace

bool zrTextureMem::BltA(const zrPixels* SrcCol, int x, int y, int w, int h) {
    if (!SrcCol || !Has_Pixels()) {
        zrObjectManager::Error_Log("BltA SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("BltA", x, y, w, h, r0) || !sourceFits("BltA", *SrcCol, w, h)) return false;
    for (int i = 0; i < h; ++i) BlendRow(SrcCol->data() + static_cast<size_t>(i) * w, Row(r0 + i, x, w), w);
    Painted(x, r0, w, h);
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
