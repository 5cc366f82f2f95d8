// A pixel buffer on the processor side for one composition: rectangle fill, copy,
// alpha copy, white tinting and downscaling, then Apply puts it into a texture.
// Rectangles take x from the left and y from the top; the array's rows run bottom-up.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/media/Texture.h"
#include "ui/zrTextureScale.h"

class zrTextureMem {
public:
    // From a documents PNG file loaded at that size and format.
    bool Create_Texture(const std::string& FileName, int iWidth, int iHeight, plat::TextureFormat format);
    // Over the given array (taken over, not copied) and a new RGBA texture of that size.
    bool Create_Texture(zrPixelsPtr Tex, int iWidth, int iHeight);
    // Over a texture (taken over) and its pixels, as when made from a file.
    bool Create_Texture(plat::TexturePtr Tex, int iWidth, int iHeight);

    // Every rectangle must lie inside the buffer (and Blt/BltA sources must hold
    // exactly iWidth x iHeight pixels); what does not is skipped with an error line.
    bool Fill(const plat::Color& Col, int x, int y, int iWidth, int iHeight);
    bool Blt(const zrPixels* SrcCol, int x, int y, int iWidth, int iHeight);
    bool BltA(const zrPixels* SrcCol, int x, int y, int iWidth, int iHeight);
    bool Blt(const zrPixelsPtr& SrcCol, int x, int y, int w, int h) { return Blt(SrcCol.get(), x, y, w, h); }
    bool BltA(const zrPixelsPtr& SrcCol, int x, int y, int w, int h) {
        return BltA(SrcCol.get(), x, y, w, h);
    }
    // Tints the pure-white pixels of DestCol (not the buffer) with Col, alpha kept.
    static bool Set_Color(const plat::Color& Col, zrPixels* DestCol, int iWidth, int iHeight);
    // Nearest-pixel downscale of the buffer and the texture; the last step before Apply.
    void Scale(int iWidth, int iHeight);
    void Apply();

    plat::TexturePtr Get_Texture() const { return _Texture; }
    const zrPixels* Get_Pixels() const { return _bgTex.get(); }

private:
    // The shared checks of Fill, Blt and BltA; r0 receives the first array row.
    bool Check(const char* op, int x, int y, int w, int h, int& r0) const;
    // Notes a painted rectangle (array rows r0.. r0 + h - 1).
    void Mark(int x, int r0, int w, int h);

    int _iTexWidth = 0;
    int _iTexHeight = 0;
    zrPixelsPtr _bgTex;
    plat::TexturePtr _Texture;
    // While _bSynced, the texture already holds the buffer's pixels except in each
    // array row's painted span [first, second), so Apply converts only those.
    bool _bSynced = false;
    std::vector<std::pair<int, int>> _Painted;
};
