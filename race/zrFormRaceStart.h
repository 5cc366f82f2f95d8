// Race form: the start timing game; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceStart : public zrIFormBase {
public:
    zrFormRaceStart() : zrIFormBase(Common::ZR_FORM_RACE_START) {}
};
