// Interface form 5800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFriendList : public zrIFormBase {
public:
    zrFormFriendList() : zrIFormBase(Common::ZR_FORM_FRIEND_LIST) {}
    // Unanswered friend requests; also refreshes the friend badges.
    virtual int32_t Ref_ConfCont() { return 0; }
};
