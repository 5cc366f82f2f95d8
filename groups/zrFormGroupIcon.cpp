/*
 * Lets the player pick a logo and passes it on in one of two ways. A click on a logo only stores
 * it; the select button then broadcasts it in mode 0, or in any other mode opens the confirm box
 * and sends a paid change. The mode comes by broadcast and must arrive before the selection, and a
 * reload sets it back to 0.
 */
#include "groups/zrFormGroupIcon.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "groups/zrGroupSteps.h"

using namespace zrGroupSteps;

namespace {
constexpr int32_t kConfirmIcon = 10;
}  // namespace

void zrFormGroupIcon::ReLoad() {
    zrIFormBase::ReLoad();
    _iIcon = 1;
    _iMode = 0;
}

void zrFormGroupIcon::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == Common::ZRA_RF_GROUP_ICON_MODE) _iMode = dwDa1;
}

bool zrFormGroupIcon::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormGroupIcon::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    // With MAX_LOGO logos in a row from 11811, button 11815 stores logo 5.
    if (iFID >= FIRST_BUTTON && iFID < FIRST_BUTTON + zrGroupManager::MAX_LOGO) {
        _iIcon = iFID - (FIRST_BUTTON - 1);
        return true;
    }
    switch (iFID) {
        case 11801:
            _On_Select();
            return true;
        case 11802:
        case 11803:
            Play(false, false, true);
            return true;
        default:
            return false;
    }
}

void zrFormGroupIcon::_On_Select() {
    Play(false, false, true);
    if (_iMode == 0) {
        Broadcast(Common::ZRA_RF_GROUP_ICON, _iIcon);
        return;
    }
    auto* gm = zrReach::Group();
    // Picking the logo the group already has ends here, so nobody pays for no change. Without
    // group info the comparison is skipped and the box opens.
    if (const plat::Json* info = gm ? gm->Get_GroupInfo() : nullptr;
        info && zrPayload::Int<int32_t>(*info, "icon") == _iIcon)
        return;
    const zrSetting& st = Setting();
    Confirm(this, kConfirmIcon, st.iGrIcCash, st.iGrIcPoint, [this] { _CB_Icon(); });
}

void zrFormGroupIcon::_CB_Icon() {
    const zrSetting& st = Setting();
    if (!Check_Cost(st.iGrIcCash, st.iGrIcPoint)) return;
    Request(Common::ZRC_GROUP_ICON, _iIcon, 0);
}
