// Interface form 21000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTutorial : public zrIFormBase {
public:
    zrFormTutorial() : zrIFormBase(Common::ZR_FORM_TUTORIAL) {}
    // Moves the tutorial on to its next step; nothing until the tutorial is built.
    virtual void Set_Next() {}
};
