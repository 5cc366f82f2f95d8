/*
 * Keeps the server's events as owned records and routes messages to them. A full list replaces the
 * records and sorts them, while a single update refills one record in place and sorts again only
 * when the task form's count has changed. Other messages go to the records in turn until one
 * accepts. The task lists and Get_Task hand out plain pointers to the owned records, which survive
 * a sort but not the next full list.
 */
#include "events/zrEventManager.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "events/zrEvType1.h"
#include "events/zrEvType2.h"
#include "events/zrFormTask.h"
#include "events/zrTutorialManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

std::unique_ptr<zrIEvType> zrEventManager::Create_Event(int32_t iType) {
    if (iType == 1) return std::make_unique<zrEvType1>();
    if (iType == 2 || iType == 15 || iType == 18 || (iType >= 20 && iType <= 30))
        return std::make_unique<zrEvType2>();
    return std::make_unique<zrIEvType>();
}

bool zrEventManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    auto* gui = zrReach::GUI();
    if (usType == Common::ZRS_EVENT_LIST) {
        _Recv_EventList(StrJson);
        if (gui) gui->Ref_ConfCount();
        return true;
    }
    if (usType == Common::ZRS_EVENT_DATA) {
        _Recv_EventData(dwDa1, StrJson);
        if (gui) gui->Ref_ConfCount();
        return true;
    }
    // A record may answer by sending; the walk re-reads the list's length.
    for (size_t i = 0; i < _EvList.size(); ++i)
        if (_EvList[i]->On_RecvMsg(usType, dwDa1, usData, StrJson)) return true;
    return false;
}

void zrEventManager::_Recv_EventList(const std::string* StrJson) {
    auto* om = zrObjectManager::Get_Current();
    if (StrJson) {
        auto parsed = zrPayload::Parse(*StrJson);
        if (!parsed) {
            zrObjectManager::Error_Log("_Recv_EventList json error");
        } else {
            // Reached only after a successful parse, so a broken message keeps the old records; a
            // readable one without an "event" array leaves the list empty.
            _EvList.clear();
            if (const plat::Json* events = zrPayload::Array(*parsed, "event")) {
                for (const auto& e : *events) {
                    // A missing type counts as 0 and gets the base record.
                    auto ev = Create_Event(zrPayload::Int<int32_t>(e, "type").value_or(0));
                    ev->Set_Data(e);
                    _EvList.push_back(std::move(ev));
                }
                _Ref_EvList();
            }
        }
    }
    // The first interface load after login waits under box 19 for this list,
    // whatever it holds; a list in before the box opens keeps it shut.
    _bListIn = true;
    if (!om) return;
    int32_t state = 0;
    if (auto* cm = om->Get_CharManager(); cm && cm->Get_PData()) state = cm->Get_PData()->iTuState;
    auto* tu = om->Get_TutorialManager();
    // The wait box stays open while the tutorial state is below the maximum. Missing character
    // data counts as state 0, a missing tutorial manager as a maximum of 0.
    if (state >= (tu ? tu->Get_MaxState() : 0))
        if (auto* mm = om->Get_MessageManager()) mm->Close_Wait();
}

int32_t zrEventManager::_TaskCount() {
    auto* f = zrReach::Form<zrFormTask>();
    return f ? f->Ref_ConfCont() : 0;
}

void zrEventManager::_Recv_EventData(int32_t iEventNo, const std::string* StrJson) {
    // Taken before the record is refilled, as the comparison below needs the old count. Without
    // the task form both counts are 0 and the order stays as it was.
    const int32_t before = _TaskCount();
    if (StrJson) {
        auto parsed = zrPayload::Parse(*StrJson);
        if (!parsed || !parsed->is_object()) {
            zrObjectManager::Error_Log("_Recv_EventData json error");
        } else if (zrIEvType* ev = Get_Task(iEventNo)) {
            ev->Set_Data(*parsed);
        }
    }
    if (_TaskCount() != before) _Ref_EvList();
    auto* f = zrReach::Form<zrFormTask>();
    // Both lists: a claimed task moves to the finished rows with this update.
    if (f && f->Get_Active()) {
        f->Refresh_List();
        f->Refresh_EndList();
    }
}

void zrEventManager::_Ref_EvList() {
    std::vector<std::unique_ptr<zrIEvType>> groups[3];
    for (auto& ev : _EvList) {
        // The nonzero test keeps an event with no count and no goal from passing as reached: 0 of
        // 0 is not reached, 5 of 5 is.
        const bool reached = ev->Get_Num() != 0 && ev->Get_Num() >= ev->Get_NeedNum();
        int g = 2;
        // Kind 1 is tested first, so such a task stays in the first group whatever its "get" and
        // "end" values are.
        if (ev->Get_Task() == 1)
            g = 0;
        else if (ev->Get_Get() == 0 && (ev->Get_End() == 1 || reached))
            g = 1;
        groups[g].push_back(std::move(ev));
    }
    _EvList.clear();
    for (auto& group : groups) {
        // std::sort is not stable: records sharing an event number may swap places, and Get_Task
        // returns whichever comes first.
        std::sort(group.begin(), group.end(),
                  [](const auto& a, const auto& b) { return a->Get_EventNo() < b->Get_EventNo(); });
        for (auto& ev : group) _EvList.push_back(std::move(ev));
    }
}

std::vector<zrIEvType*> zrEventManager::Get_TaskList() const {
    std::vector<zrIEvType*> out;
    for (const auto& ev : _EvList)
        if (ev->Get_Task() != 0 && ev->Is_TaskList()) out.push_back(ev.get());
    return out;
}

std::vector<zrIEvType*> zrEventManager::Get_EndTaskList() const {
    std::vector<zrIEvType*> out;
    for (const auto& ev : _EvList)
        if (ev->Get_Task() != 0 && ev->Is_EndTaskList()) out.push_back(ev.get());
    return out;
}

zrIEvType* zrEventManager::Get_Task(int32_t iEventNo) const {
    for (const auto& ev : _EvList)
        if (ev->Get_EventNo() == iEventNo) return ev.get();
    return nullptr;
}
