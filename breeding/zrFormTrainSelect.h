// Interface form 9100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTrainSelect : public zrIFormBase {
public:
    zrFormTrainSelect() : zrIFormBase(Common::ZR_FORM_TRAIN_SELECT) {}
};
