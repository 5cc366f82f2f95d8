// E-mail binding form (5400): address, password and its repeat. The password
// leaves this form only as its MD5 digest.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormBindEmail : public zrIFormBase {
public:
    zrFormBindEmail() : zrIFormBase(Common::ZR_FORM_BIND_EMAIL) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

private:
    // Checks the inputs; shows the first problem or hands the binding on.
    void _On_Enter();
    void _Back();
};
