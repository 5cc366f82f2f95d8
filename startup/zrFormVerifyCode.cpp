/*
 * Asks for the sum of two random numbers and closes only on the right answer. Each showing draws
 * new numbers, which the button handler later adds up again.
 */
#include "startup/zrFormVerifyCode.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiInput.h"
#include "startup/zrAccountEnv.h"

void zrFormVerifyCode::On_Visible() {
    zrIFormBase::On_Visible();
    plat::Engine* e = zrAccountEnv::Get().engine ? zrAccountEnv::Get().engine : plat::Engine::current();
    // Without an engine both numbers are 1, so the answer is 2.
    _iRan1 = e ? e->random().range(1, 10) : 1;
    _iRan2 = e ? e->random().range(1, 10) : 1;
    Set_Field(21200, std::to_string(_iRan1) + " + " + std::to_string(_iRan2) + " = ");
    if (auto* ed = Find_Edit(21200)) ed->setValue("");
}

bool zrFormVerifyCode::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 21200) return false;
    auto& env = zrAccountEnv::Get();
    env.Sound(1);
    bSound = true;
    auto* ed = Find_Edit(21200);
    const std::string answer = ed ? ed->getValue() : std::string();
    if (answer.empty())
        env.MessageEx(457);
    else if (answer != std::to_string(_iRan1 + _iRan2))
        env.MessageEx(458);
    else
        env.Open(_iFormID, false);
    return true;
}

bool zrFormVerifyCode::On_Escape() {
    auto& env = zrAccountEnv::Get();
    if (!Get_Active() || env.In_Tutorial()) return false;
    // Escape is taken with a sound, but the prompt stays open.
    env.Sound(1);
    return true;
}
