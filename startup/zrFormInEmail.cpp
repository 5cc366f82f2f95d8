/*
 * Checks the typed address and password and asks the e-mail manager for the account bound to them.
 * A failed check shows its message and sends nothing.
 */
#include "startup/zrFormInEmail.h"

#include "core/zrProfile.h"
#include "platform/ui/UiInput.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrEmailCheck.h"
#include "startup/zrEmailManager.h"

void zrFormInEmail::_Inherit() {
    auto* e = Find_Edit(20500);
    auto* p = Find_Edit(20501);
    if (!e || !p) return;
    auto& env = zrAccountEnv::Get();
    if (int32_t iMsg = zrEmailCheck::Check_Inherit(e->getValue(), p->getValue())) {
        env.Message(iMsg);
        return;
    }
    const std::string stDigest = zrProfile::Md5(p->getValue());
    env.Wait(103);
    // The check sees the address as typed, and the request carries it in lower case. The digest is
    // made from the password exactly as entered.
    if (auto* em = env.Email()) em->Inherit_Email(zrEmailCheck::Lower(e->getValue()), stDigest);
}

bool zrFormInEmail::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 20500) return false;
    _Inherit();
    return true;
}

bool zrFormInEmail::On_Escape() {
    if (!Get_Active() || zrAccountEnv::Get().In_Tutorial()) return false;
    Play_Tween("BU_20501");
    return true;
}
