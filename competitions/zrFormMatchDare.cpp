/*
 * Lists challenge races and runs the exchange with the server for starting one or asking its
 * result. A choice is remembered as _iSelID and _iSelHorID; this form reads no race number from
 * the replies, so _iSelID ties a reply to its race. A start passes from _On_Enter through the
 * horse choice to On_Signup and _Send_RaceStart, and _Recv_RaceStart then stores the data and
 * loads the course. A result goes from _On_Result to _Recv_RaceResult. Both replies are checked
 * and applied in _Set_ClRaceData, which also dates a race that has none.
 */
#include "competitions/zrFormMatchDare.h"

#include <cstdio>

#include "competitions/zrCMatchManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrFormHorseSelect.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;

constexpr int32_t kMsgBusy = 180;
constexpr int32_t kMsgBadData = 200;
constexpr int32_t kMsgTired = 218;
constexpr int32_t kMsgWait = 103;

// The server's date and time now at UTC+8, as "yyyy-mm-dd hh:mm:ss".
std::string Server_DateTime() {
    const auto t = zrObjectManager::Get_DateTime(zrReach::Server_Second());
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.iYear, t.iMonth, t.iDay, t.iHour,
                  t.iMin, t.iSecond);
    return buf;
}

}  // namespace

void zrFormMatchDare::On_Visible() {
    zrIFormBase::On_Visible();
    // All rows are hidden first, so a shorter list leaves no old row behind.
    for (int32_t r = 0; r < ROWS; ++r) Set_Active("widget", 2601 + r, false);
    auto* dm = zrReach::CMatch();
    const auto list = dm ? dm->Get_CRaceList() : zrCMatchManager::RaceList{};
    if (list.empty()) {
        zrFormSteps::Send(C::ZRC_CL_RACE_LIST);
        return;
    }
    for (size_t r = 0; r < list.size() && r < size_t(ROWS); ++r) _Display_Info(int32_t(r), *list[r]);
}

void zrFormMatchDare::_Display_Info(int32_t iIndex, const zrRaceData& d) {
    if (!d.RaceInfo) return;
    const zrRaceInfo& r = *d.RaceInfo;
    auto* rm = zrReach::Race();
    const auto path = rm ? rm->Get_PathList().Get_PathInfo(r.iMapNo, r.iWayNo) : nullptr;
    // The row is switched on below this point, so a race without details or a known path stays
    // hidden.
    if (!path) return;
    // Texts and sprites are spaced four ids a row, buttons two: row index 1 uses texts 2605 to
    // 2608 and buttons 2603 and 2604.
    const int32_t f = 4 * iIndex;
    Set_Active("widget", 2601 + iIndex, true);
    Set_Field(2601 + f, r.stRaceName);
    Set_Field(2602 + f, zrFormSteps::Message(40 + r.iMapNo));
    Set_Field(2603 + f, std::to_string(path->iTotalDistance) + "m");
    if (r.iPoint != 0) {
        Set_Sprite(2604 + f, "CO_0071");
        Set_Field(2604 + f, r.iPoint);
    } else {
        Set_Sprite(2604 + f, "CO_0070");
        Set_Field(2604 + f, r.iReward);
    }
    Set_Sprite(2602 + f, r.iControl != 0 ? "manual" : "auto");
    Set_Sprite(2603 + f, "path" + std::to_string(r.iMapNo) + "_" + std::to_string(r.iWayNo));
    // An empty start date means the race has not been run, so it offers enter; once
    // _Set_ClRaceData has dated it, result takes over. During the tutorial a type 0 race can be
    // entered whatever its date.
    const bool bEnter = r.stStartDate.empty() || (r.iType == 0 && zrFormSteps::Tutorial_Runs());
    Set_Active("button", 2601 + 2 * iIndex, bEnter);
    Set_Active("button", 2602 + 2 * iIndex, !bEnter);
}

void zrFormMatchDare::_Back() {
    Play(false, false, true);
    Play(true, C::ZR_FORM_MAIN_MAP, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
}

bool zrFormMatchDare::On_Escape() {
    return Escape_Close(true, [this] { _Back(); });
}

bool zrFormMatchDare::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    // Ids run from 2600 to 2608. Above the back button, odd ones enter and even ones ask the
    // result: 2605 gives (2605 - 2601) / 2 = 2, the third row, and so does 2606 with 2602.
    if (iFID < 2600 || iFID > 2600 + 2 * ROWS) return false;
    if (iFID == 2600)
        _Back();
    else if (iFID % 2 == 1)
        _On_Enter((iFID - 2601) / 2);
    else
        _On_Result((iFID - 2602) / 2);
    return true;
}

