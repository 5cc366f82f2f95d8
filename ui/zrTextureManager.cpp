/*
 * Serves the palette, the jockey pixel set and the horse icon files to the texture code.
 * Load_IconFile reads a stored icon, and Save_IconFile draws and stores one, for which it needs
 * the camera and target object that ReLoad bound. Both take name and size from the same helpers,
 * so a saved icon is found again.
 */
#include "ui/zrTextureManager.h"

#include "core/zrObjectManager.h"
#include "ui/zrHorseModel.h"
#include "ui/zrTextureEnv.h"
#include "ui/zrTextureJockey.h"
#include "ui/zrTextureMem.h"

zrTextureManager* zrTextureManager::_Instance = nullptr;

zrTextureManager::zrTextureManager() {
    _Create_Color();
    _Instance = this;
}

zrTextureManager::~zrTextureManager() {
    // Destroying an older instance must leave the pointer to a newer one in place.
    if (_Instance == this) _Instance = nullptr;
}

zrTextureManager* zrTextureManager::Get() {
    // The current object manager's own instance goes first; the static pointer serves when no
    // object manager runs or it holds none.
    if (zrObjectManager* om = zrObjectManager::Get_Current())
        if (zrTextureManager* tm = om->Get_TextureManager()) return tm;
    return _Instance;
}

void zrTextureManager::_Create_Color() {
    static constexpr uint8_t kRGB[23][3] = {
        {254, 254, 254}, {253, 237, 186}, {252, 240, 0},   {252, 202, 11},  {220, 179, 37}, {246, 174, 196},
        {205, 26, 110},  {234, 41, 44},   {245, 132, 40},  {137, 36, 40},   {143, 75, 2},   {154, 195, 99},
        {24, 130, 64},   {16, 67, 50},    {0, 156, 219},   {0, 161, 176},   {5, 84, 150},   {0, 40, 90},
        {154, 140, 193}, {85, 41, 138},   {200, 201, 203}, {126, 127, 131}, {35, 31, 32}};
    for (int i = 0; i < 23; ++i) _ColorList[i] = plat::Color::FromBytes(kRGB[i][0], kRGB[i][1], kRGB[i][2]);
}

plat::Color zrTextureManager::Get_Color(int index) const {
    if (index < 0 || index > 22) return _ColorList[0];
    return _ColorList[index];
}

void zrTextureManager::ReLoad() {
    // In other modes the earlier bindings stay as they are.
    if (zrTextureEnv::Get_Mode() != 2) return;
    plat::Node* cam = zrTextureEnv::Find("CA_08003");
    _Camera = cam ? cam->getComponent<plat::Camera>() : nullptr;
    _HorseRT = zrTextureEnv::FindWithTag("Horse_RT");
}

void zrTextureManager::Create_Tex() {
    // Replaces the former set, so raw pointers taken from Get_TexJockey before this end here. The
    // new set object stays even when loading it fails.
    _TexJockey = std::make_unique<zrTextureJockey>();
    _TexJockey->Create();
}

zrPixelsPtr zrTextureManager::Load_PNG(const std::string& FileName, int iWidth, int iHeight,
                                       plat::TextureFormat format) {
    auto tex = zrTextureEnv::Load_Texture2D(FileName, iWidth, iHeight, format);
    if (!tex) return nullptr;
    return std::make_shared<zrPixels>(tex->GetPixels());
}

std::string zrTextureManager::Icon_FileName(int32_t id) {
    return "Texture/Icon/horse_" + std::to_string(id) + ".png";
}

plat::TexturePtr zrTextureManager::Load_IconFile(const zrHorseData* d) const {
    if (!d) {
        zrObjectManager::Error_Log("Load_HorseIcon d == null");
        return nullptr;
    }
    const std::string name = Icon_FileName(d->id);
    // Tested first so that an icon not stored yet gives none without the loader's error line.
    if (!zrTextureEnv::Check_File(name)) return nullptr;
    const int size = zrTextureEnv::HorseIconSize();
    zrTextureMem mem;
    if (!mem.Create_Texture(name, size, size, plat::TextureFormat::ARGB32)) return nullptr;
    return mem.Get_Texture();
}

zrHorseEQ zrTextureManager::Horse_EQ(const zrHorseData& d) {
    return zrTextureEnv::Get_HorseEQ(d);
}

plat::TexturePtr zrTextureManager::Save_IconFile(bool bBelt, zrHorseData* d) {
    const int size = zrTextureEnv::HorseIconSize();
    plat::Camera* cam = _Camera.get();
    plat::Node* rtNode = _HorseRT.get();
    // All needs are checked before the scene is touched, so this return has nothing to restore.
    if (!cam || !rtNode || !d || size < 1) return nullptr;
    plat::Node* parent = rtNode->parent();
    // Switched on for the shot and off at the end, whatever its state was before.
    if (parent) parent->setActive(true);
    const plat::RenderTexturePtr previous = plat::RenderTexture::active();

    auto rt = std::make_shared<plat::RenderTexture>(size, size, 16, plat::TextureFormat::ARGB32);
    cam->targetTexture = rt;

    zrHorseModel model;
    model.Create_Icon(rtNode, "horse_icon");
    model.Set_EQ(Horse_EQ(*d));
    model.Set_IconTexture(bBelt, d);

    cam->Render();
    // ReadPixels names no source: it reads the active render texture, so rt must be made active
    // first.
    plat::RenderTexture::setActive(rt);
    auto tex = std::make_shared<plat::Texture>(size, size, plat::TextureFormat::ARGB32, false);
    tex->ReadPixels(0, 0, size, size, 0, 0);
    // A failed write is only logged; the caller still gets the picture.
    if (!zrTextureEnv::Write_File(tex->EncodeToPNG(), Icon_FileName(d->id)))
        zrObjectManager::Error_Log("Save_IconFile write " + Icon_FileName(d->id) + " error");

    plat::RenderTexture::setActive(previous);
    // Lets go of rt, which the camera would otherwise keep alive and go on drawing into.
    cam->targetTexture = nullptr;
    if (parent) parent->setActive(false);
    tex->Apply(false);
    return tex;
}
