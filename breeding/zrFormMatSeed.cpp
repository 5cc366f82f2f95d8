/*
 * Collects an audience, a period and a fee for a stud offer, checks them and sends them for the
 * selected horse. _On_Enter runs the checks in turn and stops at the first that fails, showing its
 * message; a public offer then waits for a confirmation whose callback calls _Send, while others
 * go to _Send directly. _Send notes the horse and period of the request, and _Recv_Seed uses those
 * notes, not the current selection, to mark the horse busy.
 */
#include "breeding/zrFormMatSeed.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrHorseList.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int32_t kMsgBusy = 180;
constexpr int32_t kMsgNoAudience = 250;
constexpr int32_t kMsgNoPrice = 251;
constexpr int32_t kMsgConfirm = 255;
constexpr int32_t kMsgLow = 365;
constexpr int32_t kMsgHigh = 366;

// Without a message manager the callback is dropped too, so a public offer is then not sent.
void Advisor(int32_t iStyle, const std::string& text, zrDelegate cb = nullptr) {
    if (auto* m = zrReach::Message()) m->Show_MessageEx(iStyle, text, std::move(cb));
}

}  // namespace

// Digits are tested first, so a sign, space or decimal point gives -1. "0200" reads as 200, and
// "3000000000" exceeds 32 bits and becomes the maximum, which Check_Price then reports as too high
// rather than as no price.
int64_t zrFormMatSeed::Read_Price(const std::string& text) {
    if (text.empty()) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() ||
        v > uint64_t(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int64_t>::max();
    return int64_t(v);
}

// The test for zero or less comes first, so an empty field is not reported as too low. With limits
// 200 and 999999, 0 gives 251, 199 gives 365, 200 passes and 1000000 gives 366.
int32_t zrFormMatSeed::Check_Price(int64_t iPrice, int32_t iMin, int32_t iMax) {
    if (iPrice <= 0) return kMsgNoPrice;
    if (iPrice < iMin) return kMsgLow;
    if (iPrice > iMax) return kMsgHigh;
    return 0;
}

void zrFormMatSeed::ReLoad() {
    zrIFormBase::ReLoad();
    // The period is reset only here, so it outlasts a closing and reopening, whereas On_Visible
    // clears the audience and the fee at each showing.
    _iDay = 1;
}

bool zrFormMatSeed::_Has_Group() const {
    auto* cm = zrReach::Char();
    return cm && cm->Get_PData() && !cm->Get_PData()->stGroupName.empty();
}

void zrFormMatSeed::_Marks() {
    Set_Active("sprite", 9201, _bPublic);
    Set_Active("sprite", 9202, _bFriend);
    Set_Active("sprite", 9203, _bGroup);
}

void zrFormMatSeed::On_Visible() {
    zrIFormBase::On_Visible();
    _bPublic = _bFriend = _bGroup = false;
    _Marks();
    if (auto* in = Find_Edit(9200)) in->setValue("");
    Set_Enable("button", 9208, _Has_Group());
}

bool zrFormMatSeed::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 9201:
            _On_Enter();
            return true;
        case 9202:
            bSound = true;
            _Close();
            return true;
        case 9203:
        case 9204:
        case 9205:
            _iDay = iFID == 9203 ? 1 : iFID == 9204 ? 3 : 7;
            return true;
        case 9206:
            _bPublic = !_bPublic;
            // Switching public on takes in friends, and the group if the player has one; switching
            // it off leaves both as they are.
            if (_bPublic) {
                _bFriend = true;
                if (_Has_Group()) _bGroup = true;
            }
            _Marks();
            return true;
        case 9207:
            _bFriend = !_bFriend;
            Set_Active("sprite", 9202, _bFriend);
            return true;
        case 9208:
            _bGroup = !_bGroup;
            if (_Has_Group()) Set_Active("sprite", 9203, _bGroup);
            return true;
        default:
            return false;
    }
}

bool zrFormMatSeed::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}

void zrFormMatSeed::_Close() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
}

