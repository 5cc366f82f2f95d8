// Steps the group forms share: reaching the managers, the wait box and a
// request, the balance check before a paid action and the shared confirm box.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "groups/zrGroupManager.h"
#include "social/zrSocialSteps.h"
#include "stable/zrCharManager.h"
#include "standings/zrBattleManager.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace zrGroupSteps {

inline constexpr int32_t kMsgCash = 166;
inline constexpr int32_t kMsgPoint = 139;

// The server settings; the built-in defaults while none runs.
inline const zrSetting& Setting() {
    static const zrSetting kDefault;
    const zrSetting* s = zrReach::Setting();
    return s ? *s : kDefault;
}
using zrFormSteps::Broadcast;
inline zrIFormBase* Form(int32_t iFormID) {
    return zrReach::GUI() ? zrReach::GUI()->Get_Form(iFormID) : nullptr;
}
inline bool Shown(int32_t iFormID) {
    auto* f = Form(iFormID);
    return f && f->Get_Active();
}
using zrFormSteps::Close_Wait;
// Wait box 103, then the request (with a text payload when given).
inline void Request(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* text = nullptr) {
    zrFormSteps::Show_Wait();
    auto* sm = zrReach::Socket();
    if (!sm) return;
    if (text)
        sm->Send(usType, dwDa1, usData, *text);
    else
        sm->Send(usType, dwDa1, usData);
}
// False, with message 166 or 139 in the advisor box, when the player cannot pay.
inline bool Check_Cost(int64_t iCash, int64_t iPoint) {
    auto* cm = zrReach::Char();
    if ((cm ? cm->Get_Cash() : 0) < iCash) {
        zrFormSteps::Show_MessageEx(0, kMsgCash);
        return false;
    }
    if ((cm ? int64_t(cm->Get_Point()) : 0) < iPoint) {
        zrFormSteps::Show_MessageEx(0, kMsgPoint);
        return false;
    }
    return true;
}
// The battle manager's group battle record, or null.
inline const nlohmann::json* GBattle() {
    auto* bm = zrReach::Battle();
    return bm ? bm->Get_GBattle() : nullptr;
}
// Fills the shared confirm box with a kind, the costs and the confirm step and opens it.
inline void Confirm(zrIFormBase* from, int32_t iType, int32_t iCash, int32_t iPoint, zrDelegate cb) {
    auto* cf = zrReach::Form<zrFormConfirm>();
    if (!cf) return;
    cf->Display(iType, iCash, iPoint, std::move(cb), nullptr);
    from->Play(true, cf, false);
}
// Closes from, opens the page iFormID and makes it the page to go back to.
inline void Open_Page(zrIFormBase* from, int32_t iFormID) {
    from->Play(false, false, true);
    from->Play(true, iFormID, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(iFormID);
}
// A group page's back button: the click and back sounds, then the group menu as the page.
inline bool Back_To_GroupMenu(zrIFormBase* from, bool& bSound) {
    bSound = true;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Open_Page(from, Common::ZR_FORM_GROUP_MENU);
    return true;
}

}  // namespace zrGroupSteps
