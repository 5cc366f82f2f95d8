/*
 * Ties the controls of the settings page to the profile. ReLoad fills sliders and toggles and
 * hooks the sliders, and On_Visible adds the import toggle. A press flips the value in the profile
 * and never reads the toggle, so the two agree only because the toggle was filled first. Sound,
 * music and import toggles show the opposite of their flag, the chat toggle shows it directly.
 */
#include "ui/zrFormSetting.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSlider.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace S = zrFormSteps;

zrProfile* zrFormSetting::Get_Profile() {
    return S::Profile();
}

void zrFormSetting::ReLoad() {
    if (S::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // Emptied before the early return below, so a change handler cannot reach a slider of an
    // earlier scene.
    _Slider1.reset();
    _Slider2.reset();
    zrProfile* prof = Get_Profile();
    if (!Get_FormNode() || !prof) return;
    // Each scene has its own sliders; binding the same one twice adds one listener.
    auto bind = [](plat::UiSlider* s, float v, void (zrFormSetting::*fn)(), zrFormSetting* self) {
        // The value goes in while the handle is still empty. Should a handler from an earlier
        // binding fire now, it finds no slider and writes nothing back.
        s->setValue(v);
        // The handler keeps a plain pointer to this form, which must outlive the slider's use of
        // it.
        s->OnChange.Set([self, fn](plat::UiProgressBar&) { (self->*fn)(); });
    };
    if (auto* s = Find_Slider(7901)) {
        bind(s, prof->Get_SoundVolume(), &zrFormSetting::_On_S1Change, this);
        _Slider1 = plat::Handle<plat::UiSlider>(s);
    }
    if (auto* s = Find_Slider(7902)) {
        // The slider shows twice the stored volume: 0.3 stands at 0.6, and _On_S2Change halves it
        // again. A slider at 1 therefore stores 0.5. Both factors must change together.
        bind(s, prof->Get_MusicVolume() * 2, &zrFormSetting::_On_S2Change, this);
        _Slider2 = plat::Handle<plat::UiSlider>(s);
    }
    if (auto* t = Find_Toggle(7901)) t->setValue(!prof->Get_Sound());
    if (auto* t = Find_Toggle(7902)) t->setValue(!prof->Get_Music());
    if (auto* t = Find_Toggle(7906)) t->setValue(prof->Get_SkipChat());
    _Set_Markers(prof->Get_Acceleration());
}

void zrFormSetting::On_Visible() {
    zrIFormBase::On_Visible();
    zrProfile* prof = Get_Profile();
    if (!prof) return;
    // ReLoad leaves this toggle out, so its state comes from here at each showing.
    if (auto* t = Find_Toggle(7905)) t->setValue(!prof->Get_Import());
}

void zrFormSetting::_Set_Markers(bool bAcceleration) {
    // Exactly one of the two markers is on: 7903 for buttons, 7904 for tilt.
    Set_Active("sprite", 7903, !bAcceleration);
    Set_Active("sprite", 7904, bAcceleration);
}

bool zrFormSetting::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    S::Back_To_Menu(this);
    S::Play_Sound(1);
    return true;
}

bool zrFormSetting::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    zrProfile* prof = Get_Profile();
    switch (iFID) {
        case 7900:
            // The close button sets bSound and plays its sound itself; the other buttons leave
            // bSound as it came.
            bSound = true;
            S::Play_Sound(1);
            S::Back_To_Menu(this);
            return true;
        case 7901:
            if (prof) {
                prof->Set_Sound(!prof->Get_Sound());
                prof->Save();
            }
            return true;
        case 7902:
            if (prof) {
                prof->Set_Music(!prof->Get_Music());
                prof->Save();
                // Tests the new value: switching on starts track 1 at once, switching off stops
                // the music.
                if (prof->Get_Music())
                    S::Play_Music(1);
                else
                    S::Stop_Music();
            }
            return true;
        case 7903:
            _On_Acceleration(false);
            return true;
        case 7904:
            _On_Acceleration(true);
            return true;
        case 7905:
            if (prof) {
                // The server keeps this flag; it comes back at login.
                prof->Set_Import(!prof->Get_Import());
                // Sent after the flip, so the server receives the new state, 1 or 0. No local save
                // follows.
                S::Send(Common::ZRC_CHAR_IMPORT, prof->Get_Import() ? 1 : 0, 0);
            }
            return true;
        case 7906:
            if (prof) {
                prof->Set_SkipChat(!prof->Get_SkipChat());
                prof->Save();
            }
            if (auto* om = zrObjectManager::Get_Current(); om && om->Get_GUIManager())
                if (auto* map = om->Get_GUIManager()->Get_Form(Common::ZR_FORM_MAIN_MAP)) map->Refresh();
            return true;
        default:
            return false;
    }
}

void zrFormSetting::_On_Acceleration(bool bEnable) {
    zrProfile* prof = Get_Profile();
    if (!prof) return;
    prof->Set_Acceleration(bEnable);
    prof->Save();
    // The markers move after the profile was changed; without a profile they stay where they are.
    _Set_Markers(bEnable);
}

void zrFormSetting::_On_S1Change() {
    if (auto* s = _Slider1.get()) S::Set_SoundVolume(Get_Profile(), s->getValue());
}

void zrFormSetting::_On_S2Change() {
    // Undoes the doubling of ReLoad, so a slider at 0.8 sets the volume to 0.4.
    if (auto* s = _Slider2.get()) S::Set_MusicVolume(Get_Profile(), s->getValue() / 2);
}
