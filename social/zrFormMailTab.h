// Interface form 7100; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMailTab : public zrIFormBase {
public:
    zrFormMailTab() : zrIFormBase(Common::ZR_FORM_MAIL_TAB) {}
};
