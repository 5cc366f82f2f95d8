// Tip box (form 16200): the player's free cash (mode 0) or free points (other
// modes) in a text, answered with an integer code (1 or 3).
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "ui/zrIFormBase.h"

class zrFormTips : public zrIFormBase {
public:
    zrFormTips() : zrIFormBase(Common::ZR_FORM_TIPS) {}

    // Fills and opens the box.
    void Display(int32_t iMode, zrDelegateInt CallBack);
    int32_t Get_Mode() const { return _iMode; }
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

private:
    int32_t _iMode = 0;
    zrDelegateInt _Delegate;
};
