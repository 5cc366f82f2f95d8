// Interface form 15800; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormChatControl : public zrIFormBase {
public:
    zrFormChatControl() : zrIFormBase(Common::ZR_FORM_CHAT_CONTROL) {}
};
