/*
 * Binds a horse's mesh and nose ring and paints the coat they wear. One of the Create calls comes
 * first; the equipment is given there or through Set_EQ. Set_Texture then asks Mix_Texture for the
 * coat, which comes from the cache or is painted in order from skin, head, hair, leg, tail and
 * equipment, and _Put hangs it on the materials. Icons take the same path with fewer layers and
 * without the cache. Positions are in pixels of the 512 x 512 picture, so any scaling has to wait
 * until the last layer is on.
 */
#include "ui/zrHorseModel.h"

#include "core/zrCacheManager.h"
#include "core/zrObjectManager.h"
#include "platform/media/Renderer.h"
#include "ui/zrTextureEnv.h"
#include "ui/zrTextureManager.h"
#include "ui/zrTextureMem.h"

namespace {
// RGBA layers are blended with BltA_Tex and let the picture below show through; the RGB ones
// (skin, tail, nose) are the base or go on with Blt_Tex.
constexpr auto RGBA = plat::TextureFormat::RGBA32;
constexpr auto RGB = plat::TextureFormat::RGB24;

std::string item(int n) {
    return "Texture/Item/eq_" + zrTextureEnv::Pad(n, 4) + ".png";
}

// Texture/Horse/<dir>/<name>_<nnnn>.png
std::string body(const char* dir, const char* name, int n) {
    return std::string("Texture/Horse/") + dir + "/" + name + "_" + zrTextureEnv::Pad(n, 4) + ".png";
}

// A layer as a texture: its bytes are painted as they are, never held as colours.
plat::TexturePtr layer(const std::string& file, int w, int h, plat::TextureFormat format) {
    return zrTextureEnv::Load_Texture2D(file, w, h, format);
}

// An alpha layer; a missing file is left out (the loader names it).
void alphaLayer(zrTextureMem& mem, const std::string& file, int x, int y, int w, int h) {
    if (auto px = layer(file, w, h, RGBA)) mem.BltA_Tex(px.get(), x, y, w, h);
}
}  // namespace

bool zrHorseModel::Create(const std::string& stTexName, const std::string& stParent) {
    if (stTexName.empty()) return false;
    plat::Node* parent = nullptr;
    if (!stParent.empty()) {
        parent = zrTextureEnv::Find(stParent);
        _Texture = zrTextureEnv::FindEx(parent, stTexName);
    } else {
        // Without a parent name no nose ring is looked for, and _Nose stays as it was.
        _Texture = zrTextureEnv::Find(stTexName);
    }
    if (!_Texture) {
        zrObjectManager::Error_Log("Find " + stTexName + " == null");
        return false;
    }
    if (parent) {
        _Nose = zrTextureEnv::FindEx(parent, "nosering");
        // The nose ring is optional: a miss is logged, but the horse still counts as created.
        if (!_Nose) zrObjectManager::Error_Log("Find nose error");
    }
    return true;
}

bool zrHorseModel::Create(plat::Node* Parent, const std::string& stModelName, const zrHorseEQ& EQ,
                          const std::string& stNose) {
    if (stModelName.empty() || !Parent) {
        zrObjectManager::Error_Log("Create error stModelName == null || Parent == null");
        return false;
    }
    // Parent may itself be the mesh, so its own name is tried before the search below it.
    _Texture = Parent->name() == stModelName ? Parent : zrTextureEnv::FindEx(Parent, stModelName);
    if (!_Texture) {
        zrObjectManager::Error_Log("Find " + stModelName + " == null");
        return false;
    }
    _Nose = zrTextureEnv::FindEx(Parent, stNose);
    if (!_Nose) zrObjectManager::Error_Log("Create find nose error");
    // Copied only once the mesh is found, so a failed Create leaves the former equipment in place.
    _EQ = EQ;
    return true;
}

bool zrHorseModel::Create_Icon(plat::Node* Model, const std::string& stParent) {
    if (!Model) return false;
    _Texture = Model;
    // A missing nose ring is not logged here, and the equipment is left for Set_EQ.
    _Nose = zrTextureEnv::FindEx(zrTextureEnv::Find(stParent), "nosering");
    return true;
}

namespace {
plat::Material* materialOf(plat::Node* n) {
    auto* r = n ? n->getComponent<plat::Renderer>() : nullptr;
    return r ? r->material() : nullptr;
}
}  // namespace

void zrHorseModel::_Show_Nose(bool bShow) {
    if (plat::Node* n = _Nose.get()) n->setActive(bShow);
}

void zrHorseModel::_Put(const plat::TexturePtr& tex) {
    if (plat::Material* m = materialOf(_Texture.get()))
        m->setMainTexture(tex);  // a mesh may have no renderer
    // The nose ring gets the whole coat, not a picture of its own: _Set_EQTex has painted the nose
    // item into the coat at 0, 312.
    if (_Nose && _EQ.iNose > 0)
        if (plat::Material* m = materialOf(_Nose.get())) m->setMainTexture(tex);
}

void zrHorseModel::Set_Texture(bool bResize, bool bBelt, int iNumber, zrHorseData* HData,
                               const std::string& stFunc) {
    if (!HData || !_Texture) {
        zrObjectManager::Error_Log("HData or Texture == null");
        return;
    }
    if (HData->iSkin == 0) zrObjectManager::Error_Log("Set_Texture skin error func=" + stFunc);
    // Tested before mixing, so no coat is painted that has nowhere to go.
    if (!materialOf(_Texture.get())) return;
    plat::TexturePtr tex = Mix_Texture(bResize, bBelt, iNumber, HData, stFunc);
    if (!tex) return;
    _Put(tex);
}

