/*
 * Shows two invitation counts with their rewards: friends who joined through the social network,
 * and uses of the player's invite code, spread over up to three tiers. On_Visible paints what is
 * already held and asks the server for the rest; the answers arrive in On_RecvMsg, which stores
 * them and repaints the labels concerned. The tier list is kept once received, while the code
 * count is asked for at each showing.
 */
#include "social/zrFormFriendClump.h"

#include <algorithm>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/io/Services.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiNames.h"
#include "social/zrSocialSteps.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "startup/zrFBManager.h"
#include "ui/zrClipboard.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kInvited = 148;
constexpr int32_t kNoCode = 157;
constexpr int32_t kShareCaption = 261;
constexpr int32_t kShareMessage = 262;
constexpr int32_t kShareSubject = 263;
constexpr int32_t kShortCode = 264;

const zrSetting* Settings() {
    return zrReach::Setting();
}

const zrCharData* Player() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_PData() : nullptr;
}

void Item_Icon(zrIFormBase* f, const std::string& name, int32_t iItemNo) {
    auto* im = zrReach::Item();
    if (auto* s = f->_Find_Sprite(name); s && im) im->Set_ItemIcon(s, iItemNo, 0);
}

// The item gift of a friend feature, revealed in the gift box.
void Open_Gift(zrIFormBase* f, int32_t iItemNo) {
    // The wait display is closed even when there is no item, since the answer has arrived either
    // way.
    if (auto* mm = zrReach::Message()) mm->Close_Wait();
    if (iItemNo == 0) return;
    const std::string no = std::to_string(iItemNo);
    // The item number travels as text beside the mode, and must be delivered before the gift form
    // is opened.
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_GIFT_MODE, 2, &no);
    f->Play(true, Common::ZR_FORM_FRIEND_GIFT, false, true);
}

}  // namespace

int32_t zrFormFriendClump::Hold_Item(int32_t iFID) const {
    if (iFID == 6111) {
        const zrSetting* st = Settings();
        return st ? st->iClItem : 0;
    }
    if (iFID < 6112 || iFID > 6114 || !_InvData) return 0;
    const plat::Json* inv = zrPayload::Array(*_InvData, "inv");
    // Fields 6112 to 6114 stand for tiers 0 to 2, so 6113 reads the second entry. The range test
    // above keeps the subtraction from going negative, and a missing or malformed tier gives 0.
    const size_t k = size_t(iFID - 6112);
    if (!inv || k >= inv->size() || !(*inv)[k].is_object()) return 0;
    return zrPayload::Int<int32_t>((*inv)[k], "item_no").value_or(0);
}

void zrFormFriendClump::On_Visible() {
    zrIFormBase::On_Visible();
    _Set_Clump();
    if (_InvData) {
        _Refresh_Inv();
    } else {
        // Labels 6104 to 6109 are the count and goal of the three tiers, blanked until the first
        // tier list arrives.
        for (int32_t id = 6104; id <= 6109; ++id) Set_Field(id, "");
        zrFormSteps::Send(Common::ZRC_INVITE_DATA, 0, 0);
    }
    zrFormSteps::Send(Common::ZRC_INVITE_NUM_CODE, 0, 0);
}

void zrFormFriendClump::_Set_Clump() {
    const zrCharData* d = Player();
    const zrSetting* st = Settings();
    Set_Field(6103, d ? d->stEnCode : std::string());
    if (!st) return;
    Set_Field(6102, st->iClNum);
    _Set_ClumpCount();
    // 0 means not known yet, so the count is requested again at each showing until it is something
    // else. Once non-zero, it changes only when a new answer comes.
    if (_iNumClump == 0) zrFormSteps::Send(Common::ZRC_FB_CLUMP_NUM, 0, 0);
    Item_Icon(this, "BU_06111", st->iClItem);
    Set_Field(6111, st->iClCnt);
}

void zrFormFriendClump::_Set_ClumpCount() {
    const zrSetting* st = Settings();
    if (_iNumClump == 0 || !st)
        Set_Field(6101, "");
    else
        Set_Field(6101, std::min(st->iClNum, _iNumClump));
}

void zrFormFriendClump::_Refresh_Inv() {
    if (!_InvData) return;
    const plat::Json* inv = zrPayload::Array(*_InvData, "inv");
    if (!inv) return;
    if (inv->size() > size_t(TIERS))
        zrObjectManager::Error_Log("Refresh_Inv tiers=" + std::to_string(inv->size()) + " rows=3");
    // The codes fill the tiers in order, each taking what it needs from what the earlier ones
    // left. With 7 codes and needs of 3, 5 and 10 the rows show 3 of 3, 4 of 5 and 0 of 10.
    int32_t remaining = _iNumCode;
    for (size_t k = 0; k < inv->size() && k < size_t(TIERS); ++k) {
        const plat::Json& t = (*inv)[k];
        // A malformed entry leaves its row as it was and takes nothing from the remaining codes.
        if (!t.is_object()) continue;
        const int32_t need = zrPayload::Int<int32_t>(t, "inv_num").value_or(0);
        const int32_t row = int32_t(k);
        // Count and goal labels come in pairs: row 1 writes 6106 and 6107.
        Set_Field(6104 + 2 * row, std::min(remaining, need));
        Set_Field(6105 + 2 * row, need);
        Item_Icon(this, plat::uiName("BU_", 6112 + row), zrPayload::Int<int32_t>(t, "item_no").value_or(0));
        Set_Field(6112 + row, zrPayload::Int<int32_t>(t, "cnt").value_or(0));
        // Held at 0 so that a later tier can't show a negative count.
        remaining = std::max(0, remaining - need);
    }
}

