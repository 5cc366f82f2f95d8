/*
 * Shows four draw pools as pages and runs a draw from button to reveal. One table row per pool
 * supplies widget ids, settings, message ids and the reveal form, so the same code serves them
 * all. A draw button normally leads through the confirm form to _CB_Draw, which checks the
 * balance, opens a wait box and sends the request. The reply closes the box, then either shows an
 * error message or hands its data to the GUI manager and opens the reveal.
 */
#include "events/zrFormLuckyDraw.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "events/zrLuckyShared.h"
#include "platform/ui/UiScrollView.h"
#include "stable/zrCharManager.h"
#include "ui/zrBGManager.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int32_t kBackground = 13;
constexpr int32_t kSoundPage = 9;
constexpr int32_t kMsgWait = 103;
constexpr int32_t kMsgPoint = 139;
constexpr int32_t kMsgCash = 166;

// One pool: its page base, the settings it shows, and its wire and form ids.
struct Pool {
    // Field ids on a page count up from here: title +1, message +2, single price +3, ten-draw
    // price +4, SP text +5. The draw buttons use their own offsets in On_ButtonClick.
    int32_t iBase;
    int32_t zrSetting::*Single;
    int32_t zrSetting::*Ten;
    std::string zrSetting::*Title;
    std::string zrSetting::*Msg;
    std::string zrSetting::*SP;
    bool bCash;
    int32_t iKind;    // confirm kind of the single draw; the ten-draw's is the next
    uint16_t usSend;  // request of the single draw; the ten-draw's is two above
    int32_t iCode;    // data refresh code
    int32_t iForm;    // reveal form
};

// The index is the pool number passed around as iPool. The fourth row shares the second row's
// refresh code and reveal form but has its own prices, texts and requests.
const Pool kPools[4] = {
    {3600, &zrSetting::iLdHorse1, &zrSetting::iLdHorse10, &zrSetting::stLdHorseTitle,
     &zrSetting::stLdHorseMsg, &zrSetting::stLdHorseSP, false, 0, C::ZRC_LUCKY_DRAW_HORSE1,
     C::ZRA_RF_LUCKY_HORSE_DATA, C::ZR_FORM_LUCKY_HORSE},
    {3610, &zrSetting::iLdPItem1, &zrSetting::iLdPItem10, &zrSetting::stLdPItemTitle,
     &zrSetting::stLdPItemMsg, &zrSetting::stLdPItemSP, false, 2, C::ZRC_LUCKY_DRAW_PITEM1,
     C::ZRA_RF_LUCKY_PITEM_DATA, C::ZR_FORM_LUCKY_PITEM},
    {3620, &zrSetting::iLdCItem1, &zrSetting::iLdCItem10, &zrSetting::stLdCItemTitle,
     &zrSetting::stLdCItemMsg, &zrSetting::stLdCItemSP, true, 4, C::ZRC_LUCKY_DRAW_CITEM1,
     C::ZRA_RF_LUCKY_CITEM_DATA, C::ZR_FORM_LUCKY_CITEM},
    {3630, &zrSetting::iLdPTrain1, &zrSetting::iLdPTrain10, &zrSetting::stLdPTrainTitle,
     &zrSetting::stLdPTrainMsg, &zrSetting::stLdPTrainSP, false, 11, C::ZRC_LUCKY_DRAW_PTRAIN1,
     C::ZRA_RF_LUCKY_PITEM_DATA, C::ZR_FORM_LUCKY_PITEM},
};

}  // namespace

uint16_t zrFormLuckyDraw::Horse_Kind(const zrCharData& d) {
    // No points at all gives 2, whatever iFreePoint holds. Otherwise a zero iFreePoint gives 1 and
    // a nonzero one 3, so 100 points with 20 free gives 3.
    if (d.iPoint == 0) return 2;
    return d.iFreePoint == 0 ? 1 : 3;
}

int32_t zrFormLuckyDraw::Price(const zrSetting& st, int32_t iPool, bool bTen) {
    if (iPool < 0 || iPool > 3) return 0;
    return st.*(bTen ? kPools[iPool].Ten : kPools[iPool].Single);
}

void zrFormLuckyDraw::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iMode = 0;
    if (auto c = zrObjectManager::FindEx("UI_03600", plat::Handle<plat::Node>(Get_FormNode())); c.get()) {
        if (auto* coc = c->getComponent<plat::UiCenterOnChild>())
            coc->OnCenter.Set([this](plat::Node* n) { _CB_Center(n); });
    }
    Set_Active("button", 3601, false);
}

void zrFormLuckyDraw::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* bg = zrReach::BG()) bg->Display(kBackground);
    _Display_Info();
}

void zrFormLuckyDraw::_Display_Info() {
    const zrSetting* st = zrReach::Setting();
    if (!st) return;
    for (const Pool& p : kPools) {
        Set_Field(p.iBase + 1, st->*p.Title);
        Set_Field(p.iBase + 2, st->*p.Msg);
        Set_Field(p.iBase + 3, std::to_string(st->*p.Single));
        Set_Field(p.iBase + 4, std::to_string(st->*p.Ten));
        const std::string& sp = st->*p.SP;
        // Exactly one of the two blocks is switched on: +2 when the pool has no SP text, +3 when
        // it has one.
        Set_Active("widget", p.iBase + 2, sp.empty());
        Set_Active("widget", p.iBase + 3, !sp.empty());
        if (!sp.empty()) Set_Field(p.iBase + 5, sp);
    }
}