void zrFormMatSeed::_On_Enter() {
    auto* bm = zrReach::BHorse();
    zrHorse* h = bm ? bm->Get_Horse() : nullptr;
    if (!h) {
        zrObjectManager::Error_Log("On_Enter get horse error id=" + std::to_string(bm ? bm->Get_SelID() : 0));
        return;
    }
    // Compared with the server's clock; a horse whose busy time ends in this very second may
    // already be offered.
    if (zrHorseList::Server_Second() < int64_t(h->Get_HorseData()->iWorkTime)) {
        Advisor(0, zrFormSteps::Message(kMsgBusy));
        return;
    }
    if (!_bPublic && !_bFriend && !_bGroup) {
        Advisor(0, zrFormSteps::Message(kMsgNoAudience));
        return;
    }
    const zrSetting* st = zrReach::Setting();
    const int32_t lo = st ? st->iMatPrMin : 200, hi = st ? st->iMatPrMax : 999999;
    auto* in = Find_Edit(9200);
    // A missing input field reads as empty text and ends in the no-price message.
    const int64_t price = Read_Price(in ? in->getValue() : std::string());
    if (const int32_t no = Check_Price(price, lo, hi)) {
        std::string text = zrFormSteps::Message(no);
        // Only the two limit messages get a number filled in: the lower limit for a low fee, the
        // upper one for a high fee.
        if (no == kMsgLow) text = zrStallText::Fill(text, {lo});
        if (no == kMsgHigh) text = zrStallText::Fill(text, {hi});
        Advisor(0, text);
        return;
    }
    // The ID is copied because the confirmation callback runs later, when the horse pointer might
    // no longer hold.
    const int32_t id = h->Get_ID();
    if (!_bPublic) {
        _Send(id, int32_t(price));
        return;
    }
    // Widened to 64 bits before multiplying, so a high daily price cannot overflow; at the
    // fallback price of 1, seven days cost 7.
    const int64_t cost = int64_t(st ? st->iSePrice : 1) * _iDay;
    Advisor(1, zrStallText::Fill(zrFormSteps::Message(kMsgConfirm), {_iDay, cost}),
            [this, id, price] { _Send(id, int32_t(price)); });
}

void zrFormMatSeed::_Send(int32_t iHorseID, int32_t iPrice) {
    if (auto* m = zrReach::Message()) m->Show_Wait(103);
    // The ordered JSON type keeps the keys in the order they are set here.
    plat::OrderedJson j;
    j["price"] = iPrice;
    j["p"] = _bPublic;
    j["g"] = _bGroup;
    j["f"] = _bFriend;
    j["day"] = _iDay;
    // Kept apart from _iDay, which the day buttons can still change before the reply arrives.
    _iSentDay = _iDay;
    _iSentHorse = iHorseID;
    if (auto* s = zrReach::Socket()) s->Send(C::ZRC_MAT_SEED, iHorseID, 0, j.dump());
}

void zrFormMatSeed::_Recv_Seed(int32_t iCode, const std::string* StrJson) {
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    // On an error code the form stays open with its entries, and neither the horse nor the player
    // data is touched.
    if (iCode != 0) {
        if (m) m->Show_Message(0, iCode, false);
        return;
    }
    auto* bm = zrReach::BHorse();
    // The horse the offer was sent for, should the selection have moved meanwhile.
    if (zrHorse* h = bm ? bm->Get_HorseByID(_iSentHorse) : nullptr) {
        // Three days add 259200 seconds to the server time. The sum is formed in 64 bits and
        // capped at the 32-bit maximum, so a late end cannot wrap to a negative time and make the
        // horse look free.
        const int64_t until = zrHorseList::Server_Second() + int64_t(_iSentDay) * DAY_SECONDS;
        h->Get_HorseData()->iWorkTime =
            int32_t(std::min<int64_t>(until, std::numeric_limits<int32_t>::max()));
    }
    Play(false, false, true);
    if (StrJson && !StrJson->empty())
        if (auto* cm = zrReach::Char()) cm->Set_CPJson(StrJson);
    // Sent last, so a redraw it sets off finds the new busy time and player data in place.
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_RETIRE, 0, nullptr);
}

bool zrFormMatSeed::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_MAT_SEED) return false;
    _Recv_Seed(dwDa1, StrJson);
    return true;
}
