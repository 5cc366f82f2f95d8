// Interface form 6000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendGift : public zrIFormBase {
public:
    zrFormFriendGift() : zrIFormBase(Common::ZR_FORM_FRIEND_GIFT) {}
};
