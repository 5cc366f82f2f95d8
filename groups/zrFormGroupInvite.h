// Interface form 16500; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupInvite : public zrIFormBase {
public:
    zrFormGroupInvite() : zrIFormBase(Common::ZR_FORM_GROUP_INVITE) {}
};
