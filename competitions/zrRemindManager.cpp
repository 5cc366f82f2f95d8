/*
 * Keeps two lists of upcoming races, one for races the player takes part in and one for races to
 * watch, and offers to open a race shortly before it starts. Server messages replace a list as a
 * whole, while other code can add single races to it. Once per second the lists are searched for a
 * race inside its time window, and accepting the message requests that race's data. The reply is
 * matched to the race through the remembered race number, then handed to the race manager before
 * the course is loaded. Maintenance notices are also handled here.
 */
#include "competitions/zrRemindManager.h"

#include <memory>

#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrHorse.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;

std::string Fill(std::string fmt, const std::string& a0, const std::string& a1 = {}) {
    for (auto [key, val] : {std::pair<const char*, const std::string*>{"{0}", &a0}, {"{1}", &a1}})
        for (size_t p = fmt.find(key); p != std::string::npos; p = fmt.find(key, p + val->size()))
            fmt.replace(p, 3, *val);
    return fmt;
}

bool Holds(const zrRemindManager::List& List, int32_t iRaceNo, bool bHorse) {
    // With bHorse set, an entry without a horse is passed over, and the search goes on to later
    // entries of the same race.
    for (const auto& e : List)
        if (e.iRaceNo == iRaceNo && (!bHorse || e.iHorID != 0)) return true;
    return false;
}

zrRemindManager::Remind Read(const plat::Json& e) {
    using namespace zrPayload;
    // Missing fields become 0. An entry without a start second can then never fall inside the
    // reminder window, and one without a run value counts as not yet shown.
    zrRemindManager::Remind r;
    r.iType = Int<int32_t>(e, "type").value_or(0);
    r.iRaceNo = Int<int32_t>(e, "race_no").value_or(0);
    r.iSpRace = Int<int32_t>(e, "sp_race").value_or(0);
    r.iStSec = Int64(e, "st_sec").value_or(0);
    r.iHorID = Int<int32_t>(e, "horse_id").value_or(0);
    r.iRun = Int<int32_t>(e, "run").value_or(0);
    return r;
}

}  // namespace

void zrRemindManager::Create() {
    // Starting from the current second delays the first check until the second changes.
    _iSecond = zrObjectManager::Get_Second();
}

bool zrRemindManager::Check_List(int32_t iRaceNo) const {
    return Holds(_RemRList, iRaceNo, false) || Holds(_RemVList, iRaceNo, false);
}

bool zrRemindManager::Check_RList(int32_t iRaceNo) const {
    return Holds(_RemRList, iRaceNo, false);
}

bool zrRemindManager::Check_Signup(int32_t iRaceNo) const {
    // An entry in the first list is enough by itself, but one in the viewer list counts as a
    // signup only if it carries a horse.
    return Holds(_RemRList, iRaceNo, false) || Holds(_RemVList, iRaceNo, true);
}

void zrRemindManager::Add_RList(int32_t iRaceNo, int32_t iHorID) {
    _Add(_RemRList, iRaceNo, iHorID, "Add_RList");
}

void zrRemindManager::Add_VList(int32_t iRaceNo, int32_t iHorID) {
    _Add(_RemVList, iRaceNo, iHorID, "Add_VList");
}

void zrRemindManager::_Add(List& Reminds, int32_t iRaceNo, int32_t iHorID, const char* func) {
    auto* sm = zrReach::SMatch();
    auto r = sm ? sm->Get_RaceInfo(iRaceNo) : nullptr;
    if (!r) {
        zrObjectManager::Error_Log(std::string(func) + " RaceNo=" + std::to_string(iRaceNo) + " error");
        return;
    }
    // The race's values are copied at this moment, with run 0 so that the reminder is still due.
    Reminds.push_back({r->iType, r->iRaceNo, r->iSpRace, r->iStSec, iHorID, 0});
}

