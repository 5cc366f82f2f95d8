#include "social/zrFace.h"

#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFriendManager.h"
#include "startup/zrFBManager.h"

void zrFace::Paint(plat::UiTexture* Tex, const std::string& stFB, int32_t iPaShirt, int32_t iDefIcon) {
    auto* om = zrObjectManager::Get_Current();
    if (!Tex || !om) return;
    const zrSetting* st = om->Get_Setting();
    if (!stFB.empty() && stFB != "0" && st && st->bFBIcon) {
        Tex->setMainTexture(nullptr);
        if (auto* fbm = om->Get_FBManager()) fbm->Add_IconList(stFB, Tex);
        return;
    }
    if (auto* fm = om->Get_FriendManager()) fm->Set_FriendIcon(iPaShirt, Tex, iDefIcon);
}
