// The horse-name entry (form 3900): the typed name goes through the empty,
// length and character checks in that order, the first failure shown in the
// advisor box; a name that passes goes to the opener's callback, and the
// dialog stays open until the opener closes it.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "stable/zrFormHorseDialog.h"

class zrFormHorseName : public zrFormHorseDialog {
public:
    zrFormHorseName() : zrFormHorseDialog(Common::ZR_FORM_HORSE_NAME) {}

    void Set_CallBack(zrDelegateStr CallBack) { _Delegate = std::move(CallBack); }
    // 0 when the name passes, else the message that refuses it.
    static int32_t Check_Name(const std::string& str);

    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void ReLoad() override;

private:
    void _On_Enter();

    zrDelegateStr _Delegate;
};
