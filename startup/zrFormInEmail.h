// E-mail inheritance form (20500) of the start screen: address and password.
// The password leaves this form only as its MD5 digest.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormInEmail : public zrIFormBase {
public:
    zrFormInEmail() : zrIFormBase(Common::ZR_FORM_INEMAIL) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // Does what the panel's close button does.
    bool On_Escape() override;

private:
    // Checks the inputs; shows the first problem or starts the inheritance.
    void _Inherit();
};
