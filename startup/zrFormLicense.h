// Terms form (5500): the terms text its panel holds.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormLicense : public zrIFormBase {
public:
    zrFormLicense() : zrIFormBase(Common::ZR_FORM_LICENSE) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;
};
