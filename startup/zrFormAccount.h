// Account form (5200): the player's name, level, points, cash and user id,
// the current binding, and the ways to bind, read the terms, get help and
// exchange cash.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormAccount : public zrIFormBase {
public:
    zrFormAccount() : zrIFormBase(Common::ZR_FORM_ACCOUNT) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

    void Refresh() override;

private:
    // Bound by social id (1) or e-mail (2): the bound value instead of the bind button.
    void _Refresh_Bind();
};
