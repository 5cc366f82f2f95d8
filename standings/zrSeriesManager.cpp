/*
 * Turns a server reply into a sorted, trimmed vector of race entries and answers lookups on it by
 * race number. The lookups depend on the sort, since before and after mean positions in the
 * vector. The pointers they return belong to the list, so don't keep them past the next reply.
 */
#include "standings/zrSeriesManager.h"

#include <algorithm>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "ui/zrGUIManager.h"

void zrSeriesManagerBase::_Recv_List(const std::string* StrJson, const char* stKey, int32_t iCode,
                                     const char* stFunc) {
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    // This check comes before the clear, so an unreadable reply leaves the old list in place.
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string(stFunc) + " error json=" + StrJson->substr(0, 200));
        return;
    }
    _List.clear();
    const plat::Json* arr = zrPayload::Array(*j, stKey);
    if (!arr || arr->empty()) return;
    for (const auto& e : *arr) {
        if (!e.is_object()) continue;
        auto d = std::make_shared<zrRaceData>();
        d->Set_Info(&e);
        _List.push_back(std::move(d));
    }
    // The stable sort keeps reply order for equal numbers, and _Get_Index then finds the first of
    // them.
    std::stable_sort(_List.begin(), _List.end(), [](const auto& a, const auto& b) {
        return a->RaceInfo->iRaceNo < b->RaceInfo->iRaceNo;
    });
    // With three finished races followed by an open one, done is 3 and one entry is erased.
    const auto done =
        std::count_if(_List.begin(), _List.end(), [](const auto& d) { return d->RaceInfo->bFinish; });
    // From the front, whatever their state: the two newest finished races stay.
    if (done >= 3) _List.erase(_List.begin(), _List.begin() + (done - 2));
    if (auto* gui = zrReach::GUI()) gui->On_Action(iCode, 0, nullptr);
}

int32_t zrSeriesManagerBase::_Get_Index(int32_t iRaceNo) const {
    for (size_t i = 0; i < _List.size(); ++i)
        if (_List[i]->RaceInfo->iRaceNo == iRaceNo) return int32_t(i);
    return -1;
}

const zrRaceData* zrSeriesManagerBase::Get_RaceData(int32_t iRaceNo) const {
    const int32_t i = _Get_Index(iRaceNo);
    return i < 0 ? nullptr : _List[size_t(i)].get();
}

const zrRaceData* zrSeriesManagerBase::Before_Race(int32_t iType, int32_t iRaceNo) const {
    // An unlisted race gives -1, so i starts at -2 and the loop is skipped.
    for (int32_t i = _Get_Index(iRaceNo) - 1; i >= 0; --i)
        if (_List[size_t(i)]->RaceInfo->iType == iType) return _List[size_t(i)].get();
    return nullptr;
}

const zrRaceData* zrSeriesManagerBase::After_Race(int32_t iType, int32_t iRaceNo) const {
    const int32_t at = _Get_Index(iRaceNo);
    // Without this test, -1 + 1 would start the scan at the first race.
    if (at < 0) return nullptr;
    for (size_t i = size_t(at) + 1; i < _List.size(); ++i)
        if (_List[i]->RaceInfo->iType == iType) return _List[i].get();
    return nullptr;
}
