// Interface form 15600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendMsg : public zrIFormBase {
public:
    zrFormFriendMsg() : zrIFormBase(Common::ZR_FORM_FRIEND_MSG) {}
};
