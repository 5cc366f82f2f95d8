// The regular-season menu (form 2000): the player's season figures, the time
// left in the season, the seven race levels, the season ranking and help.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormRegularMenu : public zrIFormBase {
public:
    zrFormRegularMenu() : zrIFormBase(Common::ZR_FORM_REGULAR_MENU) {}

    void On_Visible() override;
    // Redraws the countdown at every new local second in the interface, shown or not.
    void Update() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // The level a level button opens (the panel's order is not the levels'); -1 for any other button.
    static int32_t Level_Of(int32_t iFID);
    // The time left in the season: "" at or after the end, message 233 with
    // whole days and hours above one day, else "hh:mm:ss".
    static std::string Time_Left(int64_t iLeft);

private:
    void _Refresh_Time();
    void _Check_Season();
    void _Switch(int32_t iFormID);

    int32_t _iStSec = 0;   // season start seen at the last season check
    int32_t _iSecond = 0;  // local second of the last countdown redraw
};
