/*
 * Collects an address and a password typed twice, checks them and passes the address with the
 * password's digest to the e-mail manager. Both back buttons and escape share one way back to the
 * bind form.
 */
#include "startup/zrFormBindEmail.h"

#include "core/CommonForms.h"
#include "core/zrProfile.h"
#include "platform/ui/UiInput.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrEmailCheck.h"
#include "startup/zrEmailManager.h"

void zrFormBindEmail::_On_Enter() {
    auto* e = Find_Edit(5401);
    auto* p1 = Find_Edit(5402);
    auto* p2 = Find_Edit(5403);
    if (!e || !p1 || !p2) return;
    auto& env = zrAccountEnv::Get();
    // Check_Bind returns 0 when the input will do, otherwise the number of the message to show. In
    // that case the method ends before the wait box and the request.
    if (int32_t iMsg = zrEmailCheck::Check_Bind(e->getValue(), p1->getValue(), p2->getValue())) {
        env.Message(iMsg);
        return;
    }
    const std::string stDigest = zrProfile::Md5(p1->getValue());
    env.Wait(103);
    if (auto* em = env.Email()) em->Bind_Email(e->getValue(), stDigest);
}

void zrFormBindEmail::_Back() {
    auto& env = zrAccountEnv::Get();
    env.Sound(1);
    env.Open(_iFormID, false);
    env.Open(Common::ZR_FORM_BIND, true);
}

bool zrFormBindEmail::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 5401:
            _On_Enter();
            return true;
        case 5400:
        case 5402:
            bSound = true;
            _Back();
            return true;
        default:
            return false;
    }
}

bool zrFormBindEmail::On_Escape() {
    if (!Get_Active() || zrAccountEnv::Get().In_Tutorial()) return false;
    _Back();
    return true;
}
