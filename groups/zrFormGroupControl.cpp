/*
 * Acts on one group member. Set_Data keeps a copy of the member's JSON, and the buttons read id,
 * name and g_pos from it, so it must be filled before the popup is used. Invite and profile send
 * their request at once, while expelling and changing the position ask first and send from a
 * callback. Position 1 is the leader, and a lower number outranks a higher one.
 */
#include "groups/zrFormGroupControl.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "groups/zrGroupSteps.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "social/zrFriendManager.h"
#include "stable/zrCharData.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

namespace {

constexpr int32_t kTitle = 282, kExpelAsk = 345, kRise = 354, kFall = 355, kHandOver = 356;
constexpr int32_t kConfirmLeader = 10;

int32_t Own_Pos() {
    auto* cm = zrReach::Char();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    return d ? d->iGPos : 0;
}

}  // namespace

// Reads 0 for a missing key and also when no member is held, because _Json is then null and not an
// object.
int32_t zrFormGroupControl::_Int(const char* key) const {
    return _Json.is_object() ? zrPayload::Int<int32_t>(_Json, key).value_or(0) : 0;
}

void zrFormGroupControl::On_Visible() {
    zrIFormBase::On_Visible();
    const bool leader = Own_Pos() == 1;
    Set_Active("widget", 12501, leader);
    Set_Active("widget", 12502, !leader);
}

bool zrFormGroupControl::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

void zrFormGroupControl::Set_Data(const plat::Json* j) {
    _Json = j ? *j : plat::Json();
    if (!j) return;
    const std::string name = zrPayload::Text(_Json, "name").value_or("");
    Set_Field(12500, zrStallText::Fill(zrFormSteps::Message(kTitle), plat::escapeMarkup(name)));
    const int32_t pos = _Int("g_pos");
    // Lights the mark of the member's position: g_pos 2 shows sprite 12506 and hides 12505 and
    // 12507. A value outside 1 to 3 lights none.
    for (int32_t p = 1; p <= 3; ++p) Set_Active("sprite", 12504 + p, p == pos);
    auto* fm = zrReach::Friend();
    // An index of -1 means not yet a friend, so the invite stays enabled; it also does when there
    // is no friend manager to ask.
    Set_Enable("button", 12501, !fm || fm->Get_FriendIndex(_Int("id")) == -1);
    const int32_t own = Own_Pos();
    // Only positions 1 and 2 may expel, and only someone ranked below them: 2 may expel 3, but not
    // another 2.
    Set_Enable("button", 12504, (own == 1 || own == 2) && own < pos);
}

bool zrFormGroupControl::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 12501:
            Play(false, false, true);
            Request(Common::ZRC_FRIEND_INVITE_ID, _Int("id"), 0);
            return true;
        case 12502:
            // The message form took the addressee from refresh 50 when the popup opened.
            Play(false, false, true);
            Play(true, Common::ZR_FORM_FRIEND_MSG, false, true);
            return true;
        case 12503:
            Play(false, false, true);
            Request(Common::ZRC_FRIEND_INFO, _Int("id"), 0);
            return true;
        case 12504:
            _On_Delete();
            return true;
        case 12505:
        case 12506:
        case 12507:
            // Buttons 12505 to 12507 stand for positions 1 to 3. The choice is kept in a field
            // because _CB_Change needs it after the box is confirmed.
            _iPos = iFID - 12504;
            _On_Change();
            return true;
        case 12508:
            Play(false, false, true);
            return true;
        default:
            return false;
    }
}

void zrFormGroupControl::_On_Delete() {
    Play(false, false, true);
    auto* m = zrReach::Message();
    if (!m) return;
    const std::string name = zrPayload::Text(_Json, "name").value_or("");
    m->Show_Message(1, zrStallText::Fill(zrFormSteps::Message(kExpelAsk), plat::escapeMarkup(name)),
                    [this] { _CB_DelFriend(); });
}

void zrFormGroupControl::_CB_DelFriend() {
    Play(false, false, true);
    Request(Common::ZRC_GROUP_DELETE, _Int("id"), 0);
}

void zrFormGroupControl::_On_Change() {
    const int32_t pos = _Int("g_pos");
    // Choosing the position the member already has sends nothing and leaves the popup open.
    if (_iPos == pos) return;
    Play(false, false, true);
    const std::string name = zrPayload::Text(_Json, "name").value_or("");
    // Positions 2 and 3 need a plain question. Going from 3 to 2 asks with the rise text, from 2
    // to 3 with the fall text.
    if (_iPos == 2 || _iPos == 3) {
        if (auto* m = zrReach::Message())
            m->Show_Message(1,
                            zrStallText::Fill(zrFormSteps::Message(_iPos < pos ? kRise : kFall),
                                              plat::escapeMarkup(name)),
                            [this] { _CB_Change(); });
        return;
    }
    // What remains is position 1, handing over the leadership. It has a price, so it goes through
    // the confirm form with cash and points.
    auto* cf = zrReach::Form<zrFormConfirm>();
    if (!cf) return;
    const zrSetting& st = Setting();
    cf->Display(
        kConfirmLeader, st.iGrP1Cash, st.iGrP1Point, [this] { _CB_Change(); }, nullptr,
        zrStallText::Fill(zrFormSteps::Message(kHandOver), plat::escapeMarkup(name)));
    Play(true, cf, false);
}

void zrFormGroupControl::_CB_Change() {
    Request(Common::ZRC_GROUP_CHANGE, _Int("id"), uint16_t(_iPos));
}
