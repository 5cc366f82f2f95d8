// Interface form 14300; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormCodeShare : public zrIFormBase {
public:
    zrFormCodeShare() : zrIFormBase(Common::ZR_FORM_CODE_SHARE) {}
};
