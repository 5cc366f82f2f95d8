// Interface form 20200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormWait : public zrIFormBase {
public:
    zrFormWait() : zrIFormBase(Common::ZR_FORM_WAIT) {}
};
