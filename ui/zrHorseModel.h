// One shown horse: binds its mesh (and nose-ring object) and paints its 512 x 512
// coat from the picture layers, keeping coats in the texture cache.
#pragma once

#include <string>

#include "platform/media/Texture.h"
#include "stable/zrHorseData.h"

class zrTextureMem;

class zrHorseModel {
public:
    zrHorseModel() = default;

    void Set_EQ(const zrHorseEQ& EQ) { _EQ = EQ; }
    const zrHorseEQ& Get_EQ() const { return _EQ; }

    // The coat for this look and equipment: from the cache, or painted and cached.
    // A skin of 0 is written back as 1001. None when the skin layer is missing.
    plat::TexturePtr Mix_Texture(bool bResize, bool bBelt, int iNumber, zrHorseData* HData,
                                 const std::string& stFunc);
    // The icon coat (skin, head, hair, belt, mask, nose), never cached.
    plat::TexturePtr Mix_IconTexture(bool bBelt, zrHorseData* HData);

    // Paints belt, mask and nose, then (not for icons) sock, hoof, seat and number.
    void _Set_EQTex(bool bIcon, bool bBelt, int iNumber, zrTextureMem* TexMem);

    // Whether a nose-ring object is bound and currently shown.
    bool Has_Nose() const { return _bHasNose; }
    bool Nose_Shown() const { return _bNoseShown; }
    void Set_HasNose(bool b) { _bHasNose = b; }

private:
    bool _Paint_Skin(zrTextureMem& mem, zrHorseData* HData, const std::string& errSkin,
                     const std::string& errCreate);
    void _Show_Nose(bool bShow) { _bNoseShown = bShow; }

    zrHorseEQ _EQ;
    bool _bHasNose = false;
    bool _bNoseShown = false;
};
