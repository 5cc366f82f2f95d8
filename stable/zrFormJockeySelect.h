// Interface form 15000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormJockeySelect : public zrIFormBase {
public:
    zrFormJockeySelect() : zrIFormBase(Common::ZR_FORM_JOCKEY_SELECT) {}
};
