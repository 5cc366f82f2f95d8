/*
 * Shows the player's season figures with a countdown to the season's end, and leads on to a
 * level's race list, the ranking, the help or the main map. Showing the form redraws the figures,
 * looks at whether the season is over and asks the server for the player's rank. After that the
 * per-second update and the season-data action end in the same redraw, which reads the character
 * and server managers afresh and keeps no copy of the figures.
 */
#include "competitions/zrFormRegularMenu.h"

#include <cstdio>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

constexpr int64_t kDay = 86400;
constexpr int32_t kMsgDaysLeft = 233;

}  // namespace

int32_t zrFormRegularMenu::Level_Of(int32_t iFID) {
    // Indexed by button number less 2001, so button 2003 opens level 4. Level 0 is a real level,
    // which is why "no level" has to be -1.
    static constexpr int32_t kLevels[] = {0, 5, 4, 3, 2, 1, 6};  // buttons 2001 .. 2007
    return iFID >= 2001 && iFID <= 2007 ? kLevels[iFID - 2001] : -1;
}

std::string zrFormRegularMenu::Time_Left(int64_t iLeft) {
    if (iLeft <= 0) return {};
    // Exactly one day still counts as hours: 86400 gives "24:00:00", while 90000 gives 1 day and 1
    // hour.
    if (iLeft > kDay)
        return zrStallText::Fill(zrFormSteps::Message(kMsgDaysLeft), {iLeft / kDay, iLeft % kDay / 3600});
    const int h = int(iLeft / 3600), m = int(iLeft % 3600 / 60), sec = int(iLeft % 60);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, sec);
    return buf;
}

void zrFormRegularMenu::On_Visible() {
    zrIFormBase::On_Visible();
    _Refresh_Time();
    _Check_Season();
    zrFormSteps::Send(C::ZRC_REGULAR_RANK, 0, 0);
}

void zrFormRegularMenu::Update() {
    if (zrFormSteps::Mode() != 2) return;
    const int32_t now = zrObjectManager::Get_Second();
    if (now == _iSecond) return;
    _iSecond = now;
    _Refresh_Time();
}

void zrFormRegularMenu::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == C::ZRA_RF_REGULAR_DATA) _Refresh_Time();
}

void zrFormRegularMenu::_Refresh_Time() {
    if (!Get_FormNode()) return;
    auto* cm = zrReach::Char();
    if (cm && cm->Get_PData()) {
        Set_Field(2001, cm->Get_PData()->iBonus);
        Set_Field(2002, cm->Get_PData()->NumReRace);
    }
    auto* srv = zrReach::Server();
    if (!srv) return;
    // Once the end has passed the difference is zero or negative, and Time_Left turns that into an
    // empty text.
    Set_Field(2003, Time_Left(int64_t(srv->Get_Setting().iReEndSec) - srv->Get_Second()));
}

// One new-season request for each season start value, once that season has ended.
void zrFormRegularMenu::_Check_Season() {
    auto* srv = zrReach::Server();
    if (!srv) return;
    const zrSetting& s = srv->Get_Setting();
    if (s.iReStSec == _iStSec) return;
    _iStSec = s.iReStSec;
    if (int64_t(s.iReEndSec) - srv->Get_Second() < 0) zrFormSteps::Send(C::ZRC_REGULAR_DATA, 0, 0);
}

void zrFormRegularMenu::_Switch(int32_t iFormID) {
    Play(false, false, true);
    Play(true, iFormID, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(iFormID);
}

bool zrFormRegularMenu::On_Escape() {
    return Escape_Close(true, [this] { _Switch(C::ZR_FORM_MAIN_MAP); });
}

bool zrFormRegularMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (const int32_t level = Level_Of(iFID); level >= 0) {
        // The level and return mode go out before the switch, so the list form can take them in
        // before it is shown.
        zrFormSteps::Broadcast(C::ZRA_RF_MATCH_MODE, level);
        zrFormSteps::Broadcast(C::ZRA_RF_MATCH_RETURN_MODE, 0);
        _Switch(C::ZR_FORM_REGULAR_LIST);
        return true;
    }
    switch (iFID) {
        case 2000:
            _Switch(C::ZR_FORM_MAIN_MAP);
            return true;
        case 2008:
            _Switch(C::ZR_FORM_REGULAR_RANK);
            return true;
        case 2009:
            zrFormSteps::Broadcast(C::ZRA_RF_HELP_MODE, 0);
            Play(true, C::ZR_FORM_HELP, false, true);
            return true;
        default:
            return false;
    }
}
