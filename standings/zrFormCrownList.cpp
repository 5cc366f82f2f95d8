/*
 * Lists the races of one series, crown or honor, with the twin record choosing the manager, widget
 * numbers, texts and neighbouring forms. A refresh action deletes the rows and copies new ones
 * from a hidden template found in ReLoad, so ReLoad must have run first. Race notices and sign-up
 * actions then redraw single rows, found by race number. A pressed button is traced back to its
 * row, and the row's race number is handed to the form that opens.
 */
#include "standings/zrFormCrownList.h"

#include <cstdio>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "race/zrRaceManager.h"
#include "stable/zrStallText.h"
#include "standings/zrCrownManager.h"
#include "standings/zrHonorManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

}  // namespace

// The values follow the field order of zrSeriesListTwin. Widget numbers are counted from the form
// id, so the two layouts must number their widgets alike.
const zrSeriesListTwin zrFormSeriesList::CROWN{C::ZR_FORM_CROWN_LIST, C::ZRA_RF_CROWN_LIST,
                                               C::ZR_MODE_CROWN,      C::ZR_FORM_CROWN_TITLE,
                                               C::ZR_FORM_CROWN_MENU, false,
                                               "table_purple"};
const zrSeriesListTwin zrFormSeriesList::HONOR{C::ZR_FORM_HONOR_LIST, C::ZRA_RF_HONOR_LIST,
                                               C::ZR_MODE_HONOR,      C::ZR_FORM_HONOR_TITLE,
                                               C::ZR_FORM_HONOR_MENU, true,
                                               "table_championship"};

std::string zrFormSeriesList::Count_Text(int32_t iSignUp, int32_t iSignMax) {
    return zrFormMatchInfo::Field_Count(iSignUp, iSignMax);
}

// Pads the widget number to five digits: n = 1 gives "WI_04901" for form 4900 and "WI_19701" for
// form 19700.
std::string zrFormSeriesList::_Name(int32_t n) const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "WI_%05d", int(W(n)));
    return buf;
}

// Gives the common base, enough to look up a race by number; the lists have separate getters and
// are chosen in _Races. Null without an object manager.
const zrSeriesManagerBase* zrFormSeriesList::_Series() const {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return nullptr;
    if (_Twin.bHonor) return om->Get_HonorManager();
    return om->Get_CrownManager();
}

const zrSeriesManagerBase::RaceList* zrFormSeriesList::_Races() const {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return nullptr;
    if (_Twin.bHonor) {
        auto* m = om->Get_HonorManager();
        return m ? &m->Get_HonorList() : nullptr;
    }
    auto* m = om->Get_CrownManager();
    return m ? &m->Get_CrownList() : nullptr;
}

// ---------------------------------------------------------------- binding

void zrFormSeriesList::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _List.clear();
    Node* tpl = nullptr;
    // The template row carries the first widget's name plus "P", such as "WI_04901P", and is
    // looked up from this form's node. It is kept inactive, as it only serves for copying.
    if (Get_FormNode())
        tpl = zrObjectManager::FindEx(_Name(1) + "P", plat::Handle<Node>(Get_FormNode())).get();
    _Template = plat::Handle<Node>(tpl);
    if (tpl) tpl->setActive(false);
}

// Both twins report the regular list's form id here, not their own.
void zrFormSeriesList::On_Visible() {
    // The rows come from the last refresh; nothing is asked here.
    zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, uint16_t(C::ZR_FORM_REGULAR_LIST));
}

// ---------------------------------------------------------------- rows

void zrFormSeriesList::_Refresh_List() {
    if (zrFormSteps::Mode() != 2) return;
    // Old rows go before the checks, so a missing template or manager leaves an empty list and not
    // outdated rows.
    _Del_List();
    Node* tpl = _Template.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Refresh_List WI" + std::to_string(W(1)) + "P == null");
        return;
    }
    const auto* races = _Races();
    if (!races) return;
    const int32_t now = zrReach::Server_Second();
    const size_t n = zrRowCap::Rows(races->size(), MAX_ROWS, "Refresh_List series");
    // Rows are placed by index, not by the number drawn so far: the third, i = 2, sits at 242 - 2
    // * 146 = -50.
    for (size_t i = 0; i < n; ++i) {
        const auto& d = (*races)[i];
        // A failed copy leaves a gap: the next row still moves down.
        Node* row = Duplicate(tpl, ROW_X, ROW_Y - ROW_STEP * float(i));
        if (!row || !d || !d->RaceInfo) continue;
        // The copy gets the name without "P", so it does not share the template's name.
        row->setName(_Name(1));
        row->setActive(true);
        // The row is entered under its race number before it is filled; notices and button presses
        // find it through this entry.
        _List.emplace_back(d->RaceInfo->iRaceNo, row);
        _Set_RaceInfo(d->RaceInfo.get(), row, now);
    }
}

