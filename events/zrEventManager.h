// Events and tasks: the server's event list as records in the task page's
// order (tasks of kind 1; unclaimed rewards that are reached; the rest; each
// group by event number), single updates, and the records' own messages.
// Every list change has the menu badge recounted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "events/zrIEvType.h"
#include "ui/zrUiEvent.h"

class zrEventManager : public zrIManager, public zrUiEvent {
public:
    // 802 rebuilds the list, 805 updates one record (both recount the badge);
    // other messages are offered to the records in list order.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Tasks ("task" not 0) still open, and those finished, in list order.
    std::vector<zrIEvType*> Get_TaskList() const;
    std::vector<zrIEvType*> Get_EndTaskList() const;
    // The first record with that event number, or null.
    zrIEvType* Get_Task(int32_t iEventNo) const;
    const std::vector<std::unique_ptr<zrIEvType>>& Get_EvList() const { return _EvList; }
    // An event list (802) has been handled in this run: the first interface's
    // box 19, which waits for it, is not opened once it is in.
    bool Get_ListIn() const override { return _bListIn; }

    // The record class of an event type: the calendar for 1, a counter task
    // for 2, 15, 18 and 20..30, the base record otherwise.
    static std::unique_ptr<zrIEvType> Create_Event(int32_t iType);

private:
    void _Recv_EventList(const std::string* StrJson);
    void _Recv_EventData(int32_t iEventNo, const std::string* StrJson);
    void _Ref_EvList();
    static int32_t _TaskCount();

    std::vector<std::unique_ptr<zrIEvType>> _EvList;
    bool _bListIn = false;
};
