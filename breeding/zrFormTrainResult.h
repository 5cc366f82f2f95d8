// Interface form 14700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTrainResult : public zrIFormBase {
public:
    zrFormTrainResult() : zrIFormBase(Common::ZR_FORM_TRAIN_RESULT) {}
};
