/*
 * Drives the main map screen: it requests the lists the screen depends on, shows or hides its
 * buttons, and opens other forms from them. On_Visible sends the large first batch of requests and
 * finds the scene objects used later. Update then repeats some requests on separate timers kept in
 * whole seconds. Refresh broadcasts reach On_Action, which updates the matching button from data
 * held by other managers. Button clicks end in _Page or _Open, which differ in how they treat the
 * GUI's close list.
 */
#include "ui/zrFormMainMap.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWidget.h"
#include "ui/zrAdMobManager.h"
#include "ui/zrBGManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIAdsManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrUiBattle.h"
#include "ui/zrUiCMatch.h"
#include "ui/zrUiChItem.h"
#include "ui/zrUiChar.h"
#include "ui/zrUiCup.h"
#include "ui/zrUiRaceCard.h"
#include "ui/zrUiTeam.h"
#include "ui/zrUiTutorial.h"

namespace {

constexpr int32_t kBG = 13;
// Shown by button 1603 when the server settings have bHonor off.
constexpr int32_t kMsgNoHonor = 247;

// Gives 0 when there is no zrMain, which On_Visible treats as not being mode 1.
int32_t Main_Mode() {
    auto* m = zrMain::Get_Instance();
    return m ? m->Get_MainMode() : 0;
}

void Load_Templates(const std::vector<int32_t>& ids, bool bPlace, float y) {
    if (auto* gui = zrReach::GUI()) gui->Load_Templates(ids, bPlace, y);
}

}  // namespace

// 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05". Hours are not
// wrapped into days: 90000 gives "25:00:00".
std::string zrFormMainMap::Format_Countdown(int32_t iRemain) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", iRemain / 3600, (iRemain % 3600) / 60, iRemain % 60);
    return buf;
}

void zrFormMainMap::ReLoad() {
    zrIFormBase::ReLoad();
    // Both handles point into the old scene. Until On_Visible finds the new objects, the chat clip
    // and the scroll limit in Update are skipped.
    _AN1601 = nullptr;
    _SV1600 = nullptr;
}

void zrFormMainMap::On_Visible() {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    const zrProfile* prof = zrFormSteps::Profile();
    if (prof && prof->Get_TrialServer())
        for (int32_t id : {1601, 1603, 1608}) Set_Active("button", id, false);
    if (om->Get_First()) {
        // Starting the three poll clocks here keeps Update from repeating at once what this batch
        // has just requested.
        _iSecond = _iRouSec = _iBatSec = zrObjectManager::Get_Second();
        namespace C = Common;
        for (uint16_t t :
             {C::ZRC_CHAR_ITEM, C::ZRC_RACE_HORSE, C::ZRC_BREED_HORSE, C::ZRC_CHAR_LEVEL_UP, C::ZRC_CUP_LIST,
              C::ZRC_DERBY_LIST, C::ZRC_CROWN_LIST, C::ZRC_HONOR_LIST, C::ZRC_BATTLE_LIST,
              C::ZRC_GROUP_BATTLE_LIST, C::ZRC_FRIEND_LIST, C::ZRC_FRIEND_CONFIRM_LIST,
              C::ZRC_FB_FRIEND_INVITE_LIST, C::ZRC_FRIEND_INVITE_RAND_LIST})
            zrFormSteps::Send(t);
        bool bTutorialOver = false;
        auto* ch = zrReach::Face<zrUiChar>();
        auto* tu = zrReach::Face<zrUiTutorial>();
        // The tutorial counts as over only if both managers exist and the player's state has
        // reached the last one; otherwise events and the banner are left out unless the main mode
        // is 1.
        if (ch && tu) bTutorialOver = ch->Get_View().iTuState >= tu->Get_MaxState();
        if (bTutorialOver || Main_Mode() == 1) {
            zrFormSteps::Send(C::ZRC_EVENT_LIST);
            zrFormSteps::Send(C::ZRC_BANNER_DATA);
        }
        zrFormSteps::Send(C::ZRC_CHAT_WORLD_ALL, 1);
        zrFormSteps::Send(C::ZRC_CHAT_GROUP_ALL, 1);
        zrFormSteps::Send(C::ZRC_PRODUCT_DATA);
    }
    if (auto* bg = zrReach::BG()) bg->Display(kBG);
    if (auto* cm = zrReach::Face<zrUiCMatch>()) {
        cm->Load_ClRace();
        cm->Refresh_Count();
    }
    zrFormSteps::Send(Common::ZRC_MAIN_MODE, 0, uint16_t(Common::ZR_FORM_MAIN_MAP));
    // The clip player sits on the same node as widget 1601; without that widget the handle stays
    // null and chat clips are skipped.
    if (auto* w = Find_Widget(1601)) _AN1601 = w->node()->getComponent<plat::UiClipPlayer>();
    // Here the chat widget is only hidden; Refresh is what can also bring it back after the
    // profile's setting changes.
    if (prof && prof->Get_SkipChat()) Set_Active("widget", 1602, false);
    if (auto* sv = Find_ScrollView(1600)) _SV1600 = sv->node();
}

