/*
 * Shows the regular races of one level as rows that can be opened, and keeps them current by the
 * server's minute. Choosing a level deletes the rows and requests the list; a later action
 * rebuilds them from the match manager, and Add_RaceList appends further races below. While the
 * form is active, Update polls once a minute for newer races. _iMinute and _iRefMin hold the
 * minutes already served by poll and request, so the two do not ask twice. _UITarget follows the
 * open row and must be reset whenever the rows are deleted.
 */
#include "competitions/zrFormRegularList.h"

#include <algorithm>
#include <cstdio>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrRemindManager.h"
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
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiScrollView.h"
#include "race/zrRaceManager.h"
#include "stable/zrRHorseManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr int32_t kMsgRaceNo = 177;

// Minute and second of the server's clock at UTC+8.
zrObjectManager::DateTime Server_Time() {
    return zrObjectManager::Get_DateTime(zrReach::Server_Second());
}

std::string Two(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

Node* Details(Node* row) {
    // The part of a row that unfolds; _Any_Open also uses it to tell whether a row is open.
    return row ? zrIFormBase::Find_Object(row, "WI_02102") : nullptr;
}

// The player rides in the race: a ride reminder, or a race horse entered in it.
bool Signed_Up(int32_t iRaceNo) {
    auto* om = zrReach::OM();
    if (!om) return false;
    if (auto* rm = om->Get_RemindManager(); rm && rm->Check_RList(iRaceNo)) return true;
    auto* hm = om->Get_RHorseManager();
    if (!hm) return false;
    const auto& list = hm->Get_HorseList();
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& h) { return h && h->Get_HorseData()->iRaceNo == iRaceNo; });
}

}  // namespace

// Checks run from the latest stage to the earliest, so the first match wins: a finished race that
// also has its start flag set shows as finished. Times are a second way in when a notice was
// missed. The comparisons are strict, so at exactly iStSec - ZR_SEC_RACE_CRAI a race without flags
// is still open to join. The last field tells _Draw_Row to show the race as full.
zrFormRegularList::State zrFormRegularList::Get_State(const zrRaceInfo& r, int32_t iNow) {
    const int64_t st = r.iStSec;  // a start from the server near the int limits must not overflow
    if (r.bFinish || st + C::ZR_SEC_RACE_FINISH < iNow) return {"table_disactive", "result_icon", true};
    if (r.bStart) return {"table_start", "start_icon", true};
    if (r.bCreateAi || st - C::ZR_SEC_RACE_CRAI < iNow) return {"table_result", "end_icon", true};
    return {"table_active", "join_icon", false};
}

// ---------------------------------------------------------------- binding and showing

void zrFormRegularList::ReLoad() {
    // In other modes nothing is bound here, and Update and the list builders also return early.
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // -1 equals no real minute, so the first request and the first poll are not held back.
    _iMinute = _iRefMin = -1;
    _List.clear();
    _UITarget = {};
    _WI2101P = zrObjectManager::FindEx("WI_02101P", plat::Handle<Node>(Get_FormNode()));
    if (Node* t = _WI2101P.get()) t->setActive(false);
}

void zrFormRegularList::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* sv = Get_FormNode() ? Find_ScrollView(2101) : nullptr) {
        // Position and clip offset are reset together, so the list starts from its top again after
        // earlier scrolling.
        sv->node()->setLocalPosition({0, -36, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
    if (const char* title =
            _iMode >= 0 && _iMode <= 6 ? zrFormMatchInfo::Get_ModeInfo(_iMode).stTitle : nullptr)
        Set_Sprite(2199, title);
    else
        zrObjectManager::Error_Log("Regular season error mode=" + std::to_string(_iMode));
    // Sends nothing if this level was already requested during the current minute, for instance by
    // the action that chose it.
    _Recv_MatchMode(_iMode);
    zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, uint16_t(C::ZR_FORM_REGULAR_LIST));
}

// One list request per level and server minute; other race kinds share the code and are ignored.
void zrFormRegularList::_Recv_MatchMode(int32_t iLevel) {
    if (iLevel < 0 || iLevel > 6) return;
    const int32_t minute = Server_Time().iMin;
    if (iLevel == _iMode && minute == _iRefMin) return;
    _iMode = iLevel;
    _iRefMin = minute;
    // The poll of this minute would ask for the whole level again before the list is back
    // (highest number 0) and the rows would come twice.
    _iMinute = minute;
    // The old level's rows go at once; the new ones are made when ZRA_RF_MATCH_LIST arrives.
    _Del_List();
    zrFormSteps::Send(C::ZRC_RACE_LIST, iLevel, 0);
}

void zrFormRegularList::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    const auto t = Server_Time();
    // Polls at second 2 of a minute. Update can run many times within that second, so _iMinute
    // lets just the first run through.
    if (t.iSecond != 2 || t.iMin == _iMinute) return;
    _iMinute = t.iMin;
    if (_iMode < 0 || _iMode > 6) return;
    auto* sm = zrReach::SMatch();
    // Sends the highest race number known for the level, or 0 without a match manager, along with
    // the level itself.
    zrFormSteps::Send(C::ZRC_MATCH_CHECK, sm ? sm->Get_MaxRaceNo(_iMode) : 0, uint16_t(_iMode));
}

