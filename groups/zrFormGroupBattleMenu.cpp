/*
 * Shows how the group battle stands and leads to its pages. The battle data held locally gives the
 * banner, the description and the button states, while the server's reply gives the group's own
 * numbers. The static checks take the battle data and a server second and use no form state;
 * Update repeats the button checks while the page shows, so the buttons follow the clock. Opening
 * a page hides the menu, whereas entering the battle closes the whole frame and goes on to the
 * regular menu.
 */
#include "groups/zrFormGroupBattleMenu.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrServerManager.h"
#include "groups/zrGroupSteps.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrStallText.h"
#include "standings/zrBattleManager.h"
#include "standings/zrFormBattleMenu.h"

using namespace zrGroupSteps;

namespace {

namespace C = Common;

// A key that is missing or cannot be read counts as 0, so a battle without end_sec is never open.
int64_t Num(const nlohmann::json& g, const char* key) {
    return zrPayload::Int64(g, key, zrPayload::NUMBER).value_or(0);
}

bool Has_Group() {
    auto* cm = zrReach::Char();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    return d && !d->stGroupName.empty();
}

// Turns each backslash-slash pair into a plain slash. After the erase the slash itself stands at
// p, so the search goes on at p + 1.
std::string Unescape_Slashes(std::string s) {
    for (size_t p = s.find("\\/"); p != std::string::npos; p = s.find("\\/", p + 1)) s.erase(p, 1);
    return s;
}

}  // namespace

bool zrFormGroupBattleMenu::Is_Open(const nlohmann::json& g, int64_t iNow) {
    if (!(Num(g, "start_sec") < iNow && iNow < Num(g, "end_sec"))) return false;
    const int32_t h = zrObjectManager::Get_DateTime(iNow).iHour;
    // The end hour counts in full: with 9 and 21, entry stays possible through 21:59. start_hour
    // must not be greater than end_hour, or no hour matches.
    return Num(g, "start_hour") <= h && h <= Num(g, "end_hour");
}

bool zrFormGroupBattleMenu::Result_Shown(const nlohmann::json& g, int64_t iNow) {
    // Turns true shortly before the start: with 10 seconds left it is still false, with 9 it is
    // true. It stays true afterwards, as the difference goes negative.
    return Num(g, "start_sec") - iNow < 10;
}

bool zrFormGroupBattleMenu::Ended(const nlohmann::json& g, int64_t iNow) {
    // With end_sec 1000 this is false at 1060 and true from 1061.
    return iNow > Num(g, "end_sec") + 60;
}

std::string zrFormGroupBattleMenu::Description(const nlohmann::json& g) {
    const std::string text = zrStallText::Line_Breaks(zrPayload::Text(g, "desc").value_or(""));
    auto filled = zrFormBattleMenu::Format(text, {Num(g, "start_hour"), Num(g, "end_hour")});
    return filled ? *filled : text;
}

void zrFormGroupBattleMenu::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iSecond = 0;
    _Clear();
}

void zrFormGroupBattleMenu::_Clear() {
    if (!Get_FormNode()) return;
    // These are the six standing numbers that _Recv_GBLoc fills; the description in 18107 is not
    // cleared.
    for (int32_t id = 18101; id <= 18106; ++id) Set_Field(id, "");
}

void zrFormGroupBattleMenu::On_Visible() {
    const int32_t now = zrObjectManager::Get_Second();
    // Clearing is tied to the request, so coming back within the minute keeps the numbers already
    // shown.
    if (_iSecond + LOC_POLL_SEC < now) {
        _iSecond = now;
        _Clear();
        _Refresh_Info();
        zrFormSteps::Send(C::ZRC_GROUP_BATTLE_LOC, 0, 0);
    }
    if (!Has_Group()) {
        Set_Active("button", 18107, true);
        // _Refresh_Button returns early for a player without a group, so the enter button has to
        // be disabled here.
        Set_Enable("button", 18105, false);
    } else {
        Set_Active("button", 18107, false);
    }
    _Refresh_Button();
}

void zrFormGroupBattleMenu::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    if (zrObjectManager::Get_Second() % 10 == 0) _Refresh_Button();
}

void zrFormGroupBattleMenu::_Refresh_Info() {
    const nlohmann::json* g = GBattle();
    if (!g) return;
    const std::string url = Unescape_Slashes(zrPayload::Text(*g, "icon").value_or(""));
    if (auto* tex = Find_Texture(18101, nullptr, true)) {
        // An empty address leaves the banner as it is.
        if (!url.empty()) _Banner.Set_Banner(url, tex);
    } else {
        zrObjectManager::Log("tex == null");
    }
    Set_Field(18107, Description(*g));
    Set_Active("sprite", 18102, Ended(*g, zrReach::Server_Second()));
}

void zrFormGroupBattleMenu::_Refresh_Button() {
    const nlohmann::json* g = GBattle();
    if (!g || !Has_Group()) return;
    const int64_t now = zrReach::Server_Second();
    const bool result = Result_Shown(*g, now);
    Set_Active("button", 18102, result);
    Set_Active("button", 18106, !result);
    Set_Enable("button", 18105, Is_Open(*g, now));
}

bool zrFormGroupBattleMenu::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                       const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != C::ZRS_GROUP_BATTLE_LOC) return false;
    _Recv_GBLoc(StrJson);
    return true;
}

void zrFormGroupBattleMenu::_Recv_GBLoc(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_GBLoc error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    // The reply may arrive when the form has no node, and then there is nothing to draw into.
    if (!Get_FormNode()) return;
    const char* keys[] = {"rank", "ba", "ba_race", "ba_win1", "ba_win2", "ba_win3"};
    // The order of the keys decides the field: rank goes to 18101, ba to 18102 and ba_win3 to
    // 18106. A missing key shows 0, not a blank.
    for (int k = 0; k < 6; ++k) Set_Field(18101 + k, zrPayload::Int<int32_t>(*j, keys[k]).value_or(0));
}

void zrFormGroupBattleMenu::_On_Result() {
    if (!Has_Group()) return;
    _Open(C::ZR_FORM_GROUP_BATTLE_RESULT);
}

void zrFormGroupBattleMenu::_Open(int32_t iFormID) {
    Play(false, false, true);
    Play(true, iFormID, false, true);
}

void zrFormGroupBattleMenu::_Enter() {
    // Hiding the frame also closes the battle pages through its On_Invisible. The close list is
    // emptied before the regular menu is shown and added, so no earlier entry stays on it.
    Play(false, C::ZR_FORM_GROUP_BATTLE_BG, false, true);
    if (auto* gui = zrReach::GUI()) gui->Clear_CloseList();
    Play(true, C::ZR_FORM_REGULAR_MENU, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_REGULAR_MENU);
}

bool zrFormGroupBattleMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 18101:
            _Open(C::ZR_FORM_GROUP_BATTLE_REWARD);
            return true;
        case 18102:
            _On_Result();
            return true;
        case 18103:
            _Open(C::ZR_FORM_GROUP_BATTLE_RANK);
            return true;
        case 18104:
            _Open(C::ZR_FORM_GROUP_BATTLE_RECORD);
            return true;
        case 18105:
            _Enter();
            return true;
        case 18106:
            _Open(C::ZR_FORM_GROUP_BATTLE_MEMBER);
            return true;
        default:
            return false;
    }
}
