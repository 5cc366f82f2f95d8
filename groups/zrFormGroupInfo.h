// The group info page (form 11300, page 0 of the pager): logo, name, level,
// aim and bonuses of the own group; the leader changes logo and aim and raises
// the level, every member may leave.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupInfo : public zrIFormBase {
public:
    static constexpr int64_t ASK_SECONDS = 20;

    zrFormGroupInfo() : zrIFormBase(Common::ZR_FORM_GROUP_INFO) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

private:
    // The confirmed level-up and leave.
    void _CB_LevelUP();
    void _CB_ExitGroup();
    void _Clear();
    void _Refresh_Info();
    void _Show_Leader();
    void _On_LevelUP();
    void _On_Exit();
    void _Recv_Exit(int32_t iCode);

    int64_t _iSecond = 0;
};
