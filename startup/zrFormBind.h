// Bind form (5300): bind the account to the social id, or go on to the
// e-mail binding.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormBind : public zrIFormBase {
public:
    zrFormBind() : zrIFormBase(Common::ZR_FORM_BIND) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;
};
