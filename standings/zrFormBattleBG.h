// The personal battle frame (form 17000): the running battle's name and
// subtitle on the widget set of its type; shown, it opens the battle menu;
// hidden, it closes the battle's forms and reports the main screen (8005).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormBattleBG : public zrIFormBase {
public:
    zrFormBattleBG() : zrIFormBase(Common::ZR_FORM_BATTLE_BG) {}

    void On_Visible() override;
    void On_Invisible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

    // "title", or message 442 with the start and end month and day of
    // "start_at" and "end_at" as written.
    static std::string Subtitle(const nlohmann::json& b);

    // ---- public for tests ----
    void _Refresh_Info();

private:
    void _Help(int32_t iTopic);
};
