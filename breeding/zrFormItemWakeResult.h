// The star upgrade's result pop-up (14100): "success" or "fail" on PN_14101
// while its position tween plays; at the tween's end it closes itself and the
// upgrade form applies the outcome (refresh code 18).
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiTween.h"
#include "ui/zrIFormBase.h"

class zrFormItemWakeResult : public zrIFormBase {
public:
    zrFormItemWakeResult() : zrIFormBase(Common::ZR_FORM_ITEM_WAKE_RESULT) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

private:
    void _On_End();

    plat::Handle<plat::UiTweenPosition> _Tween;
    int _iHook = 0;
};
