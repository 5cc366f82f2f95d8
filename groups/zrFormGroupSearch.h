// Interface form 12700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormGroupSearch : public zrIFormBase {
public:
    zrFormGroupSearch() : zrIFormBase(Common::ZR_FORM_GROUP_SEARCH) {}
};
