// Interface form 7200; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMailLetter : public zrIFormBase {
public:
    zrFormMailLetter() : zrIFormBase(Common::ZR_FORM_MAIL_LETTER) {}
};
