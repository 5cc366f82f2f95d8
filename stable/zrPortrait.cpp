/*
 * Puts a portrait on a texture, either by queuing its id with the FB manager or, for an empty id,
 * "0" or a disabled setting, through the friend page's own icons.
 */
#include "stable/zrPortrait.h"

#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrStableFriend.h"
#include "startup/zrFBManager.h"

void zrPortrait::Paint(plat::UiTexture* Tex, const std::string& stFB, int32_t iPaShirt, int32_t iDefIcon) {
    auto* om = zrReach::OM();
    if (!Tex || !om) return;
    const zrSetting* st = om->Get_Setting();
    if (!stFB.empty() && stFB != "0" && st && st->bFBIcon) {
        // Cleared first, so a reused texture does not keep the previous portrait.
        Tex->setMainTexture(nullptr);
        if (auto* fbm = om->Get_FBManager()) fbm->Add_IconList(stFB, Tex);
        return;
    }
    if (auto* fm = zrReach::Face<zrStableFriend>()) fm->Set_FriendIcon(iPaShirt, Tex, iDefIcon);
}
