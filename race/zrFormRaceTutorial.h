// Race form: the race tutorial; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceTutorial : public zrIFormBase {
public:
    zrFormRaceTutorial() : zrIFormBase(Common::ZR_FORM_RACE_TUTORIAL) {}
};
