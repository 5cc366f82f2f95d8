// Race form: the race gauges; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceBar : public zrIFormBase {
public:
    zrFormRaceBar() : zrIFormBase(Common::ZR_FORM_RACE_BAR) {}
};
