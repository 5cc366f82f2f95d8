// Interface form 11600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupMember : public zrIFormBase {
public:
    zrFormGroupMember() : zrIFormBase(Common::ZR_FORM_GROUP_MEMBER) {}
};