std::string zrRemindManager::Race_Name(int32_t iRaceNo) {
    auto* sm = zrReach::SMatch();
    auto r = sm ? sm->Get_RaceInfo(iRaceNo) : nullptr;
    if (!r) return {};
    if (!r->stRaceName.empty()) return r->stRaceName;
    auto* rm = zrReach::Race();
    auto path = rm ? rm->Get_PathList().Get_PathInfo(r->iMapNo, r->iWayNo) : nullptr;
    if (!path) return {};
    // A race without a name of its own is called after its course and length: map 3 with a path of
    // 1200 gives message 43 followed by "1200M".
    return zrFormSteps::Message(r->iMapNo + 40) + " " + std::to_string(path->iTotalDistance) + "M";
}

void zrRemindManager::Fixed_Update() {
    auto* om = zrReach::OM();
    if (!om || om->Get_Mode() != 2) return;
    auto* gui = om->Get_GUIManager();
    // Tested before the second is stored, so a check held back here does not use up its second and
    // can run at the next call that gets through.
    if (!gui || !gui->Check_PopForm()) return;
    int32_t now = zrObjectManager::Get_Second();
    if (now == _iSecond) return;
    _iSecond = now;
    Check_Remind();
}

bool zrRemindManager::Check_Remind() {
    if (!zrReach::OM()) return false;
    // The first list has priority: the viewer list is searched only when the first gave no
    // reminder, so one call raises at most one message.
    return _Check(_RemRList, C::ZR_SEC_REMIND, 295, 198, false) || _Check(_RemVList, 34, 296, 199, true);
}

bool zrRemindManager::_Check(List& Reminds, int iLead, int32_t iWithHorse, int32_t iPlain, bool bViewer) {
    auto* om = zrReach::OM();
    auto* srv = om->Get_ServerManager();
    auto* sm = om->Get_SMatchManager();
    if (!srv || !sm) return false;
    const int64_t now = srv->Get_Second();
    for (auto& e : Reminds) {
        // Both ends are exclusive. With a lead of 34 and a start at second 1000, the reminder is
        // due from 967 to 989; in the last ten seconds it is no longer offered.
        if (e.iRun != 0 || !(e.iStSec - iLead < now && now < e.iStSec - 10)) continue;
        const int32_t iRaceNo = e.iRaceNo;
        // A race not known yet is left unmarked, so it is tried again every second while its
        // window is open.
        if (!sm->Get_RaceInfo(iRaceNo)) continue;
        // Marked before the message is shown; otherwise the same reminder would come back at the
        // next second.
        e.iRun = 1;
        // The callback carries only the viewer flag, so the race number reaches _Request and the
        // data reply through this member.
        _iRaceNo = iRaceNo;
        std::string horse;
        const int32_t id = e.iHorID;
        if (auto* rh = om->Get_RHorseManager(); rh && id != 0)
            if (zrHorse* h = rh->Get_HorseByID(id)) horse = h->Get_HorseData()->stHorseName;
        const std::string name = Race_Name(iRaceNo);
        // A horse that is not found leaves its name empty, and the message without a horse is
        // used.
        const std::string text = horse.empty() ? Fill(zrFormSteps::Message(iPlain), name)
                                               : Fill(zrFormSteps::Message(iWithHorse), name, horse);
        if (auto* mm = zrReach::Message())
            mm->Show_MessageEx(1, text, [this, bViewer] { _Request(bViewer); });
        return true;
    }
    return false;
}

void zrRemindManager::_Request(bool bViewer) {
    auto* om = zrReach::OM();
    if (!om) return;
    // Set before the request because _Recv_Data reads the flag back from the race manager to
    // choose how to find the player's entry.
    if (auto* rm = om->Get_RaceManager()) rm->Set_Viewer(bViewer);
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(C::ZRC_MATCH_GET_DATA, _iRaceNo, bViewer ? 1 : 0);
}

