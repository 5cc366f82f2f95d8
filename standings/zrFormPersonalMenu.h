// The personal menu page (form 5000). For now: its title button 5003, friend
// button 5004 and task button 5008, which open the title page, the friend menu
// and the task page as the page to go back from; badge 5001 counts the open
// friend requests, badge 5002 the claimable tasks.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormPersonalMenu : public zrIFormBase {
public:
    zrFormPersonalMenu() : zrIFormBase(Common::ZR_FORM_PERSONAL_MENU) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
};
