/*
 * Keeps the race-horse list in step with the server and picks race candidates from it. Messages
 * enter through On_RecvMsg, and those that change the list re-sort it before the open forms are
 * told to refresh. A finished result takes a round trip: an id message queues the horse, Update
 * asks for its data once the wait has passed, and the data message takes the entry off the queue
 * and writes the horse. Update and the refreshes after a result run just in mode 2, while incoming
 * data is stored in any mode.
 */
#include "stable/zrRHorseManager.h"

#include <algorithm>

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "stable/zrHorseRule.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

void Send(uint16_t usType, int32_t dwDa1) {
    auto* om = zrObjectManager::Get_Current();
    if (auto* sm = om ? om->Get_SocketManager() : nullptr) sm->Send(usType, dwDa1, 0);
}

int32_t Mode() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_Mode() : 0;
}

}  // namespace

void zrRHorseManager::ReLoad() {
    auto* om = zrObjectManager::Get_Current();
    if (!om || om->Get_Mode() != 2) return;  // the interface, not a course
    if (zrProfile* p = om->Get_Profile()) _iMode = p->Get_Sort();
}

const zrHorseList::List& zrRHorseManager::Get_HorseList(int32_t iMode) {
    // The sort reorders _List in place, so references handed out earlier show the new order too.
    if (iMode != _iMode) {
        _iMode = iMode;
        _Sort();
    }
    return _List;
}

void zrRHorseManager::_Sort() {
    // A pointer to member lets one comparison serve all three keys. A mode outside 0 to 2 returns
    // before the sort and leaves the order as it is.
    int16_t zrHorseData::*key = nullptr;
    switch (_iMode) {
        case 0:
            key = &zrHorseData::iAge;
            break;
        case 1:
            key = &zrHorseData::iScore;
            break;
        case 2:
            key = &zrHorseData::iDMin;
            break;
        default:
            return;
    }
    // Ascending, and stable so that equal keys keep their former order: ages 30, 24, 30 become 24,
    // then the first 30, then the second. Switching from age to score therefore leaves horses of
    // equal score ordered by age.
    std::stable_sort(_List.begin(), _List.end(), [key](const auto& a, const auto& b) {
        return a->Get_HorseData()->*key < b->Get_HorseData()->*key;
    });
}

bool zrRHorseManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_RACE_HORSE:
            _Recv_List(dwDa1, StrJson);
            return true;
        case C::ZRS_RACE_HORSE_ADD:
            _Recv_Add(StrJson);
            return true;
        case C::ZRS_HORSE_TRAIN:
            _Recv_Train(dwDa1, StrJson);
            return true;
        case C::ZRS_RACE_HRESULT_ID:
            // A repeated id is taken but not queued again, so it neither doubles the requests nor
            // restarts the wait.
            for (const auto& r : _HResult)
                if (r.iHorID == dwDa1) return true;
            _HResult.push_back({dwDa1, zrObjectManager::Get_Second()});
            return true;
        case C::ZRS_RACE_HRESULT_DATA:
            _Recv_Result(dwDa1, StrJson);
            return true;
        case C::ZRS_RACE_HRESULT_CLEAR:
            _Drop_Result(dwDa1);
            return true;
        default:
            return false;
    }
}

void zrRHorseManager::_Recv_List(int32_t iFlag, const std::string* StrJson) {
    if (!StrJson) return;
    switch (_Apply_Part(iFlag, *StrJson, "rhorse", "Recv_RaceHorse")) {
        case ePart::NONE:
            return;
        case ePart::EMPTY:
            zrFormSteps::Broadcast(C::ZRA_RF_RACE_HORSE, 0);
            return;
        // Each filled part is sorted, but the forms are told just for flags 2 and 3; under other
        // flags the list changes without a refresh.
        case ePart::FILLED:
            _Sort();
            if (iFlag == 2 || iFlag == 3) zrFormSteps::Broadcast(C::ZRA_RF_RACE_HORSE, 0);
            return;
    }
}

void zrRHorseManager::_Recv_Add(const std::string* StrJson) {
    // The null test must stay first, as the append dereferences the text. When nothing was
    // appended, neither the sort nor the refresh runs.
    if (!StrJson || !_Append_First(*StrJson, "add_rhorse", "Recv_AddHorse")) return;
    _Sort();
    zrFormSteps::Broadcast(C::ZRA_RF_RACE_HORSE, 0);
}

