/*
 * Shows the bet races as rows cloned from one template and keeps them current. Opening the form
 * requests the list; a refresh code then rebuilds the rows from the bet manager, Add_BetList
 * appends below those present, and notices redraw a single row. Update sends a periodic check to
 * the server while the form is active. Binding, list building and the clock run only in mode 2. A
 * click finds its row by climbing up from the pressed button, and the row's race number is passed
 * on to the form it opens.
 */
#include "competitions/zrFormBetList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "competitions/zrBetManager.h"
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
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "race/zrRaceManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

std::string Clock(int32_t h, int32_t m) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int(h), int(m));
    return buf;
}

// Finished, started, field formed, or more than 420 s past its start.
bool Closed(const zrRaceInfo& r, int32_t iNow) {
    // The sum is taken in 64 bits so that a start time near the 32-bit maximum cannot overflow.
    return r.bFinish || r.bStart || r.bCreateAi || int64_t(r.iStSec) + C::ZR_SEC_RACE_FINISH < iNow;
}

}  // namespace

std::string zrFormBetList::Deadline(int32_t iHour, int32_t iMinute) {
    // Fifteen minutes before the start, as minutes of the day. The remainder keeps its sign in
    // C++, so a start at 00:10 gives -5, and adding 1440 makes it 1435, or 23:55.
    int32_t m = (iHour * 60 + iMinute - 15) % 1440;
    if (m < 0) m += 1440;
    return Clock(m / 60, m % 60);
}

// ---------------------------------------------------------------- binding

void zrFormBetList::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _List.clear();
    Node* tpl = Get_FormNode() ? Find_Object(Get_FormNode(), "SV_13100/WI_13101P") : nullptr;
    // When the expected path does not lead to the template, it is searched for by name below the
    // form node.
    if (!tpl && Get_FormNode())
        tpl = zrObjectManager::FindEx("WI_13101P", plat::Handle<Node>(Get_FormNode())).get();
    _WI13101P = plat::Handle<Node>(tpl);
    // The template itself stays hidden; _Add_Row activates each clone.
    if (tpl) tpl->setActive(false);
}

void zrFormBetList::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* sv = Find_ScrollView(13100)) {
        // Position and clip offset are both set on every opening, so an earlier scroll position
        // does not carry over.
        sv->node()->setLocalPosition({-90, 114, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, -149};
    }
    zrFormSteps::Send(C::ZRC_BET_LIST, 0, 0);
    zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, uint16_t(C::ZR_FORM_REGULAR_LIST));
}

// ---------------------------------------------------------------- rows

void zrFormBetList::_Refresh_List() {
    if (zrFormSteps::Mode() != 2) return;
    _Del_List();
    if (!_WI13101P) {
        zrObjectManager::Error_Log("Refresh_List WI13101P == null");
        return;
    }
    auto* bm = zrReach::Bet();
    if (!bm) return;
    const auto& list = bm->Get_BetList();
    const size_t n = zrRowCap::Rows(list.size(), MAX_ROWS, "Refresh_List bets");
    for (size_t i = 0; i < n; ++i)
        if (list[i]) _Add_Row(*list[i]);
}

void zrFormBetList::Add_BetList(const std::vector<std::shared_ptr<zrRaceData>>& AddList) {
    if (zrFormSteps::Mode() != 2) return;
    if (!_WI13101P) {
        zrObjectManager::Error_Log("Add_BetList WI13101P == null");
        return;
    }
    // The sizes are unsigned, so the minimum keeps the difference from wrapping to a huge number
    // should the list ever exceed MAX_ROWS.
    const size_t room = MAX_ROWS - std::min(MAX_ROWS, _List.size());
    const size_t n = zrRowCap::Rows(AddList.size(), room, "Add_BetList");
    for (size_t i = 0; i < n; ++i)
        if (AddList[i]) _Add_Row(*AddList[i]);
}

void zrFormBetList::_Add_Row(const zrRaceData& d) {
    Node* tpl = _WI13101P.get();
    if (!tpl || !d.RaceInfo) return;
    // The place follows from the rows already held, so skipped records leave no gap: the third row
    // has k = 2 and sits two steps below ROW_Y. It must be read before the new row joins _List.
    const float k = float(_List.size());
    Node* row = Duplicate(tpl, ROW_X, ROW_Y - ROW_STEP * k);
    if (!row) return;
    row->setName("WI_13101");
    row->setActive(true);
    _List.emplace_back(d.RaceInfo->iRaceNo, row);
    Set_RaceInfo(row, *d.RaceInfo, zrReach::Server_Second());
}

void zrFormBetList::_Set_Count(Node* row, const zrRaceInfo& r) {
    Node* inner = Find_Object(row, "WI_13102");
    Set_Field(13105, zrFormMatchInfo::Field_Count(r.iSignUp, r.iSignMax), inner ? inner : row);
}

