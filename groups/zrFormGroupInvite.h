// The group card (form 16500): one group's logo, name, level, members, three
// texts and aim. Opened from an invitation letter (mode 0: join, decline) or a
// search hit (any other mode: apply); refresh code 66 sets the mode first.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupInvite : public zrIFormBase {
public:
    zrFormGroupInvite() : zrIFormBase(Common::ZR_FORM_GROUP_INVITE) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Fills the card from a card object's text; a text that does not parse is
    // logged and leaves the card as it is.
    void Refresh_Data(const std::string* StrJson);
    int32_t Get_GID() const { return _iGID; }
    int32_t Get_Mode() const { return _iMode; }

private:
    void _Clear();

    int32_t _iGID = 0;
    int32_t _iMode = 0;
};
