// Interface form 11700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupNote : public zrIFormBase {
public:
    zrFormGroupNote() : zrIFormBase(Common::ZR_FORM_GROUP_NOTE) {}
};
