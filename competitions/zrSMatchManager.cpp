/*
 * Keeps the regular races of all levels in one list and answers lookups and card swipes from it.
 * Replies 502 and 508 change _RDList, after which _Index rebuilds the number map that Get_RaceInfo
 * asks first. Get_RDList also stores the level it was asked for in _iLevel, and both the 508
 * handler and the swipe methods work on that level, so it has to be called before them.
 */
#include "competitions/zrSMatchManager.h"

#include <algorithm>

#include "competitions/zrBetManager.h"
#include "competitions/zrCompetitionsFaces.h"
#include "competitions/zrCupManager.h"
#include "competitions/zrFormRegularList.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

// Without a current object manager this is false, so late race messages are then swallowed.
bool In_Race() {
    auto* om = zrObjectManager::Get_Current();
    return om && om->Get_Mode() == 3;
}

// The "s_race" array of a race-list payload; null when the text is no JSON
// object or the member is no array.
std::optional<plat::Json> Parse_List(const std::string& text, const char* func, int32_t iLevel) {
    std::string why;
    auto j = zrPayload::Parse(text, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string(func) + " error Level=" + std::to_string(iLevel) +
                                   " json=" + text.substr(0, 200));
        return std::nullopt;
    }
    // The whole object goes back; Read_Races looks up the array and takes a missing one as no
    // races.
    return j;
}

std::vector<std::shared_ptr<zrRaceInfo>> Read_Races(const plat::Json& j) {
    std::vector<std::shared_ptr<zrRaceInfo>> out;
    const plat::Json* arr = zrPayload::Member(j, "s_race");
    if (!arr || !arr->is_array()) return out;
    for (const auto& e : *arr) {
        if (!e.is_object()) continue;
        auto r = std::make_shared<zrRaceInfo>();
        r->Set_Data(&e);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

// The two list replies are handled in every mode. The fixed race messages are claimed only outside
// the race; during it, false leaves them to other receivers.
bool zrSMatchManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_RACE_LIST:
            _Recv_RaceList(dwDa1, StrJson);
            return true;
        case C::ZRS_MATCH_CHECK:
            _Recv_MatchCheck(dwDa1, StrJson);
            return true;
        default:
            break;
    }
    if (In_Race()) return false;
    switch (usType) {
        case 901:
        case 902:
        case 903:
        case 909:
        case 1002:
        case 1017:
        case 1018:
        case 1019:
        case 1020:
        case 1023:
            return true;
        default:
            return false;
    }
}

bool zrSMatchManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount,
                                 const uint8_t* data, uint16_t usLength) {
    (void)dwDa1, (void)usData, (void)usCount, (void)data, (void)usLength;
    return usType == C::ZRS_BOID_POSITION && !In_Race();
}

// Replaces the races of one level and leaves the others alone. The text is parsed before anything
// is removed, so an unreadable reply keeps the old races.
void zrSMatchManager::_Recv_RaceList(int32_t iLevel, const std::string* StrJson) {
    if (!StrJson) return;
    auto j = Parse_List(*StrJson, "Recv_RaceList", iLevel);
    if (!j) return;
    RaceList keep;
    keep.reserve(_RDList.size());
    for (auto& r : _RDList)
        if (r->iLevel != iLevel) keep.push_back(std::move(r));
    _RDList = std::move(keep);
    RaceList got = Read_Races(*j);
    // An empty list is logged except during local hour 5; in either case the level ends up without
    // its old races.
    if (got.empty() && zrObjectManager::Get_LocalTime().iHour != 5)
        zrObjectManager::Error_Log("Recv_RaceList error Level=" + std::to_string(iLevel));
    _RDList.insert(_RDList.end(), got.begin(), got.end());
    // The index is rebuilt before the broadcast so that forms reacting to it already find the new
    // headers.
    _Index();
    zrFormSteps::Broadcast(C::ZRA_RF_MATCH_LIST);
}

// Adds races without removing any. A reply for a level other than the one last asked for is
// dropped.
void zrSMatchManager::_Recv_MatchCheck(int32_t iLevel, const std::string* StrJson) {
    if (!StrJson || iLevel != _iLevel) return;
    auto j = Parse_List(*StrJson, "Recv_MatchCheck", iLevel);
    if (!j) return;
    RaceList got = Read_Races(*j), mine;
    for (auto& r : got) {
        _RDList.push_back(r);
        // Every race received joins the list, but the form is given just those of the current
        // level.
        if (r->iLevel == _iLevel) mine.push_back(r);
    }
    _Index();
    if (mine.empty()) return;
    if (auto* f = zrReach::Form<zrFormRegularList>()) f->Add_RaceList(mine);
}

