// Interface form 15500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendControl : public zrIFormBase {
public:
    zrFormFriendControl() : zrIFormBase(Common::ZR_FORM_FRIEND_CONTROL) {}
};
