// The group battle frame (form 18000): the battle's name and period; shown, it
// opens the group battle menu; hidden, it closes the six group battle pages
// and reports the main map (8005 with 1600).
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormGroupBattleBG : public zrIFormBase {
public:
    zrFormGroupBattleBG() : zrIFormBase(Common::ZR_FORM_GROUP_BATTLE_BG) {}

    void On_Visible() override;
    void On_Invisible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

private:
    void _Refresh_Info();
};
