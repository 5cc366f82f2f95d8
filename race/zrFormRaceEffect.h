// Race form: the race effects; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceEffect : public zrIFormBase {
public:
    zrFormRaceEffect() : zrIFormBase(Common::ZR_FORM_RACE_EFFECT) {}
};
