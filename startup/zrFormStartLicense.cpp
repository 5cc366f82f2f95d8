/*
 * Lets the player go on only after ticking the terms, then saves the acceptance and starts the
 * patch size check, after a warning if graphics memory is low.
 */
#include "startup/zrFormStartLicense.h"

#include "core/CommonForms.h"
#include "core/zrProfile.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartManager.h"

zrFormStartLicense::zrFormStartLicense(zrStartManager* pStart)
    : zrIFormBase(Common::ZR_FORM_START_LICENSE), _pStart(pStart) {}

void zrFormStartLicense::Display(bool bForward) {
    Play(bForward, true, true);
}

bool zrFormStartLicense::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 20600) return false;
    _On_Enter();
    return true;
}

void zrFormStartLicense::_On_Enter() {
    auto* sprite = Find_Sprite(20601);
    if (!sprite) return;
    auto* env = _pStart->Get_Env();
    auto* tween = sprite->node()->getComponent<plat::UiTweenAlpha>();
    // The tick counts as set when the sprite's alpha is not 0; a missing tween counts as not
    // ticked.
    if (!tween || tween->getValue() == 0) {
        if (env) env->Message(154);
        return;
    }
    Play(false, true, true);
    if (!env) return;
    if (env->profile) {
        env->profile->Set_License(true);
        env->profile->Save();
    }
    zrStartManager* start = _pStart;
    // Captures the start manager, not this form, and looks up the patch manager only when it runs,
    // which may be after a message.
    auto check = [start] {
        if (auto* patch = start->Get_PatchManager()) patch->Check_PatchSize();
    };
    // Without a reading 1024 is assumed, so no warning shows. 63 gives message 18, 64 to 79 give
    // message 17, and 80 goes straight to the check.
    const int32_t mb = env->GraphicsMemoryMB ? env->GraphicsMemoryMB() : 1024;
    if (mb < 64)
        env->Message(18, false, check);
    else if (mb < 80)
        env->Message(17, false, check);
    else
        check();
}
