// Share form (14300): opens the system share sheet with the built-in share
// picture. No code opens this form.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormCodeShare : public zrIFormBase {
public:
    zrFormCodeShare() : zrIFormBase(Common::ZR_FORM_CODE_SHARE) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;
};
