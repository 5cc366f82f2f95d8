// Race form: the race control buttons; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceButton : public zrIFormBase {
public:
    zrFormRaceButton() : zrIFormBase(Common::ZR_FORM_RACE_BUTTON) {}
};
