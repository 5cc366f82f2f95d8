// Interface form 5400; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormBindEmail : public zrIFormBase {
public:
    zrFormBindEmail() : zrIFormBase(Common::ZR_FORM_BIND_EMAIL) {}
};
