// Jockey silks: the base and shading pixel sets every composition reuses, and the
// model that paints one jockey mesh from a silks record.
#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/media/Texture.h"
#include "ui/zrTextureData.h"
#include "ui/zrTextureScale.h"

class zrTextureJockey {
public:
    // Loads the two bases and four shadings in order; stops at the first missing file.
    bool Create();

    // New copies of a base (a composition paints on them); none when never loaded.
    zrPixelsPtr Get_Male() const { return _Male ? std::make_shared<zrPixels>(_Male->GetPixels()) : nullptr; }
    zrPixelsPtr Get_Female() const {
        return _Female ? std::make_shared<zrPixels>(_Female->GetPixels()) : nullptr;
    }
    // A new copy of a base as a texture, the form a composition buffer starts from.
    plat::TexturePtr Copy_Base(bool bFemale) const {
        const plat::TexturePtr& t = bFemale ? _Female : _Male;
        return t ? std::make_shared<plat::Texture>(*t) : nullptr;
    }
    // The shared shadings themselves, read only (alpha copies take them as their bytes).
    const plat::Texture* Get_ShCap() const { return _shCap.get(); }
    const plat::Texture* Get_ShMShirt() const { return _shMShirt.get(); }
    const plat::Texture* Get_ShFShirt() const { return _shFShirt.get(); }
    const plat::Texture* Get_ShSleeve() const { return _shSleeve.get(); }

private:
    // Bases and shadings stay as loaded (8-bit): a quarter of the colours' bytes to read.
    plat::TexturePtr _Male, _Female;
    plat::TexturePtr _shCap, _shMShirt, _shFShirt, _shSleeve;
};

// Binds one jockey mesh and paints its silks.
class zrJockeyModel {
public:
    plat::Node* Get_Model() const { return _Model.get(); }
    // The loaded object of that name, active or not; no error line.
    bool Create(const std::string& stModelName);
    bool Create(plat::Node* Model);
    // First among Parent and its active descendants with that name.
    bool Create(plat::Node* Parent, const std::string& stModelName);
    // Paints the silks (whip and shirt item numbers; 0 for none) on the mesh material.
    void Set_Texture(bool bResize, const zrTextureData* TexData, int iWhip, int iCloth);

    // Composes the 512 x 512 silks (256 x 256 when bResize and the low-memory flag).
    // None when the base set is missing. Never cached.
    static plat::TexturePtr Compose(bool bResize, const zrTextureData* TexData, int iWhip, int iCloth);

private:
    plat::Handle<plat::Node> _Model;
};
