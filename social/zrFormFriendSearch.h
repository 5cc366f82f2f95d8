// Interface form 5700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendSearch : public zrIFormBase {
public:
    zrFormFriendSearch() : zrIFormBase(Common::ZR_FORM_FRIEND_SEARCH) {}
};
