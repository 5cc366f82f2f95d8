// Interface form 11300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupInfo : public zrIFormBase {
public:
    zrFormGroupInfo() : zrIFormBase(Common::ZR_FORM_GROUP_INFO) {}
};