void zrFormMatchDare::_On_Enter(int32_t iIndex) {
    auto* dm = zrReach::CMatch();
    const auto list = dm ? dm->Get_CRaceList() : zrCMatchManager::RaceList{};
    if (list.empty()) return;
    if (iIndex >= int32_t(list.size())) {
        zrObjectManager::Error_Log("On enter index=" + std::to_string(iIndex) +
                                   " count=" + std::to_string(list.size()));
        return;
    }
    const zrRaceInfo& r = *list[size_t(iIndex)]->RaceInfo;
    // The number is kept rather than the index, so a list that changes order in the meantime still
    // leads to the same race.
    _iSelID = r.iRaceNo;
    auto* gui = zrReach::GUI();
    auto* hs = gui ? gui->Get_Form<zrFormHorseSelect>() : nullptr;
    if (!hs) return;
    // The callback holds no pointer to this form but looks it up when a horse is chosen.
    hs->Set_CallBack(true, r.iLevel, r.iSpRace, [](int32_t iHorID) {
        if (auto* f = zrReach::Form<zrFormMatchDare>()) f->On_Signup(iHorID);
    });
    gui->Display(C::ZR_FORM_HORSE_SELECT, true);
}

void zrFormMatchDare::On_Signup(int32_t iHorID) {
    _iSelHorID = iHorID;
    auto* om = zrObjectManager::Get_Current();
    auto* dm = zrReach::CMatch();
    auto race = dm ? dm->Get_CRace(_iSelID) : nullptr;
    auto* hm = om ? om->Get_RHorseManager() : nullptr;
    zrHorse* horse = hm ? hm->Get_HorseByID(iHorID) : nullptr;
    const zrHorseData* h = horse ? horse->Get_HorseData() : nullptr;
    if (!race || !h) return;
    const zrSetting* set = om->Get_Setting();
    const int64_t iRest = set ? int64_t(set->iApMax) - set->iApMin : 500;
    const int64_t now = zrReach::Server_Second();
    // Widening to 64 bits keeps the sum from overflowing. A horse that is both busy and tired gets
    // the busy message.
    if (now < int64_t(h->iWorkTime) + C::ZR_MAX_BUSY_SECOND) {
        zrFormSteps::Show_MessageEx(0, kMsgBusy);
        return;
    }
    // iFatigue is compared as a point in time. With the fallback margin of 500, a value 500
    // seconds ahead of now passes and 501 is refused.
    if (int64_t(h->iFatigue) - now > iRest) {
        zrFormSteps::Show_MessageEx(0, kMsgTired);
        return;
    }
    if (race->RaceInfo->iControl == 0) zrObjectManager::Log("Dare control == 0");
    _Send_RaceStart(0);
}

void zrFormMatchDare::_Send_RaceStart(int32_t iJockeyNo) {
    zrFormSteps::Show_Wait(kMsgWait);
    const plat::Json j = {{"h_id", _iSelHorID}, {"j_no", iJockeyNo}};
    if (auto* sock = zrReach::Socket()) sock->Send(C::ZRC_CL_RACE_START, _iSelID, 0, plat::dumpJson(j));
}

void zrFormMatchDare::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // A jockey choice sends the start for the race and horse already selected, and is ignored
    // while the page isn't active.
    if (iTypeID == C::ZRA_RF_JOCKEY_NO && Get_Active()) _Send_RaceStart(dwDa1);
}

