// The honor collection's reward popup (form 19800): its close button closes it.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormHonorItem : public zrIFormBase {
public:
    zrFormHonorItem() : zrIFormBase(Common::ZR_FORM_HONOR_ITEM) {}
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override {
        (void)Button, (void)bSound;
        if (iFID != Common::ZR_FORM_HONOR_ITEM) return false;
        Play(false, false, true);
        return true;
    }
};
