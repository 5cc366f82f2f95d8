// Race form: the tilt arrows; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceArrow : public zrIFormBase {
public:
    zrFormRaceArrow() : zrIFormBase(Common::ZR_FORM_RACE_ARROW) {}
};
