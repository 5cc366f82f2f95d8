/*
 * Loads the group's aim from the local group info into an input, keeps a counter of the room left
 * on every edit, and sends the text when the player confirms. The local group info changes only
 * once the server has answered with code 0; the reply handler then hides the form, stores the text
 * and broadcasts the group info refresh. The input, the counter field and the confirm button share
 * the id 12101.
 */
#include "groups/zrFormGroupAim.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "groups/zrFormGroupCreate.h"
#include "groups/zrGroupSteps.h"
#include "platform/ui/UiInput.h"
#include "stable/zrStallText.h"
#include "ui/zrEmojiManager.h"

using namespace zrGroupSteps;

void zrFormGroupAim::ReLoad() {
    zrIFormBase::ReLoad();
    if (auto* in = Find_Edit(12101)) in->OnChange.Set([this](plat::UiInput&) { _On_Change(); });
}

void zrFormGroupAim::On_Visible() {
    zrIFormBase::On_Visible();
    _Refresh_Aim();
}

void zrFormGroupAim::_Refresh_Aim() {
    auto* gm = zrReach::Group();
    const plat::Json* info = gm ? gm->Get_GroupInfo() : nullptr;
    auto* in = Find_Edit(12101);
    if (!info || !in) return;
    in->setValue(zrStallText::Line_Breaks(zrPayload::Text(*info, "aim").value_or("")));
    // Called directly, so the counter fits the loaded text whether or not setValue raises
    // OnChange.
    _On_Change();
}

// The counter may go below 0: the input itself has no limit.
void zrFormGroupAim::_On_Change() {
    auto* in = Find_Edit(12101);
    if (!in) return;
    // The length is counted in UTF-16 units, so an emoji outside the basic plane takes two: 37
    // letters and one such emoji leave 40 - 39 = 1. The signed 64-bit casts let a longer text go
    // negative instead of wrapping.
    Set_Field(12101, int64_t(MAX_AIM) - int64_t(zrEmojiManager::To_Utf16(in->getValue()).size()));
}

bool zrFormGroupAim::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormGroupAim::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 12101:
            _On_Enter();
            return true;
        case 12102:
            Play(false, false, true);
            return true;
        default:
            return false;
    }
}

void zrFormGroupAim::_On_Enter() {
    auto* in = Find_Edit(12101);
    if (!in) {
        zrObjectManager::Error_Log("Find Edit 12101 error");
        return;
    }
    // A result other than 0 is the number of the message to show, and nothing is sent.
    if (int32_t c = zrFormGroupCreate::Aim_Rule(in->getValue())) {
        zrFormSteps::Show_MessageEx(0, c);
        return;
    }
    const std::string text = in->getValue();
    Request(Common::ZRC_GROUP_AIM, 0, 0, &text);
}

bool zrFormGroupAim::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != Common::ZRS_GROUP_AIM) return false;
    _Recv_Aim(dwDa1);
    return true;
}

void zrFormGroupAim::_Recv_Aim(int32_t iCode) {
    Close_Wait();
    if (iCode != 0) {
        zrFormSteps::Show_MessageEx(0, iCode);
        return;
    }
    Play(false, false, true);
    auto* gm = zrReach::Group();
    auto* in = Find_Edit(12101);
    // The reply's payload is not read, so the stored aim comes from the input.
    if (plat::Json* info = gm ? gm->Get_GroupInfo() : nullptr; info && in) (*info)["aim"] = in->getValue();
    Broadcast(Common::ZRA_RF_GROUP_INFO, 0);
}