// Finds the page by comparing nodes, and falls back to the first pool with a log entry when none
// matches.
int32_t zrFormLuckyDraw::_Check_Mode(plat::Node* obj) {
    if (!obj) {
        zrObjectManager::Error_Log("Check_Mode obj == null");
        return 0;
    }
    for (int32_t i = 0; i < 4; ++i) {
        auto w = zrObjectManager::FindEx(zrLucky::Id_Name("WI_", kPools[i].iBase + 1),
                                         plat::Handle<plat::Node>(Get_FormNode()));
        if (w.get() && w.get() == obj) return i;
    }
    zrObjectManager::Error_Log("Check_Mode error");
    return 0;
}

void zrFormLuckyDraw::_CB_Center(plat::Node* obj) {
    zrFormSteps::Play_Sound(kSoundPage);
    _iMode = _Check_Mode(obj);
    Set_Active("button", 3601, _iMode != 0);
    Set_Active("button", 3602, _iMode != 2);
}

void zrFormLuckyDraw::_On_Draw(int32_t iPool, bool bTen) {
    // During the tutorial the single horse draw goes straight to the request without the confirm
    // form; the balance check in _CB_Draw still applies.
    if (iPool == 0 && !bTen && zrFormSteps::Tutorial_Runs()) {
        _CB_Draw(iPool, bTen);
        return;
    }
    auto* gui = zrReach::GUI();
    auto* cf = gui ? gui->Get_Form<zrFormConfirm>() : nullptr;
    const zrSetting* st = zrReach::Setting();
    if (!cf || !st) return;
    const Pool& p = kPools[iPool];
    const int32_t price = Price(*st, iPool, bTen);
    // The price goes into either the cash or the point argument and the other is 0. Kinds come in
    // pairs: pool 1 uses 2 for the single draw and 3 for the ten-draw.
    cf->Display(
        p.iKind + (bTen ? 1 : 0), p.bCash ? price : 0, p.bCash ? 0 : price,
        [this, iPool, bTen] { _CB_Draw(iPool, bTen); }, nullptr);
    Play(true, cf, false);
}

void zrFormLuckyDraw::_CB_Draw(int32_t iPool, bool bTen) {
    const zrSetting* st = zrReach::Setting();
    auto* ch = zrReach::Char();
    if (!st || !ch) return;
    const Pool& p = kPools[iPool];
    // Looked up afresh, since settings and balance may have changed while the confirm form was
    // open. A balance equal to the price is enough.
    const int32_t price = Price(*st, iPool, bTen);
    if (p.bCash ? ch->Get_Cash() < price : ch->Get_Point() < price) {
        zrFormSteps::Show_MessageEx(0, p.bCash ? kMsgCash : kMsgPoint);
        return;
    }
    // Only pool 0 sends a kind, and only when character data is there; otherwise the field is 0.
    const uint16_t us = iPool == 0 && ch->Get_PData() ? Horse_Kind(*ch->Get_PData()) : 0;
    if (auto* m = zrReach::Message()) m->Show_Wait(kMsgWait);
    zrFormSteps::Send(uint16_t(p.usSend + (bTen ? 2 : 0)), 0, us);
}

void zrFormLuckyDraw::_Recv(int32_t iPool, int32_t iCode, const std::string* StrJson) {
    auto* m = zrReach::Message();
    // Closed before the checks, so that no early return below leaves the wait box up.
    if (m) m->Close_Wait();
    if (iCode != 0) {
        if (m) m->Show_Message(0, iCode, false);
        return;
    }
    // A reveal without its data would wait at its box for ever.
    std::string why;
    auto j = StrJson ? zrPayload::Parse(*StrJson, &why) : std::nullopt;
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("LuckyDraw reply error " + (StrJson ? *StrJson : std::string("(none)")));
        return;
    }
    const Pool& p = kPools[iPool];
    auto* gui = zrReach::GUI();
    if (gui) gui->On_Action(p.iCode, 0, StrJson);
    Play(true, p.iForm, false, true);
}

bool zrFormLuckyDraw::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    for (int32_t i = 0; i < 4; ++i) {
        // Each reply id is one above its request: with the single draw at N, the ten-draw is N + 2
        // and the replies are N + 1 and N + 3.
        const uint16_t r = uint16_t(kPools[i].usSend + 1);
        if (usType == r || usType == r + 2) {
            _Recv(i, dwDa1, StrJson);
            return true;
        }
    }
    return false;
}

bool zrFormLuckyDraw::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == 3600) {
        bSound = true;
        zrFormSteps::Play_Sound(C::ZR_SOUND_BACK);
        Play(false, false, true);
        Play(true, C::ZR_FORM_MARKET_MENU, false, true);
        if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MARKET_MENU);
        return true;
    }
    for (int32_t i = 0; i < 4; ++i) {
        // The horse page's buttons sit after its two page buttons.
        const int32_t single = kPools[i].iBase + (i == 0 ? 3 : 1);
        // With the table's bases the button pairs are 3603 and 3604, 3611 and 3612, 3621 and 3622,
        // 3631 and 3632.
        if (iFID == single || iFID == single + 1) {
            _On_Draw(i, iFID == single + 1);
            return true;
        }
    }
    return false;
}

// Leads to the market menu like the back button, but does nothing and returns false while the form
// is inactive or the tutorial runs.
bool zrFormLuckyDraw::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    Play(true, C::ZR_FORM_MARKET_MENU, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MARKET_MENU);
    zrFormSteps::Play_Sound(C::ZR_SOUND_BACK);
    return true;
}
