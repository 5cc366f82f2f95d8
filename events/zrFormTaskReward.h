// Interface form 15300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTaskReward : public zrIFormBase {
public:
    zrFormTaskReward() : zrIFormBase(Common::ZR_FORM_TASK_REWARD) {}
};
