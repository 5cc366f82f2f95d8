// The keep-record choice after a confirmed deletion (form 9300): button 9301
// hands the opener's callback 1 (keep the horse's record), 9302 hands it 0.
// There is no cancel button; the back key closes it.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "stable/zrFormHorseDialog.h"

class zrFormHorseKeep : public zrFormHorseDialog {
public:
    zrFormHorseKeep() : zrFormHorseDialog(Common::ZR_FORM_HORSE_KEEP_RECORD) {}

    void Set_CallBack(zrDelegateInt CallBack) { _Delegate = std::move(CallBack); }
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    zrDelegateInt _Delegate;
};
