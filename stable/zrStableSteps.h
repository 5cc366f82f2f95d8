// Small steps the stable's managers and pages share.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonConst.h"
#include "core/zrReach.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace zrStableSteps {

// Sends a refresh code to every form of the running interface; nothing without one.
inline void Broadcast(int32_t iCode, int32_t iValue, const std::string* str = nullptr) {
    if (auto* gui = zrReach::GUI()) gui->On_Action(iCode, iValue, str);
}

// A pop-up's close button: the back sound, then the form plays backward; the
// click is taken with its sound.
inline bool Close_Click(zrIFormBase& form, bool& bSound) {
    bSound = true;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    form.Play(false, false, true);
    return true;
}

}  // namespace zrStableSteps
