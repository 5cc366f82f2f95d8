/*
 * Builds jockey silks by stacking layers on a copy of a base picture and puts the result on a mesh
 * material. zrTextureJockey keeps the loaded bases and shadings; Compose fetches that set through
 * the texture manager, paints cap, shirt, sleeves and whip into a zrTextureMem and hands out its
 * texture. The bases have to be loaded first, otherwise Compose gives none.
 */
#include "ui/zrTextureJockey.h"

#include <chrono>

#include "core/zrObjectManager.h"
#include "platform/media/Renderer.h"
#include "ui/zrTextureEnv.h"
#include "ui/zrTextureManager.h"
#include "ui/zrTextureMem.h"

namespace {
std::string pad(int v, int digits) {
    return zrTextureEnv::Pad(v, digits);
}
constexpr auto RGBA = plat::TextureFormat::RGBA32;
}  // namespace

bool zrTextureJockey::Create() {
    const auto t0 = std::chrono::steady_clock::now();
    auto failed = [](const char* file) {
        zrObjectManager::Error_Log(std::string("Load file ") + file + " error");
        return false;
    };
    struct Base {
        plat::TexturePtr* field;
        const char* file;
    };
    for (const Base& b :
         {Base{&_Male, "Texture/Jockey/jockey_m.png"}, Base{&_Female, "Texture/Jockey/jockey_f.png"}}) {
        *b.field = zrTextureEnv::Load_Texture2D(b.file, 512, 512, RGBA);
        // Fields filled before the missing file stay filled. Compose skips shadings that are
        // absent, so with both bases loaded it can still paint.
        if (!*b.field) return failed(b.file);
    }
    struct Layer {
        plat::TexturePtr* field;
        const char* file;
        int w, h;
    };
    const Layer layers[] = {
        {&_shCap, "Texture/Jockey/Cap/cap_pshadow.png", 129, 108},
        {&_shMShirt, "Texture/Jockey/Shirt/shirt_pshadow_m.png", 354, 198},
        {&_shFShirt, "Texture/Jockey/Shirt/shirt_pshadow_f.png", 354, 198},
        {&_shSleeve, "Texture/Jockey/Sleeve/sleeve_pshadow.png", 159, 167},
    };
    for (const Layer& l : layers) {
        *l.field = zrTextureEnv::Load_Texture2D(l.file, l.w, l.h, RGBA);
        if (!*l.field) return failed(l.file);
    }
    if (zrTextureEnv::DebugLog()) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                .count();
        zrObjectManager::Log("TextureJockey create end tick = " + std::to_string(ms));
    }
    return true;
}

