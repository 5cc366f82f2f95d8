// The gelding result (form 8500): the six ability grades before and after the
// gelding with a change mark on each changed one, filled from the reply's
// JSON before the page opens it.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "stable/zrFormHorseDialog.h"

class zrFormHorseSpay : public zrFormHorseDialog {
public:
    zrFormHorseSpay() : zrFormHorseDialog(Common::ZR_FORM_HORSE_SPAY) {}

    // Nothing without a text; a text that is no JSON object is logged and
    // changes nothing; a missing key reads as 0.
    void Set_StrJson(const std::string* StrJson);
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
};
