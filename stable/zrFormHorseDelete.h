// The delete confirmation (form 8400): its confirm button runs the opener's callback,
// which closes the dialog when it goes on; cancel only closes.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "stable/zrFormHorseDialog.h"

class zrFormHorseDelete : public zrFormHorseDialog {
public:
    zrFormHorseDelete() : zrFormHorseDialog(Common::ZR_FORM_HORSE_DELETE) {}

    void Set_CallBack(zrDelegate CallBack) { _Delegate = std::move(CallBack); }
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    zrDelegate _Delegate;
};
