// The retire confirmation (form 8300): its confirm button runs the opener's callback,
// which closes the dialog when it goes on; cancel only closes.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "stable/zrFormHorseDialog.h"

class zrFormHorseRetire : public zrFormHorseDialog {
public:
    zrFormHorseRetire() : zrFormHorseDialog(Common::ZR_FORM_HORSE_RETIRE) {}

    void Set_CallBack(zrDelegate CallBack) { _Delegate = std::move(CallBack); }
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    zrDelegate _Delegate;
};
