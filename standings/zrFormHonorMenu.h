// The honor series menu (form 19300): the player's four honor counters and the
// ways to the honor rank, record, reward and race list forms.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormHonorMenu : public zrIFormBase {
public:
    zrFormHonorMenu() : zrIFormBase(Common::ZR_FORM_HONOR_MENU) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
};
