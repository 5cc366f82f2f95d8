// Race form: the wait for the race start; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceWait : public zrIFormBase {
public:
    zrFormRaceWait() : zrIFormBase(Common::ZR_FORM_RACE_WAIT) {}
};