bool zrFormFriendClump::On_Escape() {
    return zrSocialSteps::Friend_Escape(this);
}

bool zrFormFriendClump::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (zrSocialSteps::Friend_CloseButton(this, iFID, 6100, bSound)) return true;
    // Button numbers are separate from label numbers: label 6104 shows the first tier's count,
    // whereas button 6104 copies the player's code.
    switch (iFID) {
        case 6103:
            zrSocialSteps::Invite_Social();
            return true;
        case 6104:
            if (const zrCharData* d = Player()) zrClipboard::Set_clipBoard(d->stEnCode);
            return true;
        case 6105:
            _On_Share();
            return true;
        case 6106:
            _On_Invitation();
            return true;
        default:
            return false;
    }
}

bool zrFormFriendClump::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    (void)Button;
    if (iFID < 6111 || iFID > 6114) return false;
    const int32_t no = Hold_Item(iFID);
    if (iFID != 6111 && no == 0) return true;  // no such tier
    // The item is handed over before the item form opens. The social reward 6111 opens it even
    // when its number is 0.
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_ITEM_SET, no, nullptr);
    Play(true, Common::ZR_FORM_ITEM_SET, false, true);
    return true;
}

void zrFormFriendClump::_On_Invitation() {
    plat::UiInput* in = Find_Edit(6101);
    if (!in) return;
    const std::string text = in->getValue();
    auto* mm = zrReach::Message();
    if (text.empty()) {
        if (mm) mm->Show_Message(0, kNoCode, false);
        return;
    }
    // The length is in bytes, so an ASCII code needs at least six characters to be sent.
    if (text.size() <= 5) {
        if (mm) mm->Show_Message(0, kShortCode, false);
        return;
    }
    // The wait display stays up until _Recv_AddCode closes it.
    if (mm) mm->Show_Wait(103);
    if (auto* sock = zrReach::Socket()) sock->Send(Common::ZRC_INVITE_ADD_CODE, 0, 0, text);
}

void zrFormFriendClump::_On_Share() {
    const zrCharData* d = Player();
    const std::string name = d ? d->stName : std::string();
    // Without player data the name and code are empty, and the share sheet still opens with the
    // remaining text.
    const std::string code = d ? d->stEnCode : std::string();
    const std::string caption = zrStallText::Fill(zrFormSteps::Message(kShareCaption), name);
    const std::string message = zrStallText::Fill(zrFormSteps::Message(kShareMessage), code);
    const std::string subject = zrFormSteps::Message(kShareSubject);
    // This client's share sheet: caption, message and subject, one a line, no picture.
    plat::Services::get().system.share(subject + "\n" + caption + "\n" + message, "");
}

void zrFormFriendClump::_Recv_InvData(int32_t iNumCode, const std::string* StrJson) {
    // The count is taken first, so it is kept even when the text is empty or can't be parsed; the
    // rows are not repainted in that case.
    _iNumCode = iNumCode;
    if (!StrJson || StrJson->empty()) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv invite data error: " + (j ? std::string("not an object") : why));
        return;
    }
    // Replaced only after the text proved to be an object, so a bad answer leaves the earlier
    // tiers in place.
    _InvData = std::move(*j);
    _Refresh_Inv();
}

void zrFormFriendClump::_Recv_AddCode(int32_t iCode, int32_t iNumCode) {
    // The count is stored for a refusal too, but the tiers are repainted only on success.
    _iNumCode = iNumCode;
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        // A non-zero result code is itself the number of the message to show. The entered code
        // stays in the field so it can be corrected.
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    if (auto* in = Find_Edit(6101)) in->setValue("");
    _Refresh_Inv();
}

bool zrFormFriendClump::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    switch (usType) {
        case Common::ZRS_INVITE_DATA:
            // The code count comes in the 16-bit field here and in the two cases below; for an
            // added code the 32-bit value is the result.
            _Recv_InvData(usData, StrJson);
            return true;
        case Common::ZRS_INVITE_ADD_CODE:
            _Recv_AddCode(dwDa1, usData);
            return true;
        case Common::ZRS_INVITE_NUM_CODE:
            _iNumCode = usData;
            _Refresh_Inv();
            return true;
        case Common::ZRS_FB_CLUMP_NUM:
            _iNumClump = dwDa1;
            _Set_ClumpCount();
            return true;
        case Common::ZRS_FB_FRIEND_CLUMP:
            if (auto* mm = zrReach::Message()) {
                mm->Close_Wait();
                // With no friend invited the wait display just closes, without a message.
                if (dwDa1 > 0)
                    mm->Show_MessageEx(0, zrStallText::Fill(zrFormSteps::Message(kInvited), {dwDa1}));
            }
            return true;
        case Common::ZRS_FB_CLUMP_ITEM:
            Open_Gift(this, dwDa1);
            return true;
        default:
            return false;
    }
}