// emplace does not overwrite: if race 12 is held and arrives again through a match check, lookups
// keep returning the older header. List and map share the header objects, so a change to one is
// seen through both.
void zrSMatchManager::_Index() {
    _ByNo.clear();
    for (const auto& r : _RDList) _ByNo.emplace(r->iRaceNo, r);  // the first one of a number stays
}

// The first holder decides: once a manager has data for the number, its header is returned even if
// null, and the later managers are not asked.
std::shared_ptr<zrRaceInfo> zrSMatchManager::Get_RaceInfo(int32_t iRaceNo) const {
    if (auto it = _ByNo.find(iRaceNo); it != _ByNo.end()) return it->second;
    auto header = [](const zrRaceData* d) { return d ? d->RaceInfo : nullptr; };
    if (auto* m = zrReach::Cup(); m && m->Get_RaceData(iRaceNo)) return header(m->Get_RaceData(iRaceNo));
    if (auto* m = zrReach::Bet(); m && m->Get_RaceData(iRaceNo)) return header(m->Get_RaceData(iRaceNo));
    if (auto* m = zrReach::Face<zrCompetitionsCrown>(); m && m->Get_RaceData(iRaceNo))
        return header(m->Get_RaceData(iRaceNo));
    if (auto* m = zrReach::Face<zrCompetitionsHonor>(); m && m->Get_RaceData(iRaceNo))
        return header(m->Get_RaceData(iRaceNo));
    return nullptr;
}

zrSMatchManager::RaceList zrSMatchManager::Get_RDList(int32_t iLevel) {
    if (_RDList.empty()) return {};
    _iLevel = iLevel;
    RaceList out;
    for (const auto& r : _RDList)
        if (r->iType == C::ZR_RACE_TYPE_REGULAR && r->iLevel == iLevel) out.push_back(r);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->iRaceNo < b->iRaceNo; });
    // With five finished races the two lowest numbers are cut. The cut is made from the front by
    // count, so it relies on finished races having the lowest numbers.
    auto done = std::count_if(out.begin(), out.end(), [](const auto& r) { return r->bFinish; });
    if (done > 3) out.erase(out.begin(), out.begin() + (done - 3));
    return out;
}

int32_t zrSMatchManager::Get_MaxRaceNo(int32_t iLevel) const {
    int32_t best = 0;
    for (const auto& r : _RDList)
        if (r->iLevel == iLevel) best = std::max(best, r->iRaceNo);
    return best;
}

bool zrSMatchManager::Check_Regular(int32_t iRaceNo) const {
    return std::any_of(_RDList.begin(), _RDList.end(), [&](const auto& r) { return r->iRaceNo == iRaceNo; });
}

// Unlike Get_RDList this keeps all finished races. A mode above 6 yields no candidates, which
// makes both swipe methods return 0 and ask the server.
zrSMatchManager::RaceList zrSMatchManager::_Candidates(int32_t iMode) const {
    RaceList out;
    if (iMode > 6) return out;
    for (const auto& r : _RDList)
        if (r->iType == C::ZR_RACE_TYPE_REGULAR && r->iLevel == _iLevel) out.push_back(r);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->iRaceNo < b->iRaceNo; });
    return out;
}

// With races 10, 12 and 15, a swipe from 15 gives 12, from 10 gives 0 with iMinNo 10, from 9 gives
// 0 with iMinNo 9, and from 13 gives -1. iMinNo is written only when the result is 0.
int32_t zrSMatchManager::Before_Race(int32_t iMode, int32_t iRaceNo, int32_t& iMinNo) const {
    RaceList c = _Candidates(iMode);
    if (c.empty() || iRaceNo < c.front()->iRaceNo) {
        iMinNo = iRaceNo;
        return 0;
    }
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i]->iRaceNo != iRaceNo) continue;
        if (i == 0) {
            iMinNo = c.front()->iRaceNo;
            return 0;
        }
        return c[i - 1]->iRaceNo;
    }
    return -1;
}

int32_t zrSMatchManager::After_Race(int32_t iMode, int32_t iRaceNo, int32_t& iMinNo) const {
    RaceList c = _Candidates(iMode);
    if (c.empty() || iRaceNo < c.front()->iRaceNo) {
        iMinNo = iRaceNo;
        return 0;
    }
    // The last race has no successor and falls through to -1, like an unknown number: of 10, 12
    // and 15, 12 leads to 15 and 15 to no move.
    for (size_t i = 0; i + 1 < c.size(); ++i)
        if (c[i]->iRaceNo == iRaceNo) return c[i + 1]->iRaceNo;
    return -1;
}
