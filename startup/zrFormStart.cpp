/*
 * Handles the start screen: starting the game, opening the inheritance form or the terms page, and
 * reaching the access-code prompt by repeated clicks. Two redraws share the user-id part, but only
 * the full one sets the test-server label and can show the inheritance button again.
 */
#include "startup/zrFormStart.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrConvert.h"
#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "startup/zrStartManager.h"

zrFormStart::zrFormStart(zrStartManager* pStart) : zrIFormBase(Common::ZR_FORM_START), _pStart(pStart) {}

bool zrFormStart::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 1:
            _pStart->Start();
            return true;
        case 2:
            Play(true, Common::ZR_FORM_INHERIT, true, true);
            return true;
        case 3:
            _Hidden_Switch();
            return true;
        case 4: {
            auto* env = _pStart->Get_Env();
            const std::string page =
                zrProfile::Get_Region() == 1 ? "license/index_eng.html" : "license/index_chi.html";
            if (env && env->OpenUrl) env->OpenUrl(zrDeploy::Get()->stWebHost + page);
            return true;
        }
        default:
            return false;
    }
}

void zrFormStart::_Hidden_Switch() {
    const int32_t now = zrObjectManager::Get_Second();
    // The window runs from its first click and later clicks do not extend it. If it began at
    // second 100, clicks up to 104 add to the count and one at 105 starts again at 1.
    if (_iSecond == 0 || now > _iSecond + 4) {
        _NumClick = 1;
        _iSecond = now;
    } else {
        ++_NumClick;
    }
    // The sixth click inside one window opens the prompt. Clearing the count first means six more
    // are needed to open it again.
    if (_NumClick >= 6) {
        _NumClick = 0;
        if (auto* f = _pStart->Get_Form(Common::ZR_FORM_PASSWORD)) Play(true, f, true);
    }
}

void zrFormStart::_Ref_UID() {
    auto* env = _pStart->Get_Env();
    const zrProfile* p = env ? env->profile : nullptr;
    if (!p || p->Get_UID().empty()) {
        Set_Active("label", 2, false);
        Set_Active("label", 4, false);
    } else {
        Set_Active("label", 4, true);
        Set_Active("label", 2, true);
        Set_Field(2, zrConvert::Convert_UID(p->Get_UID()));
    }
}

void zrFormStart::Refresh() {
    // Without a panel there is nothing to draw on, so a call made too early does nothing.
    if (!Get_FormPanel()) return;
    _Ref_UID();
    auto* env = _pStart->Get_Env();
    const zrProfile* p = env ? env->profile : nullptr;
    if (p && !p->Get_TrialServer()) {
        Set_Active("label", 3, p->Get_TestServer());
        Set_Active("button", 2, true);
    } else if (p) {
        Set_Active("button", 2, false);
    }
    // Comes after the trial-server choice so that it can override it: a bound account never gets
    // the inheritance button.
    if (p && p->Get_Bind() != 0) Set_Active("button", 2, false);
    Set_Field(1, Common::ZR_VERSION);
}

void zrFormStart::RefreshEx() {
    if (!Get_FormPanel()) return;
    _Ref_UID();
    auto* env = _pStart->Get_Env();
    const zrProfile* p = env ? env->profile : nullptr;
    if (p && p->Get_Bind() != 0) Set_Active("button", 2, false);
    Set_Field(1, Common::ZR_VERSION);
}