void zrHorseModel::Set_IconTexture(bool bBelt, zrHorseData* HData) {
    if (!HData || !_Texture) {
        zrObjectManager::Error_Log("HData or Texture == null");
        return;
    }
    if (!materialOf(_Texture.get())) return;
    plat::TexturePtr tex = Mix_IconTexture(bBelt, HData);
    if (!tex) return;
    _Put(tex);
}

bool zrHorseModel::_Paint_Body(zrTextureMem& mem, zrHorseData* HData, const std::string& errSkin,
                               const std::string& errCreate) {
    if (HData->iSkin == 0) {
        // HData belongs to the caller, so the change outlasts this call. It also comes before
        // Add_Texture, which therefore receives skin 1001 and not 0.
        HData->iSkin = 1001;
        zrObjectManager::Error_Log(errSkin);
    }
    const std::string skin = body("Skin", "skin", HData->iSkin);
    if (!mem.Create_Texture(skin, 512, 512, RGB)) {
        zrObjectManager::Error_Log(errCreate + " " + skin + " error");
        return false;
    }
    // Head 0 means no head layer. Head and hair share columns 0 to 31 and rows 48 to 127, so the
    // hair has to be painted second to lie on top.
    if (HData->iHead > 0)
        mem.BltA_Tex(layer(body("Head", "head", HData->iHead), 32, 128, RGBA).get(), 0, 48, 32, 128);
    mem.BltA_Tex(layer(body("Hair", "hair", HData->iHair), 256, 128, RGBA).get(), 0, 0, 256, 128);
    return true;
}

plat::TexturePtr zrHorseModel::Mix_Texture(bool bResize, bool bBelt, int iNumber, zrHorseData* HData,
                                           const std::string& stFunc) {
    if (!HData) return nullptr;
    // Halving needs both the caller's wish and the Resize setting. The result is passed to the
    // cache with the look, since the same horse may be wanted in either size.
    const bool bScale = bResize && zrTextureEnv::Resize();
    zrCacheManager* cache = zrCacheManager::Get();
    if (cache) {
        if (zrCache* hit = cache->Get_Cache(HData, &_EQ, bBelt, iNumber, bScale)) {
            // A hit skips _Set_EQTex, which otherwise shows or hides the ring, so it has to be
            // done here; a reused model could else keep the ring of its former equipment.
            if (_Nose) _Show_Nose(_EQ.iNose > 0);
            return hit->Texture;
        }
    }
    zrTextureMem mem;
    if (!_Paint_Body(mem, HData, "Mix_Texture user_id=" + zrTextureEnv::UID() + " " + stFunc + " skin eror",
                     "Mix_Texture Create texture"))
        return nullptr;
    // The leg layer ends exactly at the right edge: 190 + 322 = 512. Leg 0 leaves it out, while
    // the tail is painted for any value.
    if (HData->iLeg > 0)
        mem.BltA_Tex(layer(body("Leg", "leg", HData->iLeg), 322, 128, RGBA).get(), 190, 256, 322, 128);
    mem.Blt_Tex(layer(body("Tail", "tail", HData->iTail), 128, 128, RGB).get(), 0, 184, 128, 128);
    _Set_EQTex(false, bBelt, iNumber, &mem);
    if (bScale) mem.Scale(256, 256);
    mem.Apply();
    plat::TexturePtr tex = mem.Get_Texture();
    if (cache) cache->Add_Texture(HData, &_EQ, tex, bBelt, iNumber, bScale);
    return tex;
}

plat::TexturePtr zrHorseModel::Mix_IconTexture(bool bBelt, zrHorseData* HData) {
    if (!HData) return nullptr;
    zrTextureMem mem;
    if (!_Paint_Body(mem, HData, "Set_IconTexture user_id=" + zrTextureEnv::UID() + " skin eror",
                     "Set_IconTexture Create texture"))
        return nullptr;
    _Set_EQTex(true, bBelt, 0, &mem);
    // There is no bResize here: icons follow the Resize setting alone.
    if (zrTextureEnv::Resize()) mem.Scale(256, 256);
    mem.Apply();
    return mem.Get_Texture();
}

void zrHorseModel::_Set_EQTex(bool bIcon, bool bBelt, int iNumber, zrTextureMem* mem) {
    if (!mem) return;
    if (bBelt) alphaLayer(*mem, "Texture/Item/belt.png", 0, 0, 95, 155);
    // Painted after the belt because both start at 0, 0: the mask lies over the belt's first 103
    // of 155 rows.
    if (_EQ.iMask > 0) alphaLayer(*mem, item(_EQ.iMask), 0, 0, 95, 103);
    if (_Nose) {
        // The 64 rows from 312 begin where the tail (184 + 128 = 312) ends, so neither covers the
        // other.
        if (_EQ.iNose > 0)
            if (auto px = layer(item(_EQ.iNose), 128, 64, RGB)) mem->Blt_Tex(px.get(), 0, 312, 128, 64);
        _Show_Nose(_EQ.iNose > 0);
    }
    if (bIcon) return;
    if (_EQ.iSock > 0) alphaLayer(*mem, item(_EQ.iSock), 190, 306, 322, 68);
    // The sock fills rows 306 to 373 and the hoof starts at 360, so on the 14 shared rows the
    // hoof, painted later, lies on top.
    if (_EQ.iHoof > 0) alphaLayer(*mem, item(_EQ.iHoof), 190, 360, 322, 32);
    if (_EQ.iSeat > 0) alphaLayer(*mem, item(_EQ.iSeat), 256, 0, 128, 196);
    // Number 0 or less means no number. The file name takes the plain number, as in num_7.png,
    // without the padding that item files get.
    if (iNumber > 0) alphaLayer(*mem, "Texture/Item/num_" + std::to_string(iNumber) + ".png", 0, 416, 53, 45);
}
