// Inheritance form (20400) of the start screen: take over an account bound to
// a social id. The social button shows only when the server settings allow it.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormInherit : public zrIFormBase {
public:
    zrFormInherit() : zrIFormBase(Common::ZR_FORM_INHERIT) {}

    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // Does what the panel's close button does.
    bool On_Escape() override;
};
