/*
 * Shows the player's own group and starts its changes. On_Visible asks the server for the data
 * when what is held is missing or old, and a later broadcast makes _Refresh_Info copy it from the
 * group manager into the fields. Leader rights come from the player's iGPos, not from the group
 * info. Level-up and leaving both ask first and send from a callback, and only the answer to
 * leaving is handled here.
 */
#include "groups/zrFormGroupInfo.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "groups/zrGroupSteps.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharData.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

namespace {

constexpr int32_t kConfirmLevel = 10;
constexpr int32_t kNotLeader = 324, kTopLevel = 325, kNoRow = 323, kLowBonus = 326;
constexpr int32_t kLevelText = 358, kExitAsk = 348;
constexpr int32_t kHelpMode = 2;

zrCharData* Player() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_PData() : nullptr;
}

bool Leader() {
    const zrCharData* d = Player();
    return d && d->iGPos == 1;
}

}  // namespace

void zrFormGroupInfo::On_Visible() {
    zrIFormBase::On_Visible();
    auto* gm = zrReach::Group();
    const int64_t now = zrObjectManager::Get_Second();
    // Held info is used again for 20 seconds after the last request: asked at 100, a visit at 120
    // still uses it and one at 121 asks again. Without info each visit asks.
    if (gm && gm->Get_GroupInfo() && _iSecond + ASK_SECONDS >= now) {
        _Show_Leader();
        return;
    }
    // Old values are wiped before the request, so they do not stand there as current while the
    // answer is on its way.
    _Clear();
    _iSecond = now;
    zrFormSteps::Send(Common::ZRC_GROUP_INFO, 0, 0);
    _Show_Leader();
}

void zrFormGroupInfo::_Show_Leader() {
    Set_Active("widget", 11301, Leader());
}

void zrFormGroupInfo::_Clear() {
    // Field 11301 is left out of the loop because the group name is known from the player's data
    // and can be shown without waiting.
    for (int32_t id = 11302; id <= 11305; ++id) Set_Field(id, "");
    Set_Active("sprite", 11301, false);
    const zrCharData* d = Player();
    Set_Field(11301, d ? plat::escapeMarkup(d->stGroupName) : std::string());
}

void zrFormGroupInfo::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // Broadcasts can come while the form is not built, so they are dropped unless the mode is 2
    // and the panel exists.
    if (zrFormSteps::Mode() != 2 || !Get_FormPanel()) return;
    if (iTypeID == Common::ZRA_RF_GROUP_ICON && dwDa1 != 0) {
        zrGroupManager::Set_Logo(Find_Sprite(11301), dwDa1);
    } else if (iTypeID == Common::ZRA_RF_GROUP_INFO) {
        _Refresh_Info();
    }
}

void zrFormGroupInfo::_Refresh_Info() {
    auto* gm = zrReach::Group();
    const plat::Json* info = gm ? gm->Get_GroupInfo() : nullptr;
    // Without info the cleared fields stay as they are.
    if (!info) return;
    auto num = [&](const char* k) { return zrPayload::Int64(*info, k).value_or(0); };
    Set_Active("sprite", 11301, true);
    zrGroupManager::Set_Logo(Find_Sprite(11301), int32_t(num("icon")));
    Set_Field(11302, num("level"));
    Set_Field(11303,
              plat::escapeMarkup(zrStallText::Line_Breaks(zrPayload::Text(*info, "aim").value_or(""))));
    Set_Field(11304, num("lv_bo"));
    Set_Field(11305, num("sum_bo"));
}

bool zrFormGroupInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 11303:
            Play(false, Common::ZR_FORM_GROUP_MAIN, false, true);
            Play(true, Common::ZR_FORM_GROUP_ITEM, false, true);
            if (auto* gui = zrReach::GUI()) gui->Add_CloseList(Common::ZR_FORM_GROUP_ITEM);
            return true;
        case 11305:
            _On_Exit();
            return true;
        case 11306:
            Broadcast(Common::ZRA_RF_HELP_MODE, kHelpMode);
            Play(true, Common::ZR_FORM_HELP, false, true);
            return true;
        case 11307:
            if (!Leader()) {
                zrFormSteps::Show_MessageEx(0, kNotLeader);
                return true;
            }
            // Mode 1 must be set before the picker opens, or it would only broadcast the logo and
            // send no change to the server.
            Broadcast(Common::ZRA_RF_GROUP_ICON_MODE, 1);
            Play(true, Common::ZR_FORM_GROUP_ICON, false, true);
            return true;
        case 11308:
            if (!Leader()) {
                zrFormSteps::Show_MessageEx(0, kNotLeader);
                return true;
            }
            Play(true, Common::ZR_FORM_GROUP_AIM, false, true);
            return true;
        case 11309:
            _On_LevelUP();
            return true;
        default:
            return false;
    }
}

