// Event records: one object per server event (sign-in calendar, tasks and the
// rest), filled from the event object of the event list (802) or of an update
// (805). The event manager owns them; the task form and the calendar read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "breeding/zrItemCnt.h"
#include "platform/io/Json.h"

class zrIEvType {
public:
    virtual ~zrIEvType() = default;

    // Takes every key the object carries; integers default to 0, texts to empty.
    // The reward items are replaced only when "item" is present.
    virtual void Set_Data(const plat::Json& j);
    // A message for this record (the calendar's 804); true when taken.
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
        (void)usType, (void)dwDa1, (void)usData, (void)StrJson;
        return false;
    }
    virtual const std::vector<zrItemCnt>& Get_ItemList() const { return _ItemList; }
    // Listed as an open task: not yet both finished and claimed.
    virtual bool Is_TaskList() const { return _iEnd == 0 || _iGet == 0; }
    // Listed as a finished task: finished and claimed.
    virtual bool Is_EndTaskList() const { return _iEnd == 1 && _iGet == 1; }

    int32_t Get_Get() const { return _iGet; }
    void Set_Get(int32_t iGet) { _iGet = iGet; }
    int32_t Get_End() const { return _iEnd; }
    int32_t Get_Type() const { return _iType; }
    int32_t Get_Task() const { return _iTask; }
    int32_t Get_EventNo() const { return _iEventNo; }
    int32_t Get_Num() const { return _Num; }
    int32_t Get_NeedNum() const { return _NeedNum; }
    const std::string& Get_Name() const { return _stName; }
    const std::string& Get_EndDate() const { return _stEndDate; }

protected:
    int32_t _iGet = 0;
    int32_t _iEnd = 0;
    int32_t _iType = 0;
    int32_t _iTask = 0;
    int32_t _iEventNo = 0;
    int32_t _Num = 0;
    int32_t _NeedNum = 0;
    std::string _stName;
    std::string _stEndDate;
    std::vector<zrItemCnt> _ItemList;
};
