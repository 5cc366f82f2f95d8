// One shown horse: binds its mesh (and nose-ring object) and paints its 512 x 512
// coat from the picture layers, keeping coats in the texture cache.
#pragma once

#include <string>

#include "core/zrHorseData.h"
#include "platform/engine/Node.h"
#include "platform/media/Texture.h"

class zrTextureMem;

class zrHorseModel {
public:
    zrHorseModel() = default;

    void Set_EQ(const zrHorseEQ& EQ) { _EQ = EQ; }
    const zrHorseEQ& Get_EQ() const { return _EQ; }

    // Mesh named stTexName: under the object named stParent when given (its
    // "nosering" descendant becomes the nose ring), else anywhere.
    bool Create(const std::string& stTexName, const std::string& stParent = {});
    // Mesh among Parent and its descendants (inactive included), nose ring stNose.
    bool Create(plat::Node* Parent, const std::string& stModelName, const zrHorseEQ& EQ,
                const std::string& stNose);
    // Icon mesh given; the nose ring is "nosering" under the object named stParent.
    bool Create_Icon(plat::Node* Model, const std::string& stParent);

    // Puts the coat on the mesh material (and the nose ring's when a nose is worn).
    void Set_Texture(bool bResize, bool bBelt, int iNumber, zrHorseData* HData, const std::string& stFunc);
    // The coat for this look and equipment: from the cache, or painted and cached.
    // A skin of 0 is written back as 1001. None when the skin layer is missing.
    plat::TexturePtr Mix_Texture(bool bResize, bool bBelt, int iNumber, zrHorseData* HData,
                                 const std::string& stFunc);
    // Icon coat (skin, head, hair, belt, mask, nose) on the mesh; never cached.
    void Set_IconTexture(bool bBelt, zrHorseData* HData);
    plat::TexturePtr Mix_IconTexture(bool bBelt, zrHorseData* HData);

    // Paints belt, mask and nose, then (not for icons) sock, hoof, seat and number.
    void _Set_EQTex(bool bIcon, bool bBelt, int iNumber, zrTextureMem* TexMem);

    plat::Node* Get_Mesh() const { return _Texture.get(); }
    plat::Node* Get_Nose() const { return _Nose.get(); }

private:
    // Creates the picture from the skin layer and paints the head and hair
    // over it; false (errCreate logged) when the skin cannot be read.
    bool _Paint_Body(zrTextureMem& mem, zrHorseData* HData, const std::string& errSkin,
                     const std::string& errCreate);
    void _Show_Nose(bool bShow);
    // Sets tex on the mesh material and, with a nose worn, on the nose ring's.
    void _Put(const plat::TexturePtr& tex);

    plat::Handle<plat::Node> _Texture;
    plat::Handle<plat::Node> _Nose;
    zrHorseEQ _EQ;
};