plat::TexturePtr zrJockeyModel::Compose(bool bResize, const zrTextureData* TexData, int iWhip, int iCloth) {
    zrTextureManager* tm = zrTextureManager::Get();
    if (!TexData || !tm) return nullptr;
    const zrTextureJockey* set = tm->Get_TexJockey();
    const bool female = TexData->iSex != 0;

    zrTextureMem mem;
    // A null set or base arrives as a null texture, which Create_Texture refuses. The base is
    // copied because painting writes into its bytes.
    if (!mem.Create_Texture(set ? set->Copy_Base(female) : plat::TexturePtr(), 512, 512)) {
        return nullptr;
    }
    // A pattern: white pixels take the pattern colour, then an alpha copy.
    auto pattern = [&](const std::string& file, int color, int x, int y, int w, int h) {
        // When the file is missing, px is null: the tinting does nothing, the blend is refused
        // with a log line, and the plain fill stays visible.
        auto px = zrTextureEnv::Load_Texture2D(file, w, h, RGBA);
        zrTextureMem::Set_TexColor(tm->Get_Color(color), px.get(), w, h);
        mem.BltA_Tex(px.get(), x, y, w, h);
    };

    // y is turned round by the buffer: 404 + 108 = 512 puts the cap in stored rows 0 to 107. The
    // fill has to come before pattern and shading, as it would overwrite both.
    mem.Fill(tm->Get_Color(TexData->iBgCap), 157, 404, 129, 108);
    pattern("Texture/Jockey/Cap/cap_p" + pad(TexData->iPaCap, 2) + ".png", TexData->iCoCap, 157, 404, 129,
            108);
    if (set && set->Get_ShCap()) mem.BltA_Tex(set->Get_ShCap(), 157, 404, 129, 108);

    if (iCloth != 0) {
        // The item picture replaces shirt and sleeves together: its 321 rows from y 0 reach
        // exactly to the sleeves' end at 154 + 167.
        auto px = zrTextureEnv::Load_Texture2D("Texture/Jockey/Shirt/shirt_" + pad(iCloth, 4) + ".png", 512,
                                               321, RGBA);
        mem.BltA_Tex(px.get(), 0, 0, 512, 321);
    } else {
        mem.Fill(tm->Get_Color(TexData->iBgShirt), 157, 0, 354, 198);
        pattern("Texture/Jockey/Shirt/shirt_p" + pad(TexData->iPaShirt, 2) + ".png", TexData->iCoShirt, 157,
                0, 354, 198);
    }
    if (set) {
        const plat::Texture* sh = female ? set->Get_ShFShirt() : set->Get_ShMShirt();
        if (sh) mem.BltA_Tex(sh, 157, 0, 354, 198);
    }

    if (iCloth == 0) {
        mem.Fill(tm->Get_Color(TexData->iBgSleeve), 0, 154, 159, 167);
        pattern("Texture/Jockey/Sleeve/sleeve_p" + pad(TexData->iPaSleeve, 2) + ".png", TexData->iCoSleeve, 0,
                154, 159, 167);
    }
    if (set && set->Get_ShSleeve()) mem.BltA_Tex(set->Get_ShSleeve(), 0, 154, 159, 167);

    if (iWhip > 0) {
        // A plain copy without blending. It starts at x 306, beyond the cap's end at 157 + 129 =
        // 286, so it covers none of the cap.
        auto px = zrTextureEnv::Load_Texture2D("Texture/Item/eq_" + pad(iWhip, 4) + ".png", 131, 30,
                                               plat::TextureFormat::RGB24);
        if (px) mem.Blt_Tex(px.get(), 306, 406, 131, 30);
    }

    // Scaling has to precede Apply, which drops the pixels that Scale reads.
    if (bResize && zrTextureEnv::Resize()) mem.Scale(256, 256);
    mem.Apply();
    return mem.Get_Texture();
}

bool zrJockeyModel::Create(const std::string& stModelName) {
    _Model = zrTextureEnv::Find(stModelName);
    return static_cast<bool>(_Model);
}

bool zrJockeyModel::Create(plat::Node* Model) {
    _Model = Model;
    return static_cast<bool>(_Model);
}

bool zrJockeyModel::Create(plat::Node* Parent, const std::string& stModelName) {
    if (stModelName.empty() || !Parent) {
        zrObjectManager::Error_Log("Create error stModelName == null || Parent == null");
        return false;
    }
    _Model = nullptr;
    // The parent itself matches by name whatever its active state; only its descendants must be
    // active.
    if (Parent->name() == stModelName)
        _Model = Parent;
    else
        _Model = zrTextureEnv::FindEx(Parent, stModelName, false);
    if (!_Model) {
        zrObjectManager::Error_Log("Find " + stModelName + " == null");
        return false;
    }
    return true;
}

void zrJockeyModel::Set_Texture(bool bResize, const zrTextureData* TexData, int iWhip, int iCloth) {
    if (!TexData || !_Model) {
        zrObjectManager::Error_Log("TexData or _Model == null");
        return;
    }
    auto* r = _Model->getComponent<plat::Renderer>();
    plat::Material* m = r ? r->material() : nullptr;
    if (!m) return;
    m->setMainTexture(Compose(bResize, TexData, iWhip, iCloth));  // none when the base is missing
}
