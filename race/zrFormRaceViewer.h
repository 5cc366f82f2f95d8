// Race form: the spectator display; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceViewer : public zrIFormBase {
public:
    zrFormRaceViewer() : zrIFormBase(Common::ZR_FORM_RACE_VIEWER) {}
};
