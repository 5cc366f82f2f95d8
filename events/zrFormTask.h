// Interface form 7000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTask : public zrIFormBase {
public:
    zrFormTask() : zrIFormBase(Common::ZR_FORM_TASK) {}
    // Claimable tasks; also refreshes the task badges.
    virtual int32_t Ref_ConfCont() { return 0; }
};
