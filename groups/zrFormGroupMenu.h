// The group menu (form 11000), the entry page of a player without a group:
// create a group (level and group checks) or look for one.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupMenu : public zrIFormBase {
public:
    zrFormGroupMenu() : zrIFormBase(Common::ZR_FORM_GROUP_MENU) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    void _Create_Group();
};
