// Interface form 20700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMailMsg : public zrIFormBase {
public:
    zrFormMailMsg() : zrIFormBase(Common::ZR_FORM_MAIL_MSG) {}
};