// Refusals are tried in a fixed order: not the leader, already at the top level, no row for the
// level, too little bonus. Only then does the confirm form open with the price.
void zrFormGroupInfo::_On_LevelUP() {
    auto* gm = zrReach::Group();
    const plat::Json* info = gm ? gm->Get_GroupInfo() : nullptr;
    if (!info) return;
    if (!Leader()) {
        zrFormSteps::Show_MessageEx(0, kNotLeader);
        return;
    }
    const int32_t level = zrPayload::Int<int32_t>(*info, "level").value_or(0);
    if (level >= gm->Get_MaxLevel()) {
        zrFormSteps::Show_MessageEx(0, kTopLevel);
        return;
    }
    // The row of the current level holds the needs and the price of the next step, so a group at
    // level 3 is measured against row 3.
    const zrGroupData* row = gm->Get_GroupData(level);
    if (!row) {
        zrObjectManager::Error_Log("On_LevelUP iLevel=" + std::to_string(level) + " error");
        zrFormSteps::Show_MessageEx(0, kNoRow);
        return;
    }
    // Having just enough passes: a bonus of 500 against a need of 500 goes on.
    if (zrPayload::Int64(*info, "lv_bo").value_or(0) < row->iBonus) {
        if (auto* m = zrReach::Message())
            m->Show_MessageEx(0, zrStallText::Fill(zrFormSteps::Message(kLowBonus), {row->iBonus}));
        return;
    }
    auto* cf = zrReach::Form<zrFormConfirm>();
    if (!cf) return;
    cf->Display(
        kConfirmLevel, row->iCash, row->iPoint, [this] { _CB_LevelUP(); }, nullptr,
        zrFormSteps::Message(kLevelText));
    Play(true, cf, false);
}

void zrFormGroupInfo::_CB_LevelUP() {
    // Neither level nor price is sent with the request.
    Request(Common::ZRC_GROUP_LEVEL_UP, 0, 0);
}

void zrFormGroupInfo::_On_Exit() {
    auto* m = zrReach::Message();
    if (!m) return;
    // The waiting time is given in whole hours and the division cuts off: 7200 seconds show 2,
    // 5400 show 1.
    const std::string text = zrStallText::Fill(zrFormSteps::Message(kExitAsk), {Setting().iGrExitSec / 3600});
    m->Show_Message(1, text, [this] { _CB_ExitGroup(); });
}

void zrFormGroupInfo::_CB_ExitGroup() {
    Request(Common::ZRC_GROUP_EXIT, 0, 0);
}

bool zrFormGroupInfo::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != Common::ZRS_GROUP_EXIT) return false;
    _Recv_Exit(dwDa1);
    return true;
}

void zrFormGroupInfo::_Recv_Exit(int32_t iCode) {
    Close_Wait();
    if (iCode != 0) {
        zrFormSteps::Show_MessageEx(0, iCode);
        return;
    }
    // The player must lose position and group name before the menu opens, so that forms reading
    // them no longer see a member.
    if (zrCharData* d = Player()) {
        d->iGPos = 0;
        d->stGroupName.clear();
    }
    auto* gui = zrReach::GUI();
    if (!gui) return;
    // The list is emptied before the menu is added, which leaves the menu as its only entry and
    // drops the group pages the player has just left.
    gui->Clear_CloseList();
    Play(true, Common::ZR_FORM_GROUP_MENU, false, true);
    gui->Add_CloseList(Common::ZR_FORM_GROUP_MENU);
    zrFormSteps::Send(Common::ZRC_MAIN_MODE, 0, uint16_t(Common::ZR_FORM_GROUP_MENU));
}
