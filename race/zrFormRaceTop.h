// Race form: the race top bar; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceTop : public zrIFormBase {
public:
    zrFormRaceTop() : zrIFormBase(Common::ZR_FORM_RACE_TOP) {}
};
