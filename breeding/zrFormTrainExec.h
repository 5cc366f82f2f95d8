// Interface form 14800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTrainExec : public zrIFormBase {
public:
    zrFormTrainExec() : zrIFormBase(Common::ZR_FORM_TRAIN_EXEC) {}
};
