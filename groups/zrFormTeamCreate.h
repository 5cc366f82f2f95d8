// The team creation form (22000): a team name checked here and sent as 153;
// 154 opens the team menu. The team record itself comes with a later 151.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormTeamCreate : public zrIFormBase {
public:
    zrFormTeamCreate() : zrIFormBase(Common::ZR_FORM_TEAM_CREATE) {}

    void ReLoad() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // 0 when the name may be sent, else the message to show.
    static int32_t Name_Rule(const std::string& name);
    // The 153 payload.
    static std::string Create_Text(const std::string& name);

private:
    void _On_Create();
};
