// The team invitation card (22600): a team that invited the player, from an
// invitation letter (the letter page sends 160); join sends 162 (the letter
// page takes 163), decline raises code 10 so that the letter goes.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormTeamInvite : public zrIFormBase {
public:
    zrFormTeamInvite() : zrIFormBase(Common::ZR_FORM_TEAM_INVITE) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    int32_t Get_TeamID() const { return _iTeamID; }

private:
    // Fills the card; a text that does not parse is logged and changes nothing.
    void _Refresh_Data(const std::string* StrJson);
    int32_t _iTeamID = 0;
};
