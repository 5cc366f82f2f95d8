// Race form: the race result; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceResult : public zrIFormBase {
public:
    zrFormRaceResult() : zrIFormBase(Common::ZR_FORM_RACE_RESULT) {}
};
