#include "ui/zrTextureMem.h"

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
    _bgTex = std::make_shared<zrPixels>(Tex->GetPixels());
    _Texture = std::move(Tex);
    // A picture of another size than asked keeps its own layout: convert it whole.
    _bSynced = _Texture->width() == iWidth && _Texture->height() == iHeight;
    return true;
}

bool zrTextureMem::Create_Texture(zrPixelsPtr Tex, int iWidth, int iHeight) {
    if (!Tex) {
        zrObjectManager::Error_Log("Tex == null");
        return false;
    }
    _bgTex = std::move(Tex);
    _iTexWidth = iWidth;
    _iTexHeight = iHeight;
    _Texture = std::make_shared<plat::Texture>(iWidth, iHeight, plat::TextureFormat::RGBA32, false);
    _bSynced = false;
    return true;
}

void zrTextureMem::Painted(int x, int r0, int w, int h) {
    if (!_bSynced) return;
    const Rect r{x, r0, w, h};
    if (_Pending.w > 0 && !(_Pending == r)) Flush();
    _Pending = r;
}

void zrTextureMem::Flush() {
    const Rect r = _Pending;
    _Pending = {};
    for (int row = r.r0; row < r.r0 + r.h; ++row)
        _Texture->SetPixels(*_bgTex, static_cast<size_t>(row) * static_cast<size_t>(_iTexWidth) + r.x,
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
    if (x < 0 || y < 0 || w < 0 || h < 0 || w > _iTexWidth - x || r0 < 0 ||
        _bgTex->size() != static_cast<size_t>(_iTexWidth) * static_cast<size_t>(_iTexHeight)) {
        zrObjectManager::Error_Log(std::string(op) + " rect error x=" + num(x) + " y=" + num(y) + " iWidth=" +
                                   num(w) + " iHeight=" + num(h) + " iTexWidth=" + num(_iTexWidth) +
                                   " iTexHeight=" + num(_iTexHeight) + " size=" + num(int(_bgTex->size())));
        return false;
    }
    return true;
}

bool zrTextureMem::Fill(const plat::Color& Col, int x, int y, int w, int h) {
    if (!_bgTex) {
        zrObjectManager::Error_Log("Col == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("Fill", x, y, w, h, r0)) return false;
    zrPixels& d = *_bgTex;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j)
            d[static_cast<size_t>(x + j) + static_cast<size_t>(r0 + i) * _iTexWidth] = Col;
    }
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
    if (!SrcCol || !_bgTex) {
        zrObjectManager::Error_Log("Blt SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("Blt", x, y, w, h, r0) || !sourceFits("Blt", *SrcCol, w, h)) return false;
    const zrPixels& s = *SrcCol;
    zrPixels& d = *_bgTex;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            d[static_cast<size_t>(x + j) + static_cast<size_t>(r0 + i) * _iTexWidth] =
                s[static_cast<size_t>(i) * w + j];
    Painted(x, r0, w, h);
    return true;
}

bool zrTextureMem::BltA(const zrPixels* SrcCol, int x, int y, int w, int h) {
    if (!SrcCol || !_bgTex) {
        zrObjectManager::Error_Log("BltA SrcCol == null || _bgTex == null");
        return false;
    }
    int r0;
    if (!Check("BltA", x, y, w, h, r0) || !sourceFits("BltA", *SrcCol, w, h)) return false;
    const zrPixels& src = *SrcCol;
    zrPixels& dst = *_bgTex;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const plat::Color& s = src[static_cast<size_t>(i) * w + j];
            if (s.a == 0.0f) continue;
            plat::Color& d = dst[static_cast<size_t>(x + j) + static_cast<size_t>(r0 + i) * _iTexWidth];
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
    if (!_bgTex || !_Texture) {
        zrObjectManager::Error_Log("Scale error Texture = null");
        return;
    }
    auto scaled = zrTextureScale::Point(_bgTex.get(), _Texture->width(), _Texture->height(), w, h);
    if (!scaled) return;  // logged by the scaler; the buffer keeps its pixels
    _bgTex = std::move(scaled);
    _Texture->Resize(w, h);
    _bSynced = false;
    _Pending = {};
}

void zrTextureMem::Apply() {
    if (!_Texture || !_bgTex) {
        zrObjectManager::Error_Log("Apply error Texture = null");
        return;
    }
    bool ok = true;
    if (_bSynced)
        Flush();
    else
        ok = _Texture->SetPixels(*_bgTex);
    if (!ok)
        zrObjectManager::Error_Log("Apply size error size=" + std::to_string(_bgTex->size()) +
                                   " width=" + std::to_string(_Texture->width()) +
                                   " height=" + std::to_string(_Texture->height()));
    _Texture->Apply(false);
    _bgTex.reset();
}