void zrRHorseManager::_Recv_Train(int32_t id, const std::string* StrJson) {
    // The horse is looked up before the text is checked, so an unknown id is logged even when no
    // text came with it.
    zrHorse* h = Get_HorseByID(id);
    if (!h) {
        zrObjectManager::Error_Log("Recv train id=" + std::to_string(id) + " error");
        return;
    }
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv train error json=" + StrJson->substr(0, 200));
        return;
    }
    h->Get_HorseData()->Set_Train(*j);
}

void zrRHorseManager::_Drop_Result(int32_t id) {
    std::erase_if(_HResult, [id](const zrHResult& r) { return r.iHorID == id; });
}

void zrRHorseManager::_Recv_Result(int32_t id, const std::string* StrJson) {
    // Dropped before any check, so that an unknown horse or an unreadable reply also ends the
    // requests; otherwise Update would ask for the same result again after each wait.
    _Drop_Result(id);
    zrHorse* h = Get_HorseByID(id);
    if (!h) {
        // With an empty list no id can match, so the miss is logged only when there are horses to
        // compare with.
        if (!_List.empty())
            zrObjectManager::Error_Log("Recv horse result error id=" + std::to_string(id) +
                                       " Count=" + std::to_string(_List.size()));
        return;
    }
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv horse result error json=" + StrJson->substr(0, 200));
        return;
    }
    // Must be read before Set_Data overwrites it; the icon refresh at the end depends on comparing
    // the old level with the new one.
    const int16_t level = h->Get_HorseData()->iLevel;
    h->Set_Data(*j);
    if (Mode() != 2) return;
    zrFormSteps::Broadcast(C::ZRA_RF_RHORSE_DATA, 0);
    Send(C::ZRC_CHAR_LEVEL_UP, 0);
    if (h->Get_HorseData()->iLevel != level) zrFormSteps::Broadcast(C::ZRA_RF_RHORSE_ICON, id);
}

void zrRHorseManager::Update() {
    if (Mode() != 2 || _HResult.empty()) return;
    auto* om = zrObjectManager::Get_Current();
    const zrSetting* s = om ? om->Get_Setting() : nullptr;
    const int64_t wait = s ? s->iSecResult : 12;
    const int32_t now = zrObjectManager::Get_Second();
    // At most one request goes out per call, since the loop returns after the first entry that is
    // due. Stamping the entry with the current second makes it wait again, so an unanswered
    // request is repeated until a data or clear message drops it.
    for (auto& r : _HResult) {
        // Widened to 64 bits so the sum can't overflow. The comparison is strict: an entry stamped
        // 100 with a wait of 12 is due at 113, not at 112.
        if (int64_t(r.iSecond) + wait < now) {
            r.iSecond = now;
            Send(C::ZRC_RACE_HRESULT_DATA, r.iHorID);
            return;
        }
    }
}

bool zrRHorseManager::_Check_Horse(int32_t iSpRace, const zrHorse* h) const {
    auto* om = zrObjectManager::Get_Current();
    const zrSetting* s = om ? om->Get_Setting() : nullptr;
    return h && zrHorseRule::Check_Horse(iSpRace, h->Get_HorseData(), s ? s->iLCSec : 10800, Server_Second());
}

// Filters the list with take and joins three groups, each in list order. The pointers are borrowed
// from _List and own nothing, so callers must not hold them beyond the horse's stay in the list.
template <class Take>
std::vector<zrHorse*> zrRHorseManager::_Groups(Take take) const {
    // Read once, so that all horses are judged against the same moment.
    const int64_t now = Server_Second();
    std::vector<zrHorse*> trained, untrained, busy;
    for (const auto& h : _List) {
        if (!take(h.get())) continue;
        const zrHorseData* d = h->Get_HorseData();
        // Busy is tested before training, so a trained horse that is busy still goes last. A list
        // of A (trained, busy), B (untrained, free) and C (trained, free) comes out as C, B, A.
        if (d->Is_Busy(now))
            busy.push_back(h.get());
        else
            (d->iTrain == 1 ? trained : untrained).push_back(h.get());
    }
    trained.insert(trained.end(), untrained.begin(), untrained.end());
    trained.insert(trained.end(), busy.begin(), busy.end());
    return trained;
}

std::vector<zrHorse*> zrRHorseManager::Select_Horse(int32_t iSpRace) const {
    return _Groups([&](const zrHorse* h) { return _Check_Horse(iSpRace, h); });
}

std::vector<zrHorse*> zrRHorseManager::Select_Horse(bool bClServer, int32_t iLevel) const {
    // When bClServer is true every horse is taken and iLevel is ignored; when false the level must
    // equal iLevel exactly.
    return _Groups([&](const zrHorse* h) { return bClServer || h->Get_HorseData()->iLevel == iLevel; });
}
