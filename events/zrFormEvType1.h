// The sign-in calendar (form 14600): one reward a day with the stamps of the
// days taken. The calendar record hands it the calendar and opens it; the
// close button deletes its panel 800 ms later, so it pops up once an
// interface load.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormEvType1 : public zrIFormBase {
public:
    // Days the panel holds: the widget blocks of icons and stamps are ten apart.
    static constexpr int32_t kDays = 10;

    zrFormEvType1() : zrIFormBase(Common::ZR_FORM_EVENT_TYPE_1) {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // Draws the day icons and the stamps of the taken days; the stamps of a day
    // followed by a taken day stand still, so the latest taken day alone moves.
    void Set_StrJson(const std::string* StrJson);
};
