// Interface form 6100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendClump : public zrIFormBase {
public:
    zrFormFriendClump() : zrIFormBase(Common::ZR_FORM_FRIEND_CLUMP) {}
};
