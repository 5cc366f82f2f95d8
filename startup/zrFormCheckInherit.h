// Device-inheritance prompt (20900): adopt the account that the inheritance
// check by device found, or go on without it.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormCheckInherit : public zrIFormBase {
public:
    zrFormCheckInherit() : zrIFormBase(Common::ZR_FORM_CHECK_INHERIT) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;
};
