// The market refresh (form 3400): shows the points price of a new offer and
// asks for it (703); the market form takes the reply.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormMarketRefresh : public zrIFormBase {
public:
    zrFormMarketRefresh() : zrIFormBase(Common::ZR_FORM_MARKET_REFRESH) {}

    void On_Visible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
};
