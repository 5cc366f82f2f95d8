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
    // Colours x..x+w of array row r, ready to paint; with bOverwrite the caller
    // writes every one of them, so only what lies outside them is converted.
    plat::Color* Row(int r, int x, int w, bool bOverwrite = false);
    // The same for a paint that converts its own pixels: only what lies between the
    // span and x..x+w is converted; [a, b) is the part of x..x+w that already holds
    // colours, the rest is the caller's to convert.
    plat::Color* Row_Fresh(int r, int x, int w, int& a, int& b);
    // Notes a painted rectangle (array rows r0..); the one before it, when another,
    // goes into the texture at once. bPut: its rows went into the texture as they
    // were painted (Put_Row), while in the cache; else it waits for the next paint.
    void Painted(int x, int r0, int w, int h, bool bPut = false);
    // Colours x..x+w of array row r into the texture.
    void Put_Row(int r, int x, int w);
    void Flush();
    // Over a texture: every pixel as a colour array, the buffer's from then on.
    void Take_Array();

    int _iTexWidth = 0;
    int _iTexHeight = 0;
    zrPixelsPtr _bgTex;
    plat::TexturePtr _Texture;
    // Made over a texture of the buffer's size: the texture holds the pixels, and
    // colours exist only where layers paint. _Rows has a colour slot for every pixel
    // but each array row converts only its span [lo, hi), widened to cover every
    // rectangle painted on the row (a pixel outside every painted rectangle is the
    // texture's byte as a colour, so converting it later gives the same). A copied
    // or blended row goes back into the texture as soon as it is painted, while in
    // the cache (a later layer over it writes it again from its colours); a filled
    // rectangle waits for the next paint (the pattern over it, mostly, writes it
    // anyway), and Apply converts one still waiting.
    struct Span {
        int lo = 0, hi = 0;
    };
    struct Free {
        void operator()(plat::Color* p) const { ::operator delete[](p); }
    };
    std::unique_ptr<plat::Color[], Free> _Rows;
    std::vector<Span> _Spans;
    mutable zrPixels _View;
    struct Rect {
        int x = 0, r0 = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
    };
    Rect _Pending;
    // A fill over a texture not written yet: the layer painted next over exactly its
    // rectangle blends with its colour; anything else writes it first.
    struct Fill_Wait {
        Rect rect;
        plat::Color col;
        bool on = false;
    };
    mutable Fill_Wait _Fill;
    void Write_Fill() const;
};
