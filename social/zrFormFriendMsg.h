// The private message form (form 15600). Every opener names the addressee with
// refresh code 50 first; an unfinished text stays for the same addressee.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormFriendMsg : public zrIFormBase {
public:
    zrFormFriendMsg() : zrIFormBase(Common::ZR_FORM_FRIEND_MSG) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    int32_t Get_FCharID() const { return _iFCharID; }

private:
    void _On_Send();

    std::string _stFName;
    int32_t _iFCharID = 0;
};
