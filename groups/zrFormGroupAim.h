// The aim editor (form 12100), opened by the leader from the info page: the
// aim with a counter of the characters left, checked and sent as 305.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupAim : public zrIFormBase {
public:
    static constexpr int32_t MAX_AIM = 40;

    zrFormGroupAim() : zrIFormBase(Common::ZR_FORM_GROUP_AIM) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

private:
    void _Refresh_Aim();
    void _On_Change();
    void _On_Enter();
    void _Recv_Aim(int32_t iCode);
};
