/*
 * Keeps the bet races in step with two server messages and answers lookups by race number. A full
 * list replaces what is held, is sorted, trimmed and then announced to the forms; a check message
 * merges only unknown races and hands just those to the open form. Both go through the same
 * reader, which tells an unreadable text from an empty list.
 */
#include "competitions/zrBetManager.h"

#include <algorithm>

#include "competitions/zrFormBetList.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

// The races of a "bet_list" payload; none (with a line) for a text that is no object.
std::optional<zrBetManager::BetList> Read_List(const std::string& text, const char* func) {
    std::string why;
    auto j = zrPayload::Parse(text, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string(func) + " error json=" + text.substr(0, 200));
        return std::nullopt;
    }
    zrBetManager::BetList out;
    const plat::Json* arr = zrPayload::Array(*j, "bet_list");
    // A missing array is a valid, empty answer: a full list then clears the races held, while an
    // unreadable text leaves them alone.
    if (!arr) return out;
    for (const auto& e : *arr) {
        if (!e.is_object()) continue;
        auto d = std::make_shared<zrRaceData>();
        d->Set_Info(&e);
        out.push_back(std::move(d));
    }
    return out;
}

void Sort(zrBetManager::BetList& l) {
    // The sort is stable, so races with equal numbers keep their order of arrival.
    std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) {
        return a->RaceInfo->iRaceNo < b->RaceInfo->iRaceNo;
    });
}

}  // namespace

// True means the message was meant for this manager, even if its text turned out null or
// unreadable.
bool zrBetManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    switch (usType) {
        case C::ZRS_BET_LIST:
            _Recv_BetList(StrJson);
            return true;
        case C::ZRS_BET_CHECK:
            _Recv_BetCheck(StrJson);
            return true;
        default:
            return false;
    }
}

void zrBetManager::_Recv_BetList(const std::string* StrJson) {
    if (!StrJson) return;
    auto got = Read_List(*StrJson, "Recv_BetList");
    if (!got) return;
    _BetList = std::move(*got);
    Sort(_BetList);
    const auto done =
        std::count_if(_BetList.begin(), _BetList.end(), [](const auto& d) { return d->RaceInfo->bFinish; });
    // The two newest finished races stay.
    if (done >= 3) _BetList.erase(_BetList.begin(), _BetList.begin() + (done - 2));
    zrFormSteps::Broadcast(C::ZRA_RF_BET_LIST);
}

void zrBetManager::_Recv_BetCheck(const std::string* StrJson) {
    if (!StrJson) return;
    auto got = Read_List(*StrJson, "Recv_BetCheck");
    if (!got || got->empty()) return;
    // A check that crossed the full list names races already held: each race keeps one record and row.
    std::erase_if(*got, [this](const auto& d) { return Get_RaceData(d->RaceInfo->iRaceNo) != nullptr; });
    if (got->empty()) return;
    // The records are shared, not moved out, because the form still needs them in got below.
    _BetList.insert(_BetList.end(), got->begin(), got->end());
    Sort(_BetList);
    if (auto* f = zrReach::Form<zrFormBetList>()) f->Add_BetList(*got);
}

const zrRaceData* zrBetManager::Get_RaceData(int32_t iRaceNo) const {
    for (const auto& d : _BetList)
        if (d->RaceInfo->iRaceNo == iRaceNo) return d.get();
    return nullptr;
}

// Starts at 0, so the result is never below 0.
int32_t zrBetManager::Get_MaxRaceNo() const {
    int32_t best = 0;
    for (const auto& d : _BetList) best = std::max(best, d->RaceInfo->iRaceNo);
    return best;
}
