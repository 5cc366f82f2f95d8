// Interface form 13900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendInfo : public zrIFormBase {
public:
    zrFormFriendInfo() : zrIFormBase(Common::ZR_FORM_FRIEND_INFO) {}
};
