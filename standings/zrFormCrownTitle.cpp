/*
 * Frames the forms of one series: shown, it opens the series menu or its race list; hidden, it
 * closes all the forms its twin record names. A mode action raised beforehand chooses between the
 * two, and the choice lasts for one showing. The crown frame also writes a header from the first
 * listed race.
 */
#include "standings/zrFormCrownTitle.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "stable/zrStallText.h"
#include "standings/zrCrownManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

// Takes the month and the day as its two arguments.
constexpr int32_t kMsgDate = 451;

}  // namespace

const zrSeriesFrameTwin zrFormSeriesTitle::CROWN{
    C::ZR_FORM_CROWN_TITLE,
    C::ZRA_RF_CROWN_TITLE_MODE,
    C::ZR_FORM_CROWN_MENU,
    C::ZR_FORM_CROWN_LIST,
    {C::ZR_FORM_CROWN_MENU, C::ZR_FORM_CROWN_RANK, C::ZR_FORM_CROWN_REWARD, C::ZR_FORM_CROWN_RECORD,
     C::ZR_FORM_CROWN_LIST},
    4400,
    4401,
    10,
    true};

// The header is off here because _Refresh_Header reads only the crown manager.
const zrSeriesFrameTwin zrFormSeriesTitle::HONOR{
    C::ZR_FORM_HONOR_TITLE,
    C::ZRA_RF_HONOR_TITLE_MODE,
    C::ZR_FORM_HONOR_MENU,
    C::ZR_FORM_HONOR_LIST,
    {C::ZR_FORM_HONOR_MENU, C::ZR_FORM_HONOR_RANK, C::ZR_FORM_HONOR_REWARD, C::ZR_FORM_HONOR_RECORD,
     C::ZR_FORM_HONOR_LIST},
    19200,
    19201,
    12,
    false};

void zrFormSeriesTitle::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iMode = 0;
}

void zrFormSeriesTitle::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // The mode is only stored; it must arrive before the frame is shown, as On_Visible is what
    // reads it.
    if (iTypeID == _Twin.iModeCode) _iMode = dwDa1;
}

void zrFormSeriesTitle::On_Visible() {
    zrIFormBase::On_Visible();
    Play(true, _iMode != 0 ? _Twin.iList : _Twin.iMenu, false, true);
    if (_Twin.bHeader) _Refresh_Header();
}

void zrFormSeriesTitle::_Refresh_Header() {
    auto* cm = zrReach::Crown();
    // Without a first race the three header fields are emptied, so no earlier series' text
    // remains.
    if (!cm || cm->Get_CrownList().empty() || !cm->Get_CrownList().front()->RaceInfo) {
        for (int32_t n : {1, 2, 3}) Set_Field(_Twin.iForm + n, std::string());
        return;
    }
    const zrRaceInfo& r = *cm->Get_CrownList().front()->RaceInfo;
    const auto t = zrObjectManager::Get_DateTime(r.iStSec);
    // Here iSpRace is itself the message number, while the crown menu adds one for its own text.
    Set_Field(_Twin.iForm + 1, zrFormSteps::Message(r.iSpRace));
    Set_Field(_Twin.iForm + 2, zrStallText::Fill(zrFormSteps::Message(kMsgDate), {t.iMonth, t.iDay}));
    Set_Field(_Twin.iForm + 3, std::string("00:00 - 23:59"));
}

void zrFormSeriesTitle::On_Invisible() {
    // Back to 0, so a showing with no new mode action starts at the menu.
    _iMode = 0;
    for (int32_t id : _Twin.aClose) Play(false, id, false, true);
}

void zrFormSeriesTitle::_Close() {
    // The frame is hidden before the main map opens, and the map is then put on the close list.
    Play(false, false, true);
    Play(true, C::ZR_FORM_MAIN_MAP, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
}

bool zrFormSeriesTitle::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == _Twin.iClose) {
        _Close();
        return true;
    }
    if (iFID == _Twin.iHelp) {
        // The topic is raised before the help form opens, so the form can know it when shown.
        if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HELP_MODE, _Twin.iTopic, nullptr);
        Play(true, C::ZR_FORM_HELP, false, true);
        return true;
    }
    return false;
}

bool zrFormSeriesTitle::On_Escape() {
    // Escape is given the same _Close as the close button, so both ways out end at the main map.
    return Escape_Close(true, [this] { _Close(); });
}
