// Interface form 5900; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendPoint : public zrIFormBase {
public:
    zrFormFriendPoint() : zrIFormBase(Common::ZR_FORM_FRIEND_POINT) {}
};
