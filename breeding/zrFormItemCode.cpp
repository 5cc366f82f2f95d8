/*
 * Checks a typed code locally, sends it and turns the reply into a message. The wait box opened
 * before sending stays until _Recv_ItemCode closes it, whatever the outcome.
 */
#include "breeding/zrFormItemCode.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kMsgEmpty = 359;
constexpr int32_t kMsgShort = 318;
constexpr int32_t kMsgWait = 103;
constexpr int32_t kMsgRedeemed = 360;
// A reply with this code ends the wait without any message.
constexpr int32_t kSilent = -1;

}  // namespace

void zrFormItemCode::_Close() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    zrFormSteps::Back_To_Menu(this);
}

bool zrFormItemCode::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}

bool zrFormItemCode::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == CLOSE_BUTTON) {
        bSound = true;
        _Close();
        return true;
    }
    // The button and the input share the number 7801; they are looked up by kind, so the two do
    // not clash.
    if (iFID == REDEEM_BUTTON) {
        _Redeem();
        return true;
    }
    return false;
}

void zrFormItemCode::_Redeem() {
    plat::UiInput* ed = Find_Edit(EDIT);
    if (!ed) {
        zrObjectManager::Error_Log("Find Edit 7801 error");
        return;
    }
    const std::string& code = ed->getValue();
    if (code.empty()) {
        zrFormSteps::Show_MessageEx(0, kMsgEmpty);
        return;
    }
    // Counts UTF-16 units, not bytes: six characters of three bytes each fill 18 bytes but are
    // still refused as six units.
    if (plat::Utf16_Length(code) < MIN_UNITS) {
        zrFormSteps::Show_MessageEx(0, kMsgShort);
        return;
    }
    if (auto* m = zrReach::Message()) m->Show_Wait(kMsgWait);
    if (auto* s = zrReach::Socket()) s->Send(Common::ZRC_ITEM_CODE, 0, 0, code);
}

bool zrFormItemCode::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != Common::ZRS_ITEM_CODE) return false;
    _Recv_ItemCode(dwDa1);
    return true;
}

void zrFormItemCode::_Recv_ItemCode(int32_t iCode) {
    auto* m = zrReach::Message();
    // Closed ahead of all the branches, so even the silent code does not leave the wait box
    // standing.
    if (m) m->Close_Wait();
    if (iCode == kSilent) return;
    if (iCode == 0) {
        // Emptied on success alone; after an error the typed code stays and can be corrected.
        if (plat::UiInput* ed = Find_Edit(EDIT)) ed->setValue("");
        if (m) m->Show_Message(0, kMsgRedeemed, false);
        return;
    }
    if (m) m->Show_Message(0, iCode, false);
}