bool zrFormMatchDare::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    switch (usType) {
        case C::ZRS_CL_RACE_START:
            // The slot is unsigned on the wire; a signed view makes 0xffff read as -1.
            _Recv_RaceStart(dwDa1, static_cast<int16_t>(usData), StrJson);
            return true;
        case C::ZRS_CL_RACE_RESULT:
            _Recv_RaceResult(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

bool zrFormMatchDare::_Set_ClRaceData(const std::string* StrJson, bool bResult) {
    const std::string no = std::to_string(_iSelID);
    if (!StrJson || StrJson->empty()) {
        zrObjectManager::Error_Log("Set_ClRaceData RaceNo=" + no + " StrJson error");
        return false;
    }
    auto* dm = zrReach::CMatch();
    auto race = dm ? dm->Get_CRace(_iSelID) : nullptr;
    if (!race) {
        zrObjectManager::Error_Log("Set_ClRaceData RaceNo=" + no + " Get_CRace error");
        return false;
    }
    std::string why;
    // Parsed here just to reject bad text before the race is touched; Set_Data gets the same text
    // below.
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Set_ClRaceData RaceNo=" + no +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return false;
    }
    // A date already there is kept, so asking for a result doesn't stamp the race anew.
    if (race->RaceInfo->stStartDate.empty()) race->RaceInfo->stStartDate = Server_DateTime();
    race->Set_Data(StrJson, bResult ? "Match dare result" : "Match dare");
    if (bResult) {
        if (auto* sm = zrReach::SMatch()) sm->Set_RaceResult(*race);
    } else if (auto* rm = zrReach::Race()) {
        rm->Set_RaceData(race);
    }
    return true;
}

void zrFormMatchDare::_Recv_RaceStart(int32_t iCode, int32_t iLoc, const std::string* StrJson) {
    auto* mm = zrReach::Message();
    // Closed before any check, or a refused or late reply would leave the wait box up.
    if (mm) mm->Close_Wait();
    if (zrFormSteps::Mode() != 2) return;
    if (iCode != 0) {
        // A non-zero code is itself the number of the message to show.
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    // Checked before anything is stored, since the slot is passed on to Set_RaceLoc; 0xffff
    // arrives as -1 and fails.
    if (iLoc < 0 || iLoc >= zrRaceData::MAX) {
        zrObjectManager::Error_Log("Recv_ClRaceStart RaceNo=" + std::to_string(_iSelID) +
                                   " slot=" + std::to_string(iLoc) + " error");
        if (mm) mm->Show_Message(0, kMsgBadData, false);
        return;
    }
    if (!_Set_ClRaceData(StrJson, false)) {
        if (mm) mm->Show_Message(0, kMsgBadData, false);
        return;
    }
    auto* om = zrObjectManager::Get_Current();
    auto* rm = om->Get_RaceManager();
    // From here the start is accepted. The viewer flag, the horse's iTrain, the slot and the
    // loading page are all dealt with before Load_Course, which comes last.
    if (rm) rm->Set_Viewer(false);
    if (auto* hm = om->Get_RHorseManager())
        if (zrHorse* h = hm->Get_HorseByID(_iSelHorID))
            if (zrHorseData* hd = h->Get_HorseData()) hd->iTrain = 0;
    if (rm) rm->Set_RaceLoc(iLoc);
    if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_LOADING, true);
    auto race = zrReach::CMatch() ? zrReach::CMatch()->Get_CRace(_iSelID) : nullptr;
    if (auto* sl = om->Get_SceneLoader(); sl && race) sl->Load_Course(race->RaceInfo->iMapNo);
}

void zrFormMatchDare::_On_Result(int32_t iIndex) {
    auto* dm = zrReach::CMatch();
    const auto list = dm ? dm->Get_CRaceList() : zrCMatchManager::RaceList{};
    if (list.empty()) return;
    if (iIndex >= int32_t(list.size())) {
        zrObjectManager::Error_Log("On result index=" + std::to_string(iIndex) +
                                   " count=" + std::to_string(list.size()));
        return;
    }
    // Set before sending, as the reply is applied to whichever race this names.
    _iSelID = list[size_t(iIndex)]->Get_RaceNo();
    zrFormSteps::Show_Wait(kMsgWait);
    zrFormSteps::Send(C::ZRC_CL_RACE_RESULT, _iSelID, 0);
}

void zrFormMatchDare::_Recv_RaceResult(int32_t iCode, const std::string* StrJson) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    if (!_Set_ClRaceData(StrJson, true)) {
        if (mm) mm->Show_Message(0, kMsgBadData, false);
        return;
    }
    // The page comes last because the race has to be handed to the result slot before it is shown.
    if (auto* gui = zrReach::GUI()) gui->Display(C::ZR_FORM_MATCH_RESULT, true);
}
