// A pixel buffer on the processor side for one composition: rectangle fill, copy,
// alpha copy, white tinting and downscaling, then Apply puts it into a texture.
// Rectangles take x from the left and y from the top; the array's rows run bottom-up.
#pragma once

#include <memory>
#include <string>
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
    // The same from a layer texture's bytes (its pixels read as GetPixels gives them),
    // so a layer is never held as colours; the messages are the arrays'.
    bool Blt_Tex(const plat::Texture* Src, int x, int y, int iWidth, int iHeight);
    bool BltA_Tex(const plat::Texture* Src, int x, int y, int iWidth, int iHeight);
    // Tints the pure-white pixels of DestCol (not the buffer) with Col, alpha kept.
    static bool Set_Color(const plat::Color& Col, zrPixels* DestCol, int iWidth, int iHeight);
    // The same on a layer texture's bytes (pure white is 255, 255, 255), for colours
    // made from bytes such as the palette's.
    static bool Set_TexColor(const plat::Color& Col, plat::Texture* Dest, int iWidth, int iHeight);
    // Whether alpha copies may blend eight pixels at once where the processor can
    // (the default; the same results either way).
    static void Use_Wide(bool bOn);
    // Nearest-pixel downscale of the buffer and the texture; the last step before Apply.
    void Scale(int iWidth, int iHeight);
    void Apply();

    plat::TexturePtr Get_Texture() const { return _Texture; }
    // The working pixels (none after Apply); over a texture, a copy made at each call.
    const zrPixels* Get_Pixels() const;

private:
    // The shared checks of Fill, Blt and BltA; r0 receives the first array row.
    bool Check(const char* op, int x, int y, int w, int h, int& r0) const;
    bool Has_Pixels() const { return _bgTex || _Rows; }
    // Pixel x of array row r as an index into the arrays.
    size_t Index(int r, int x) const;
    // Pixel x of array row r of the colour array (a buffer over an array).
    plat::Color* Row(int r, int x);
    // Over a texture: colours x..x+w of array row r, each pixel still in bytes
    // converted and marked (for a paint that reads the colours it paints over).
    plat::Color* Row_Colours(int r, int x, int w);
    // Over a texture: every pixel as a colour array, the buffer's from then on.
    void Take_Array();

    int _iTexWidth = 0;
    int _iTexHeight = 0;
    zrPixelsPtr _bgTex;
    plat::TexturePtr _Texture;
    // Made over a texture of the buffer's size: the texture's bytes always hold the
    // picture as SetPixels would write its colours, so Apply converts nothing. A
    // pixel whose colour is its bytes' (untouched, covered opaquely, filled with a
    // colour made from bytes) stays bytes only; one a layer blended partly, or a
    // colour no bytes give painted, is marked and keeps its exact colour in _Rows for
    // the layers after it (its bytes are that colour rounded). _Rows is uninitialised
    // but where marked.
    struct Free {
        void operator()(plat::Color* p) const { ::operator delete[](p); }
    };
    std::unique_ptr<plat::Color[], Free> _Rows;
    std::vector<uint8_t> _Marks;
    mutable zrPixels _View;
};
