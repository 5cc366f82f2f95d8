// The shop menu (form 3000): the horse market 3300, the lucky draws 3600, the
// points store 3200, the packages 4100 and the web payment page; a trial
// server hides 3004 and 3005. It also makes the lucky-draw panels on demand.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormMarketMenu : public zrIFormBase {
public:
    zrFormMarketMenu() : zrIFormBase(Common::ZR_FORM_MARKET_MENU) {}

    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Binds the panels of the lucky-draw forms 3600, 3700, 3800, 4000 and
    // 15200 that have none yet; nothing without the interface camera.
    static void Load_LuckyDraw();

private:
    // Closes the menu and opens iFormID as the page to go back from.
    void _Open(int32_t iFormID);
};
