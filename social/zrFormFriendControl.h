// The action popup of one friend (form 15500): private message, removal,
// profile and, for a group's leader or officer, the group invitation.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormFriendControl : public zrIFormBase {
public:
    zrFormFriendControl() : zrIFormBase(Common::ZR_FORM_FRIEND_CONTROL) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // 50 names the target (and clears the mode), 53 sets the mode.
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    int32_t Get_Mode() const { return _iMode; }
    int32_t Get_FCharID() const { return _iFCharID; }

private:
    void _CB_Delete();

    int32_t _iMode = 0;  // 1: the target belongs to a group
    std::string _stFName;
    int32_t _iFCharID = 0;
};