void zrFormRegularList::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    switch (iTypeID) {
        case C::ZRA_RF_MATCH_MODE:
            _Recv_MatchMode(dwDa1);
            break;
        case C::ZRA_RF_MATCH_RETURN_MODE:
            // Read by _Back to choose the page to return to.
            _iRetMode = dwDa1;
            break;
        case C::ZRA_RF_MATCH_LIST:
            _Refresh_List();
            break;
        case C::ZRA_RF_RACE_SIGNUP: {
            auto* sm = zrReach::SMatch();
            // Redraws just the count and the player's mark; a race without a row here is skipped
            // by _Draw_Notice.
            if (auto r = sm ? sm->Get_RaceInfo(dwDa1) : nullptr) _Draw_Notice(dwDa1, *r, true);
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------- rows

// The rows go with the open one.
void zrFormRegularList::_Del_List() {
    zrFormRaceListPage::_Del_List();
    _UITarget = {};
}

Node* zrFormRegularList::_Add_Row(const std::shared_ptr<zrRaceInfo>& r, float y) {
    Node* row = Duplicate(_WI2101P.get(), 0, y);
    if (!row) return nullptr;
    row->setName("WI_02101");
    row->setActive(true);
    // Listed before it is drawn, so a row left blank by _Draw_Row can still be found and deleted.
    _List.emplace_back(r->iRaceNo, row);
    _Draw_Row(*r, row);
    return row;
}

void zrFormRegularList::_Refresh_List() {
    // Set even when the mode check below returns: a list that has just arrived makes this minute's
    // poll unnecessary.
    _iMinute = Server_Time().iMin;
    if (zrFormSteps::Mode() != 2) return;
    _Del_List();
    if (!_WI2101P) {
        zrObjectManager::Error_Log("Refresh_Season p == null");
        return;
    }
    auto* sm = zrReach::SMatch();
    if (!sm) return;
    const auto list = sm->Get_RDList(_iMode);
    // Caps the number of rows at MAX_ROWS.
    const size_t count = zrRowCap::Rows(list.size(), MAX_ROWS, "Refresh_List races");
    for (size_t k = 0; k < count; ++k) _Add_Row(list[k], ROW_TOP - ROW_STEP * float(k));
}

void zrFormRegularList::Add_RaceList(const std::vector<std::shared_ptr<zrRaceInfo>>& List) {
    if (zrFormSteps::Mode() != 2) return;
    if (!_WI2101P) {
        zrObjectManager::Error_Log("Add_RaceList WI_02101P == null");
        return;
    }
    // Taken before the loop, because _Add_Row makes _List longer. With three rows present the
    // first new one lands at ROW_TOP - 3 * ROW_STEP, directly below them.
    const float n = float(_List.size());
    // An open row takes more height, so new rows start lower by that amount.
    const float extra = _Any_Open() ? OPEN_EXTRA : 0;
    // The inner minimum keeps this unsigned subtraction from wrapping when the list is already at
    // the limit or above it.
    const size_t room = MAX_ROWS - std::min(MAX_ROWS, _List.size());
    const size_t count = zrRowCap::Rows(List.size(), room, "Add_RaceList");
    // A null entry is skipped but still uses up its position, leaving a gap.
    for (size_t k = 0; k < count; ++k)
        if (List[k]) _Add_Row(List[k], ROW_TOP - ROW_STEP * float(k) - ROW_STEP * n - extra);
}

bool zrFormRegularList::_Any_Open() const {
    return std::any_of(_List.begin(), _List.end(), [](const zrObject& o) {
        Node* d = Details(o.Get_Object());
        return d && d->activeSelf();
    });
}

void zrFormRegularList::_Draw_Row(zrRaceInfo& r, Node* d) {
    auto* rm = zrReach::Race();
    auto path = rm ? rm->Get_PathList().Get_PathInfo(r.iMapNo, r.iWayNo) : nullptr;
    if (!path) return;  // a course outside the catalogue leaves the row blank
    Set_Field(2100, path->iTotalDistance, d);
    // Course names are messages starting at 40: map 3 reads message 43.
    Set_Field(2101, zrFormSteps::Message(r.iMapNo + 40), d);
    Set_Field(2102, Two(r.iHour) + ":" + Two(r.iMinute), d);
    Node* info = Details(d);
    // What follows needs the unfolding part; without it the row keeps the distance, name and time
    // written above.
    if (!info) return;
    Set_Active("sprite", 2107, Signed_Up(r.iRaceNo), d);
    Set_Field(2103, zrStallText::Fill(zrFormSteps::Message(kMsgRaceNo), {int64_t(r.iRaceNo)}), info);
    Set_Field(2105, r.iFee, info);
    Set_Sprite(2105, r.iControl != 0 ? "manual" : "auto", info);
    Set_Sprite(2106, "path" + std::to_string(r.iMapNo) + "_" + std::to_string(r.iWayNo), info);
    Set_Sprite(2108, r.iWeather != 0 ? "weather02" : "weather01", info);
    const State s = Get_State(r, zrReach::Server_Second());
    Set_Sprite(2102, s.stRow, d);
    Set_Sprite(2101, s.stIcon, d);
    // Written into the race record itself, not just the display, so a later redraw of the count
    // alone also shows the field as full.
    if (s.bFull) r.iSignUp = r.iSignMax;
    Set_Field(2104, zrFormMatchInfo::Field_Count(r.iSignUp, r.iSignMax), info);
}

// Leaves background and icon alone, so a change of state needs _Draw_Row.
void zrFormRegularList::_Draw_Count(zrRaceInfo& r, Node* d) {
    Node* info = Details(d);
    if (!info) return;
    Set_Active("sprite", 2107, Signed_Up(r.iRaceNo), d);
    Set_Field(2104, zrFormMatchInfo::Field_Count(r.iSignUp, r.iSignMax), info);
}

void zrFormRegularList::_Draw_Notice(int32_t iRaceNo, zrRaceInfo& r, bool bCount) {
    Node* row = Get_Row(iRaceNo);
    if (!row) return;
    if (bCount)
        _Draw_Count(r, row);
    else
        _Draw_Row(r, row);
}

// ---------------------------------------------------------------- rows opening

// A tapped row has played its own opening; the row open before closes.
bool zrFormRegularList::On_TweenPlay(int32_t iFID, plat::UiPlayTween* PlayTween) {
    if (iFID != 2101) return false;
    Node* n = PlayTween ? PlayTween->node() : nullptr;
    // Also -1 when PlayTween is null.
    const int32_t index = _Index_Of(n);
    if (index < 0) {
        zrObjectManager::Error_Log("Click_Tween index = -1");
        return true;
    }
    Node* open = _UITarget.get();
    // Another open row is played backwards to close it. The tapped row is left out, since its own
    // tween is already running.
    if (open && open != n)
        for (auto* t : open->getComponents<plat::UiPlayTween>()) t->Play(false);
    _UITarget = plat::Handle<Node>(n);
    return true;
}

// ---------------------------------------------------------------- buttons and leaving

void zrFormRegularList::_Back(bool bSound) {
    // A return mode other than 0 leads back to the stall page, 0 to the regular race menu.
    const int32_t page = _iRetMode != 0 ? C::ZR_FORM_STALL_ACTIVE : C::ZR_FORM_REGULAR_MENU;
    Play(false, false, true);
    Play(true, page, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(page);
    if (bSound) zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

bool zrFormRegularList::On_Escape() {
    return Escape_Close(false, [this] { _Back(true); });
}

bool zrFormRegularList::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    if (iFID != 2100 && iFID != 2101 && iFID != 2102) return false;
    auto* gui = zrReach::GUI();
    // A click refused by the lock still counts as handled, so quick repeated taps do not go on to
    // other handlers.
    if (!gui || !gui->Check_SkipTick(ACTION_LOCK_MS)) return true;
    if (iFID == 2100) {
        _Back(false);
        return true;
    }
    // A row's buttons sit three levels below the row.
    Node* row = Button ? Button->node() : nullptr;
    // Stops early if a parent is missing; the null row then gives index -1 and is logged below.
    for (int i = 0; i < 3 && row; ++i) row = row->parent();
    const int32_t index = _Index_Of(row);
    if (index < 0) {
        zrObjectManager::Error_Log(iFID == 2102 ? "On_Detail index = -1" : "On_Reward index = -1");
        return true;
    }
    const int32_t race = _List[size_t(index)].Get_ID();
    if (iFID == 2102) {
        zrFormSteps::Send(C::ZRC_MATCH_INFO, race, 0);
        // The race number goes out before the form opens, so the form already has it when shown.
        zrFormSteps::Broadcast(C::ZRA_RF_RACE_NO, race);
        Play(true, C::ZR_FORM_MATCH_INFO, false, true);
        // Details replace this page, while the prize table in the other branch opens with the list
        // still showing.
        Play(false, false, true);
        gui->Add_CloseList(C::ZR_FORM_MATCH_INFO);
    } else {
        // Must come before Play: the prize form stores this number and requests its prizes as soon
        // as it becomes visible, so the other order would ask for the race chosen before.
        zrFormSteps::Broadcast(C::ZRA_RF_RACE_NO, race);
        Play(true, C::ZR_FORM_MATCH_REWARD, false, true);
    }
    return true;
}
