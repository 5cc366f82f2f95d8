// The reward preview of a task (form 15300): its first four reward items, the
// cash items summed into one figure and the point items into another. The
// task page fills it by broadcast (refresh code 72 with the event number)
// before it opens.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormTaskReward : public zrIFormBase {
public:
    zrFormTaskReward() : zrIFormBase(Common::ZR_FORM_TASK_REWARD) {}

    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    int32_t Get_Cash() const { return _iCash; }
    int32_t Get_Point() const { return _iPoint; }

private:
    void _Clear();
    void _Recv_Reward(int32_t iEventNo);

    int32_t _iCash = 0;
    int32_t _iPoint = 0;
};
