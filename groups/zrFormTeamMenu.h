// The team menu (22100): the frame of the four team pages (info 22200, race
// list 22300, ranking 22400, rewards 22500), the season's days and hours, and
// the notice shown outside the season (refresh code 87).
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormTeamMenu : public zrIFormBase {
public:
    zrFormTeamMenu() : zrIFormBase(Common::ZR_FORM_TEAM_MENU) {}

    void ReLoad() override;
    void On_Visible() override;
    // The pages close with the menu.
    void On_Invisible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    int32_t Get_Page() const { return _iPage; }

private:
    // Opens page iPage's form and closes the other three.
    void _Show_Page(int32_t iPage);

    int32_t _iPage = 0;
};
