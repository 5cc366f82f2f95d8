// Interface form 5600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendMenu : public zrIFormBase {
public:
    zrFormFriendMenu() : zrIFormBase(Common::ZR_FORM_FRIEND_MENU) {}
};
