// The award form (form 1900): opens and closes as every form does.
#pragma once

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormAward : public zrIFormBase {
public:
    zrFormAward() : zrIFormBase(Common::ZR_FORM_AWARD) {}
};