void zrFormMainMap::Refresh() {
    const zrProfile* prof = zrFormSteps::Profile();
    Set_Active("widget", 1602, !(prof && prof->Get_SkipChat()));
}

// Requests the ten game lists again after a new login. Friends, chat, events, the banner and
// products belong to the first opening and are not repeated here.
void zrFormMainMap::On_ReLogin() {
    if (zrFormSteps::Mode() != 2) return;
    namespace C = Common;
    for (uint16_t t : {C::ZRC_CHAR_ITEM, C::ZRC_RACE_HORSE, C::ZRC_BREED_HORSE, C::ZRC_CHAR_LEVEL_UP,
                       C::ZRC_CUP_LIST, C::ZRC_DERBY_LIST, C::ZRC_HONOR_LIST, C::ZRC_CROWN_LIST,
                       C::ZRC_BATTLE_LIST, C::ZRC_GROUP_BATTLE_LIST})
        zrFormSteps::Send(t);
}

void zrFormMainMap::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    switch (iTypeID) {
        case Common::ZRA_RF_CUP_LIST:
            _Refresh_Info();
            break;
        case Common::ZRA_RF_ADS_RESET:
            // Only raises a flag; the ten-second step in Update shows the box once an ad is ready.
            _bShowGift = true;
            break;
        case Common::ZRA_RF_CHAT_ANI:
            if (auto* an = _AN1601.get()) an->Play("chat_ani_on");
            break;
        case Common::ZRA_RF_BATTLE_LIST:
            _Refresh_Battle();
            break;
        case Common::ZRA_RF_GROUP_BATTLE_LIST:
            _Refresh_GBattle();
            break;
        case Common::ZRA_RF_DERBY_LIST:
            _Refresh_Derby();
            break;
        default:
            break;
    }
}

void zrFormMainMap::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    int32_t now = zrObjectManager::Get_Second();
    // The clock is set when the request goes out, not when a reply comes, so a lost reply is made
    // up for by the next poll. The other two polls work the same way.
    if (now > _iSecond + CUP_POLL_SEC) {
        _iSecond = now;
        zrFormSteps::Send(Common::ZRC_CUP_LIST);
    }
    now = zrObjectManager::Get_Second();
    if (now > _iBatSec + BATTLE_POLL_SEC) {
        _iBatSec = now;
        namespace C = Common;
        for (uint16_t t : {C::ZRC_CROWN_LIST, C::ZRC_HONOR_LIST, C::ZRC_DERBY_LIST, C::ZRC_BATTLE_LIST,
                           C::ZRC_GROUP_BATTLE_LIST})
            zrFormSteps::Send(t);
    }
    now = zrObjectManager::Get_Second();
    // While the popup check fails, _iRouSec stays put, so an overdue request goes out on the first
    // Update that passes the check.
    if (_Check_PopForm() && now > _iRouSec + WHEEL_POLL_SEC) {
        _iRouSec = now;
        zrFormSteps::Send(Common::ZRC_ROULETTE_DATA);
    }
    now = zrObjectManager::Get_Second();
    // Update can run several times within one second. Storing the second in _iAdsSec limits this
    // step to one run per multiple of ten: at 120 the first call does the work, later calls skip,
    // and 130 is next.
    if (now != _iAdsSec && now % 10 == 0) {
        _Refresh_Info();
        _Refresh_Battle();
        _Refresh_GBattle();
        const zrProfile* prof = zrFormSteps::Profile();
        if (!(prof && prof->Get_TrialServer()) && _bShowGift)
            if (auto* ads = zrAdMobManager::Get_AdsManager(zrObjectManager::Get_Current());
                ads && ads->Get_Ready())
                _Show_GiftBox();
        _iAdsSec = now;
    }
    if (auto* sv = _SV1600.get()) {
        auto p = sv->localPosition();
        // Only the upper x limit is enforced here; a position below SCROLL_MAX_X is left alone.
        if (p.x > SCROLL_MAX_X) {
            p.x = SCROLL_MAX_X;
            sv->setLocalPosition(p);
        }
    }
    _Refresh_Time();
}

