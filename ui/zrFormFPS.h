// Interface form 21100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormFPS : public zrIFormBase {
public:
    zrFormFPS() : zrIFormBase(Common::ZR_FORM_FPS) {}
};
