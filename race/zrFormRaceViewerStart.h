// Race form: the spectator start; a skeleton until its screen is built.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormRaceViewerStart : public zrIFormBase {
public:
    zrFormRaceViewerStart() : zrIFormBase(Common::ZR_FORM_RACE_VIEWER_START) {}
};
