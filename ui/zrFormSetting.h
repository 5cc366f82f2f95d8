// The settings page (form 7900): sound and music volume sliders and switches,
// button or tilt control, the import flag and the chat corner switch. Every
// change but the import flag is saved in the local profile at once.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

class zrProfile;
namespace plat {
class UiSlider;
}

class zrFormSetting : public zrIFormBase {
public:
    zrFormSetting() : zrIFormBase(Common::ZR_FORM_SETTING) {}

    void ReLoad() override;
    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    void _On_Acceleration(bool bEnable);
    void _On_S1Change();
    void _On_S2Change();

    // The running login manager's profile.
    static zrProfile* Get_Profile();

private:
    void _Set_Markers(bool bAcceleration);

    plat::Handle<plat::UiSlider> _Slider1;  // sound volume
    plat::Handle<plat::UiSlider> _Slider2;  // music volume x 2
};
