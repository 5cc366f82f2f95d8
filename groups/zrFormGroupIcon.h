// The logo picker (form 11800): 27 logo buttons. In creation mode the chosen
// logo goes to the creation form; in change mode (a leader's info page) a new
// logo is paid after the confirm box and sent to the server.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupIcon : public zrIFormBase {
public:
    static constexpr int32_t FIRST_BUTTON = 11811;  // logo n is button 11810 + n

    zrFormGroupIcon() : zrIFormBase(Common::ZR_FORM_GROUP_ICON) {}

    void ReLoad() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // The logo last clicked since the last interface load.
    int32_t Get_Icon() const { return _iIcon; }
    int32_t Get_Mode() const { return _iMode; }

    // ---- public for tests ----
    // The confirmed logo change.
    void _CB_Icon();

private:
    void _On_Select();

    int32_t _iIcon = 1;
    int32_t _iMode = 0;  // 0 creation, 1 change
};
