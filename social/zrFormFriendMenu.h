// The friend menu (form 5600): the way to the friend search, the friend list
// and the invitation page, back to the personal menu, and the request badge.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormFriendMenu : public zrIFormBase {
public:
    zrFormFriendMenu() : zrIFormBase(Common::ZR_FORM_FRIEND_MENU) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

private:
    // Closes the menu, opens iFormID and makes it the page to go back to.
    void _Go(int32_t iFormID);
};