// False without a GUI manager or while the roulette form is active; in other cases the GUI manager
// decides.
bool zrFormMainMap::_Check_PopForm() {
    auto* gui = zrReach::GUI();
    if (!gui) return false;
    if (auto* wheel = gui->Get_Form(Common::ZR_FORM_ROULETTE); wheel && wheel->Get_Active()) return false;
    return gui->Check_PopForm();
}

void zrFormMainMap::_Refresh_Info() {
    _iTime1 = _iTime2 = 0;
    // Cup races come with the cup manager's list; none is known yet.
    _Refresh_Time();
}

// Runs on each active Update, so the countdowns follow the clock. The times are absolute seconds
// on the same clock as Get_Second: one 90 seconds ahead shows "00:01:30", and one reached or
// passed hides its sprite.
void zrFormMainMap::_Refresh_Time() {
    const int32_t now = zrObjectManager::Get_Second();
    const struct {
        int32_t iTime;
        int32_t iFID;
    } rows[] = {{_iTime1, 1603}, {_iTime2, 1605}};
    for (auto& r : rows) {
        const int32_t remain = r.iTime - now;
        if (remain <= 0) {
            Set_Active("sprite", r.iFID, false);
            continue;
        }
        Set_Active("sprite", r.iFID, true);
        Set_Field(r.iFID, Format_Countdown(remain));
    }
}

void zrFormMainMap::_Refresh_Battle() {
    if (zrFormSteps::Mode() != 2) return;
    auto* bm = zrReach::Face<zrUiBattle>();
    const nlohmann::json* b = bm ? bm->Get_Battle() : nullptr;
    // Type 0 stands for no battle or no readable type and hides both buttons. Since one value is
    // compared with 1 and 2, at most one of them shows.
    int type = 0;
    if (b) type = zrPayload::Int<int32_t>(*b, "type").value_or(0);
    Set_Active("button", 1609, type == 1);
    Set_Active("button", 1611, type == 2);
}

void zrFormMainMap::_Refresh_GBattle() {
    if (zrFormSteps::Mode() != 2) return;
    auto* bm = zrReach::Face<zrUiBattle>();
    const nlohmann::json* g = bm ? bm->Get_GBattle() : nullptr;
    if (!g || !g->is_object()) {
        Set_Active("button", 1610, false);
        return;
    }
    Set_Active("button", 1610, true);
    // A missing number reads as 0, so an entry without end_sec fails the time test below for a
    // positive clock and no shirt is cleared.
    auto num = [&](const char* k) { return zrPayload::Int64(*g, k, zrPayload::NUMBER).value_or(0); };
    const int64_t now = zrFormSteps::Server_Or_Device_Second();
    // Both ends are excluded: with 1000 and 2000, seconds 1001 to 1999 pass. The request is sent
    // only if Clear_Shirt returns true, so the order of the two tests matters.
    if (num("start_sec") < now && now < num("end_sec"))
        if (auto* ci = zrReach::Face<zrUiChItem>(); ci && ci->Clear_Shirt())
            zrFormSteps::Send(Common::ZRC_CLEAR_SHIRT);
}

void zrFormMainMap::_Refresh_Derby() {
    if (zrFormSteps::Mode() != 2) return;
    Set_Active("button", 1612, true);
}

// The object "BU_01606" with its clip player, or null.
static plat::UiClipPlayer* Gift_Clips() {
    auto* e = plat::Engine::current();
    plat::Node* n = e ? e->find<plat::Node>("BU_01606") : nullptr;
    return n ? n->getComponent<plat::UiClipPlayer>() : nullptr;
}