// Fills the row from the outside in and stops where something is missing: without path data
// nothing is written, and without the inner widget only distance, name and start time are. It can
// also change r, see the sign-up count below.
void zrFormSeriesList::_Set_RaceInfo(zrRaceInfo* r, Node* d, int32_t iNow) {
    if (!r || !d) return;
    auto* rm = zrReach::Race();
    auto path = rm ? rm->Get_PathList().Get_PathInfo(r->iMapNo, r->iWayNo) : nullptr;
    if (!path) return;
    Set_Field(W(1), std::to_string(path->iTotalDistance) + "m", d);
    // Honor names change every four special races: iSpRace 9 gives 9 / 4 + 3001 = 3003. Crown
    // names go by map: map 3 gives message 43.
    const int32_t name = _Twin.bHonor ? r->iSpRace / 4 + 3001 : r->iMapNo + 40;
    Set_Field(W(2), zrFormSteps::Message(name), d);
    Set_Field(W(3), zrStallText::Fill("{0:00}:{1:00}", {r->iHour, r->iMinute}), d);
    Node* inner = Find_Object(d, _Name(2));
    if (!inner) return;
    Set_Sprite(W(4), r->iControl != 0 ? "manual" : "auto", inner);
    Set_Sprite(W(5), "path" + std::to_string(r->iMapNo) + "_" + std::to_string(r->iWayNo), inner);
    Set_Field(W(4), zrStallText::Fill(zrFormSteps::Message(177), {int64_t(r->iRaceNo)}), inner);
    Set_Field(W(6), std::to_string(r->iFee), inner);
    // A race also counts as over once ZR_SEC_RACE_FINISH seconds have passed since its start, even
    // if the finish flag has not come. The sum is made in 64 bits so that it cannot overflow.
    const bool bOver = r->bFinish || int64_t(r->iStSec) + C::ZR_SEC_RACE_FINISH < iNow;
    const bool bClosed = bOver || r->bStart || r->bCreateAi;
    // This writes to the race record itself and not to a copy. During a rebuild that is the
    // manager's record, so 5 of 12 becomes 12 of 12 there too, and a later count redraw also shows
    // it full.
    if (bClosed) r->iSignUp = r->iSignMax;
    Set_Field(W(5), Count_Text(r->iSignUp, r->iSignMax), inner);
    // Only a race that is over turns grey; one that is closed but still to finish keeps the open
    // background.
    Set_Sprite(W(1), bOver ? "table_disactive" : _Twin.stOpenBG, d);
    Set_Sprite(W(6), r->iWeather != 0 ? "weather02" : "weather01", _Twin.bHonor ? inner : d);
}

// ---------------------------------------------------------------- notices

void zrFormSeriesList::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // A sign-up touches one row's count, while the twin's own refresh code rebuilds all rows; the
    // other series' code is ignored.
    if (iTypeID == C::ZRA_RF_RACE_SIGNUP)
        _Refresh_Signup(dwDa1);
    else if (iTypeID == _Twin.iRefresh)
        _Refresh_List();
}

void zrFormSeriesList::_Refresh_Signup(int32_t iRaceNo) {
    const auto* m = _Series();
    const zrRaceData* d = m ? m->Get_RaceData(iRaceNo) : nullptr;
    if (d && d->RaceInfo) _Draw_Notice(iRaceNo, *d->RaceInfo, true);
}

// Asks the manager and not the rows, so a race beyond MAX_ROWS is still held by this form.
bool zrFormSeriesList::_Holds(int32_t iRaceNo) const {
    const auto* m = _Series();
    return m && m->Get_RaceData(iRaceNo);
}

void zrFormSeriesList::_Draw_Notice(int32_t iRaceNo, zrRaceInfo& r, bool bCount) {
    Node* row = Get_Row(iRaceNo);
    // Without bCount the whole row is drawn again, including the closed and over states; with it
    // only the count text changes. A race with no row draws nothing.
    if (!bCount) {
        if (row) _Set_RaceInfo(&r, row, zrReach::Server_Second());
        return;
    }
    Node* inner = row ? Find_Object(row, _Name(2)) : nullptr;
    if (inner) Set_Field(W(5), Count_Text(r.iSignUp, r.iSignMax), inner);
}

// ---------------------------------------------------------------- buttons

void zrFormSeriesList::_On_Detail(plat::UiButton* Button) {
    // The row is found through the parent of the button's node; a missing button or node passes
    // null.
    const int32_t index = _Index_Of(Button && Button->node() ? Button->node()->parent() : nullptr);
    if (index < 0) {
        zrObjectManager::Error_Log("On_Detail index = -1");
        return;
    }
    const int32_t race = _List[size_t(index)].Get_ID();
    zrFormSteps::Send(C::ZRC_MATCH_INFO, race, 0);
    if (auto* gui = zrReach::GUI()) {
        gui->On_Action(C::ZRA_RF_MATCH_MODE, _Twin.iCardMode, nullptr);
        gui->On_Action(C::ZRA_RF_RACE_NO, race, nullptr);
    }
}

void zrFormSeriesList::_On_Reward(plat::UiButton* Button) {
    const int32_t index = _Index_Of(Button && Button->node() ? Button->node()->parent() : nullptr);
    if (index < 0) {
        zrObjectManager::Error_Log("On_Reward bet index = -1");
        return;
    }
    // The race number is raised before the prize form opens. The list stays open beneath it.
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_RACE_NO, _List[size_t(index)].Get_ID(), nullptr);
    Play(true, C::ZR_FORM_MATCH_REWARD, false, true);
}

bool zrFormSeriesList::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    // The race is read from the row and passed on before the card opens and this list closes. The
    // frame is closed last, by its form id.
    if (iFID == W(2)) {
        _On_Detail(Button);
        Play(true, C::ZR_FORM_MATCH_INFO, false, true);
        Play(false, false, true);
        Play(false, _Twin.iFrame, false, true);
        if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MATCH_INFO);
        return true;
    }
    if (iFID == W(1)) {
        _On_Reward(Button);
        return true;
    }
    // The back button has the form's own id as its number.
    if (iFID == W(0)) {
        Play(false, false, true);
        Play(true, _Twin.iMenu, false, true);
        return true;
    }
    return false;
}