void zrRemindManager::_Set_List(List& Reminds, const std::string* StrJson, const char* func, bool& bGot) {
    bGot = false;
    // Built aside and moved in at the end, so malformed text leaves the former list standing. Null
    // text, or an object without "remind", empties the list but leaves bGot false.
    List next;
    if (StrJson) {
        auto j = zrPayload::Parse(*StrJson);
        if (!j || !j->is_object()) {
            zrObjectManager::Error_Log(std::string(func) + " error json=" + StrJson->substr(0, 200));
            return;
        }
        if (const plat::Json* a = zrPayload::Member(*j, "remind")) {
            if (!a->is_array()) {
                zrObjectManager::Error_Log(std::string(func) + " error remind is no array");
                return;
            }
            // An empty array still counts as received.
            bGot = true;
            for (const auto& e : *a)
                if (e.is_object()) next.push_back(Read(e));
        }
    }
    Reminds = std::move(next);
}

bool zrRemindManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    auto* om = zrReach::OM();
    switch (usType) {
        case C::ZRS_REMIND_RACE_LIST: {
            bool got = false;
            _Set_List(_RemRList, StrJson, "Recv_RemindRace", got);
            // Reminders refer to races by number, and _Check passes over those whose race info is
            // unknown, so the race list is asked for as well.
            if (got) zrFormSteps::Send(C::ZRC_RACE_LIST, 0, 0);
            return true;
        }
        case C::ZRS_REMIND_VIEW_LIST: {
            bool got = false;
            _Set_List(_RemVList, StrJson, "Recv_RemindView", got);
            return true;
        }
        case C::ZRS_MATCH_GET_DATA:
            _Recv_Data(dwDa1, StrJson);
            return true;
        case C::ZRS_MAINTAIN:
            if (auto* mm = zrReach::Message())
                // Exit sends the one logout and quits.
                mm->Show_Message(0, dwDa1, zrDelegate([] {
                                     if (auto* o = zrReach::OM()) o->Exit();
                                 }));
            return true;
        case C::ZRS_MAINTAIN_MESS:
            if (auto* mm = zrReach::Message()) {
                // Without a text from the server, the stock message 21 is shown.
                if (!StrJson || StrJson->empty())
                    mm->Show_MessageEx(0, 21);
                else
                    mm->Show_MessageEx(0, *StrJson);
            }
            return true;
        default:
            (void)om;
            return false;
    }
}

void zrRemindManager::_Recv_Data(int32_t iCode, const std::string* StrJson) {
    auto* om = zrReach::OM();
    // Closed before any early return, or the wait display opened by _Request would stay up after a
    // failed reply.
    zrFormSteps::Close_Wait();
    if (!om || om->Get_Mode() != 2) return;
    if (iCode != 0) {
        if (auto* mm = zrReach::Message()) mm->Show_Message(0, iCode, false);
        return;
    }
    auto* sm = om->Get_SMatchManager();
    auto r = sm ? sm->Get_RaceInfo(_iRaceNo) : nullptr;
    if (!r) {
        zrObjectManager::Error_Log("Recv_MatchData RaceNo=" + std::to_string(_iRaceNo) + " error");
        return;
    }
    // Parsed here only as a test, before anything is replaced, so a bad reply leaves the race
    // manager's present data untouched.
    if (!StrJson || !zrPayload::Parse(*StrJson)) {
        zrObjectManager::Error_Log("Recv_MatchData error json=" + (StrJson ? StrJson->substr(0, 200) : ""));
        return;
    }
    auto* rm = om->Get_RaceManager();
    if (!rm) return;
    auto data = std::make_shared<zrRaceData>();
    data->RaceInfo = r;
    data->Set_Data(StrJson, "Remind");
    rm->Set_RaceData(data);
    if (auto* gui = om->Get_GUIManager()) gui->Display(C::ZR_FORM_LOADING, true);
    const int32_t me = om->Get_CharManager() ? om->Get_CharManager()->Get_CharID() : 0;
    if (rm->Get_Viewer()) {
        // A viewer need not have an entry in the race, so the location is changed only when one is
        // found.
        if (int loc = data->Find_Index(me, false); loc >= 0) rm->Set_RaceLoc(loc);
    } else {
        rm->Set_RaceLoc(data->Find_Index(me, true));
    }
    if (auto* sl = om->Get_SceneLoader()) sl->Load_Course(r->iMapNo);
}
