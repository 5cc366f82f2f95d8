// Interface form 15700; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormChat : public zrIFormBase {
public:
    zrFormChat() : zrIFormBase(Common::ZR_FORM_CHAT) {}
};