void zrFormBetList::Set_RaceInfo(Node* row, zrRaceInfo& r, int32_t iNow) {
    if (!row) return;
    auto* rm = zrReach::Race();
    auto path = rm ? rm->Get_PathList().Get_PathInfo(r.iMapNo, r.iWayNo) : nullptr;
    // Without the path nothing is written, and the row keeps the look it had.
    if (!path) return;
    Set_Field(13101, std::to_string(path->iTotalDistance) + "m", row);
    Set_Field(13102, zrFormSteps::Message(r.iMapNo + 40), row);
    // Up to and including ZR_SEC_BET_CRAI seconds before the start the row shows the deadline,
    // afterwards the start time. A race at 14:10 first reads 13:55, then 14:10.
    if (int64_t(iNow) <= int64_t(r.iStSec) - C::ZR_SEC_BET_CRAI) {
        Set_Field(13107, zrFormSteps::Message(287), row);
        Set_Field(13103, Deadline(r.iHour, r.iMinute), row);
    } else {
        Set_Field(13107, zrFormSteps::Message(288), row);
        Set_Field(13103, Clock(r.iHour, r.iMinute), row);
    }
    Node* inner = Find_Object(row, "WI_13102");
    Node* in = inner ? inner : row;
    Set_Sprite(13104, r.iControl != 0 ? "manual" : "auto", in);
    Set_Sprite(13105, "path" + std::to_string(r.iMapNo) + "_" + std::to_string(r.iWayNo), in);
    Set_Field(13104, zrStallText::Fill(zrFormSteps::Message(177), {int64_t(r.iRaceNo)}), in);
    Set_Field(13106, std::to_string(r.iFee), in);
    // This writes to the race record itself, not to a copy, so later count updates also see a full
    // field. It has to come before _Set_Count: a closed race with 5 of 12 signed up is shown as 12
    // of 12.
    if (Closed(r, iNow)) r.iSignUp = r.iSignMax;
    _Set_Count(row, r);
    // Narrower than Closed: a race that has started or whose field is formed keeps the active look
    // until it finishes or its time runs out.
    const bool bOver = r.bFinish || int64_t(r.iStSec) + C::ZR_SEC_RACE_FINISH < iNow;
    Set_Sprite(13101, bOver ? "table_disactive" : "table_active", row);
    Set_Sprite(13106, r.iWeather != 0 ? "weather02" : "weather01", row);
}

// A tap lands on a row or on a widget inside one.
int32_t zrFormBetList::_Index_Within(const Node* row) const {
    // Climbs towards the root until a node is a known row. A null start skips the loop and gives
    // -1.
    for (const Node* n = row; n; n = n->parent())
        if (const int32_t i = _Index_Of(n); i >= 0) return i;
    return -1;
}

// ---------------------------------------------------------------- clock and notices

void zrFormBetList::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    auto* sm = zrReach::Server();
    if (!sm) return;
    const auto t = sm->Get_DateTime();
    const auto mins = std::chrono::floor<std::chrono::minutes>(t);
    const int32_t sec = int32_t((t - mins).count());
    const int32_t minute = int32_t(mins.time_since_epoch().count() % 60);
    // Update runs many times within one second, so the stored minute lets only the first pass in
    // second 2 send. At 12:34:02 it stores 34 and sends; the next request goes out at 12:35:02.
    if (sec != 2 || minute == _iMinute) return;
    _iMinute = minute;
    auto* bm = zrReach::Bet();
    // Sends the highest race number held, or 0 without a bet manager.
    zrFormSteps::Send(C::ZRC_BET_CHECK, bm ? bm->Get_MaxRaceNo() : 0, 0);
}

bool zrFormBetList::_Holds(int32_t iRaceNo) const {
    auto* bm = zrReach::Bet();
    return bm && bm->Get_RaceData(iRaceNo);
}

void zrFormBetList::_Draw_Notice(int32_t iRaceNo, zrRaceInfo& r, bool bCount) {
    Node* row = Get_Row(iRaceNo);
    if (!row) return;
    // A count notice rewrites just the sign-up figure; other notices redraw the whole row against
    // the current server time.
    if (bCount)
        _Set_Count(row, r);
    else
        Set_RaceInfo(row, r, zrReach::Server_Second());
}

void zrFormBetList::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == C::ZRA_RF_BET_LIST) {
        _Refresh_List();
    } else if (iTypeID == C::ZRA_RF_RACE_SIGNUP) {
        auto* bm = zrReach::Bet();
        const zrRaceData* d = bm ? bm->Get_RaceData(dwDa1) : nullptr;
        // The race must be held by the bet manager and also have a row, otherwise the notice
        // changes nothing.
        if (Node* row = d ? Get_Row(dwDa1) : nullptr) _Set_Count(row, *d->RaceInfo);
    }
}

// ---------------------------------------------------------------- buttons

void zrFormBetList::_Close() {
    Play(false, false, true);
    Play(true, C::ZR_FORM_MAIN_MAP, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

bool zrFormBetList::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}

bool zrFormBetList::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 13100:
            bSound = false;
            _Close();
            return true;
        case 13101:
        case 13102:
            break;
        default:
            return false;
    }
    const int32_t index = _Index_Within(Button ? Button->node() : nullptr);
    auto* gui = zrReach::GUI();
    if (iFID == 13102) {
        // Checked before use, as -1 turned into size_t would index far outside _List. The click
        // still counts as handled.
        if (index < 0) {
            zrObjectManager::Error_Log("On_Detail index = -1");
            return true;
        }
        const int32_t race = _List[size_t(index)].Get_ID();
        zrFormSteps::Send(C::ZRC_MATCH_INFO, race, 0);
        if (gui) {
            // Mode and race number go out before Play opens the match form, so they are already
            // set when it appears.
            gui->On_Action(C::ZRA_RF_MATCH_MODE, C::ZR_MODE_BET, nullptr);
            gui->On_Action(C::ZRA_RF_RACE_NO, race, nullptr);
        }
        Play(true, C::ZR_FORM_MATCH_INFO, false, true);
        Play(false, false, true);
        if (gui) gui->Add_CloseList(C::ZR_FORM_MATCH_INFO);
        return true;
    }
    if (index < 0) {
        zrObjectManager::Error_Log("On_Reward bet index = -1");
        return true;
    }
    if (gui) gui->On_Action(C::ZRA_RF_RACE_NO, _List[size_t(index)].Get_ID(), nullptr);
    // Unlike the detail button, this path does not close the list form.
    Play(true, C::ZR_FORM_MATCH_REWARD, false, true);
    return true;
}
