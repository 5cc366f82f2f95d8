/*
 * Frames the four team pages and keeps one of them open at a time. The chosen page is remembered
 * in _iPage, so hiding and showing the menu returns to it, while ReLoad goes back to the first.
 * The out-of-season notice stays hidden after a reload until ZRA_RF_TEAM_STATE arrives, which the
 * info page raises when it draws.
 */
#include "groups/zrFormTeamMenu.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrServerManager.h"
#include "groups/zrGroupSteps.h"
#include "groups/zrTeamManager.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

namespace {
namespace C = Common;
constexpr int32_t kHelpTeam = 14;
// The order is tied to the tab buttons: 22102 opens entry 0 and 22105 entry 3, so moving an entry
// changes which page a button opens.
constexpr int32_t kPages[] = {C::ZR_FORM_TEAM_INFO, C::ZR_FORM_TEAM_LIST, C::ZR_FORM_TEAM_RANK,
                              C::ZR_FORM_TEAM_REWARD};
}  // namespace

void zrFormTeamMenu::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    _iPage = 0;
    zrIFormBase::ReLoad();
    Set_Active("widget", 22101, false);
    const zrSetting& s = Setting();
    auto* sm = zrReach::Server();
    // Both dates use the current month of the server clock, since the settings give days only.
    // Without a server manager the month reads 0.
    const int32_t month = sm ? zrObjectManager::Get_DateTime(sm->Get_Second()).iMonth : 0;
    Set_Field(22101, zrStallText::Fill("{0}/{1} ~ {2}/{3}", {s.iTeStaDay, month, s.iTeEndDay, month}));
    Set_Field(22102, zrStallText::Fill("{0}:00 - {1}:00", {s.iTeStaHour, s.iTeEndHour}));
}

void zrFormTeamMenu::On_Visible() {
    zrIFormBase::On_Visible();
    // A page number outside 1 to 3 falls back to the first page, which keeps the index inside
    // kPages.
    const int32_t page = _iPage >= 1 && _iPage <= 3 ? _iPage : 0;
    Play(true, kPages[page], false, true);
}

void zrFormTeamMenu::On_Invisible() {
    for (int32_t id : kPages)
        if (Shown(id)) Play(false, id, false, true);
}

void zrFormTeamMenu::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID != C::ZRA_RF_TEAM_STATE) return;
    auto* tm = zrReach::Team();
    // The notice is hidden only when a team manager exists and reports the season as running.
    Set_Active("widget", 22101, !(tm && tm->Check_TeamRange()));
}

bool zrFormTeamMenu::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    for (int32_t id : kPages) Play(false, id, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

void zrFormTeamMenu::_Show_Page(int32_t iPage) {
    _iPage = iPage;
    // One pass both opens and closes: with iPage 2, entries 0, 1 and 3 are closed and entry 2 is
    // opened.
    for (int32_t i = 0; i < 4; ++i) Play(i == iPage, kPages[i], false, true);
}

bool zrFormTeamMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 22100:
            Play(false, false, true);
            for (int32_t id : kPages) Play(false, id, false, true);
            if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
            return true;
        case 22101:
            Broadcast(C::ZRA_RF_HELP_MODE, kHelpTeam);
            Play(true, C::ZR_FORM_HELP, false, true);
            return true;
        case 22102:
        case 22103:
        case 22104:
        case 22105:
            _Show_Page(iFID - 22102);
            return true;
        default:
            return false;
    }
}
