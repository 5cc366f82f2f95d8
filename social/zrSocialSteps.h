// Steps the social and group pages share: a refresh code to every form,
// closing the wait box, and the friend pages' way back to the friend menu.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrReach.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace zrSocialSteps {

// Sends the refresh code (with its text when given) to every form.
inline void Broadcast(int32_t iCode, int32_t iValue, const std::string* str = nullptr) {
    if (auto* gui = zrReach::GUI()) gui->On_Action(iCode, iValue, str);
}
inline void Close_Wait() {
    if (auto* m = zrReach::Message()) m->Close_Wait();
}

// A close button's answer: the click and back sounds, then f plays backward.
inline bool Close_Button(zrIFormBase* f, bool& bSound) {
    bSound = true;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    f->Play(false, false, true);
    return true;
}
// A friend page's way back: the back sound, then the friend menu.
inline void Friend_Back(zrIFormBase* f) {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    zrFormSteps::Back_To_Menu(f, Common::ZR_FORM_FRIEND_MENU);
}
// A friend page's back key.
inline bool Friend_Escape(zrIFormBase* f) {
    return f->Escape_Close(true, [f] { zrFormSteps::Back_To_Menu(f, Common::ZR_FORM_FRIEND_MENU); });
}
// A friend page's close button iCloseID (the click sound too); false for any other button.
inline bool Friend_CloseButton(zrIFormBase* f, int32_t iFID, int32_t iCloseID, bool& bSound) {
    if (iFID != iCloseID) return false;
    bSound = true;
    Friend_Back(f);
    return true;
}

}  // namespace zrSocialSteps
