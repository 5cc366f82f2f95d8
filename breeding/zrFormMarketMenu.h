// The market menu page (form 3000). For now: button 3002, which opens the
// lucky-draw menu 3600 as the page to go back from, and the making of the
// lucky-draw panels.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMarketMenu : public zrIFormBase {
public:
    zrFormMarketMenu() : zrIFormBase(Common::ZR_FORM_MARKET_MENU) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Binds the panels of the lucky-draw forms 3600, 3700, 3800, 4000 and
    // 15200 that have none yet; nothing without the interface camera.
    static void Load_LuckyDraw();
};
