// Interface form 21000; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormTutorial : public zrIFormBase {
public:
    zrFormTutorial() : zrIFormBase(Common::ZR_FORM_TUTORIAL) {}
    // Moves the tutorial on to its next step; until the tutorial is built it
    // only counts the calls.
    virtual void Set_Next() { ++_iNextCount; }
    int32_t Get_NextCount() const { return _iNextCount; }

private:
    int32_t _iNextCount = 0;
};
