// The task page (form 7000): the open tasks with their progress and, once a
// goal is reached, a claim button (806, answered by 807); the finished tasks
// with their dates; a reward preview per row (15300). Its claimable count
// badges this page and the personal menu and joins the menu badge. Opened
// from the personal menu's button 5008, it returns there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrObject.h"
#include "ui/zrIFormBase.h"

class zrIEvType;

class zrFormTask : public zrIFormBase {
public:
    // The most tasks each list shows.
    static constexpr size_t MAX_ROWS = 100;

    zrFormTask() : zrIFormBase(Common::ZR_FORM_TASK) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void ReLoad() override;
    void On_Visible() override;

    // Rebuild the open rows and the finished rows from the event manager's tasks.
    void Refresh_List();
    void Refresh_EndList();
    // Claimable tasks (kind not 1, not claimed, progress not 0 and at its goal);
    // also sets the badges of this page and of the personal menu.
    int32_t Ref_ConfCont() override;

    const std::vector<zrObject>& Get_List() const { return _List; }
    const std::vector<zrObject>& Get_EndList() const { return _EndList; }

private:
    void _Set_Data(plat::Node* row, const zrIEvType& ev);
    void _Set_EndData(plat::Node* row, const zrIEvType& ev);
    // Frame and title plate of a task kind; false (logged) for an unknown kind.
    void _Set_Look(plat::Node* row, int32_t iPlate, int32_t iTask);
    void _Recv_Get(int32_t iCode, const std::string* StrJson);
    // The event number of the row a button sits on, -1 when it is no open row.
    int32_t _Row_Event(plat::UiButton* Button) const;

    std::vector<zrObject> _List;
    std::vector<zrObject> _EndList;
    plat::Handle<plat::Node> _WI7011P;
    plat::Handle<plat::Node> _WI7021P;
};
