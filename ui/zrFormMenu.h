// Bottom menu (form 200): switches between the five main pages and reports
// the page opened to the server.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormMenu : public zrIFormBase {
public:
    // Presses closer together than this are swallowed.
    static constexpr int64_t SKIP_TICK_MS = 400;

    zrFormMenu() : zrIFormBase(Common::ZR_FORM_MENU) {}

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    void _Del_LuckyDraw();
};