void zrFormMainMap::_Show_GiftBox() {
    // Lowered first so the ten-second step shows the box once; another ZRA_RF_ADS_RESET has to
    // raise it again.
    _bShowGift = false;
    Set_Active("button", 1606, false);
    if (auto* clips = Gift_Clips()) clips->setEnabled(true);
    // Switched on last, so the button comes back with its clip player already enabled.
    Set_Active("button", 1606, true);
}

void zrFormMainMap::_On_GiftBox() {
    zrIAdsManager* ads = zrAdMobManager::Get_AdsManager(zrObjectManager::Get_Current());
    auto* e = plat::Engine::current();
    // A missing ads manager, engine or gift object makes the click do nothing, though
    // On_ButtonClick still reports it as handled.
    if (!ads || !e || !e->find<plat::Node>("BU_01606")) return;
    if (auto* clips = Gift_Clips()) clips->Play("gift_box_btn_press01", true, true, true);
    ads->Show(300);
}

void zrFormMainMap::_Page(int32_t iFormID) {
    auto* gui = zrReach::GUI();
    if (!gui) return;
    // The close list is emptied before the form opens, and iFormID is added afterwards. _Open
    // leaves the list alone.
    gui->Clear_CloseList();
    Play(true, iFormID, false, true);
    gui->Add_CloseList(iFormID);
}

void zrFormMainMap::_Open(int32_t iFormID) {
    Play(true, iFormID, false, true);
}

void zrFormMainMap::_Load_Battle() {
    Load_Templates({17000, 17100, 17200, 17300, 17400, 17600}, false, 0);
}

void zrFormMainMap::_Load_GroupBattle() {
    Load_Templates({18000, 18100, 18200, 18300, 18400, 18500, 18600}, false, 0);
}

void zrFormMainMap::_Load_Derby() {
    // Two calls are needed because a call takes a single y for its whole group: -70 for the first
    // two forms, 0 for the other three.
    Load_Templates({18700, 18800}, true, -70);
    Load_Templates({18900, 19000, 19100}, true, 0);
}

// Returns true for a known button even when nothing could be opened, and leaves bSound as the
// caller set it.
bool zrFormMainMap::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 1600:
            _Page(2000);
            return true;
        case 1601:
        case 1602:
            // The cup card opens on the next cup of the button's size.
            if (auto* cup = zrReach::Face<zrUiCup>())
                if (zrRaceData* r = cup->Get_TypeRace(iFID == 1601 ? 4 : 3)) {
                    if (auto* gui = zrReach::GUI())
                        if (auto* f = zrGUIManager::First_Form<zrUiRaceCard>(gui->Get_FormList()))
                            f->Set_RaceData(r);
                    _Page(13600);
                }
            return true;
        case 1603: {
            auto* srv = zrReach::Server();
            // A missing server manager counts as allowed; only a setting that is off brings up the
            // message.
            if (!srv || srv->Get_Setting().bHonor)
                _Page(19200);
            else if (auto* msg = zrReach::Message())
                msg->Show_MessageEx(0, kMsgNoHonor);
            return true;
        }
        case 1604:
            _Page(2600);
            return true;
        case 1605:
            _Page(13100);
            return true;
        case 1606:
            _On_GiftBox();
            return true;
        case 1607:
            // Plays "chat_ani" on the player that the chat broadcast sets to "chat_ani_on".
            if (auto* an = _AN1601.get()) an->Play("chat_ani");
            _Open(15700);
            return true;
        case 1608:
            _Open(16700);
            return true;
        case 1609:
        case 1611:
            // Both battle buttons lead to the same form; its templates are loaded before it is
            // opened, as with the group battle and derby buttons.
            _Load_Battle();
            _Open(17000);
            return true;
        case 1610:
            _Load_GroupBattle();
            _Open(18000);
            return true;
        case 1612:
            _Load_Derby();
            _Page(18700);
            return true;
        case 1613:
            _Page(4400);
            return true;
        case 1615:
            _Page(19900);
            return true;
        case 1616: {
            auto* tm = zrReach::Face<zrUiTeam>();
            // Without a team manager or team info, form 22000 opens instead of 22100.
            _Open(tm && tm->Get_TeamInfo() ? 22100 : 22000);
            return true;
        }
        default:
            return false;
    }
}
