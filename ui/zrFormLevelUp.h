// The level-up notice (form 14400): closes itself three seconds after it opened.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormLevelUp : public zrIFormBase {
public:
    static constexpr int64_t SHOW_MS = 3000;

    zrFormLevelUp() : zrIFormBase(Common::ZR_FORM_LEVEL_UP) {}

    // Notes the opening time; the background stays as it is.
    void On_Visible() override;
    void Update() override;

    int64_t Get_Tick() const { return _iTick; }

private:
    int64_t _iTick = 0;  // tick count at opening; 0: no closing pending
};
