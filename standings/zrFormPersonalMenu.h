// The personal menu (form 5000), the hub of the player's own pages: each page
// button closes the menu and opens its page as the page to go back from; the
// FAQ button opens the region's FAQ page in the browser and keeps the menu.
// On a trial server the gift-code button stays hidden for the run. Badge 5001
// counts the open friend requests, badge 5002 the claimable tasks.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormPersonalMenu : public zrIFormBase {
public:
    static constexpr int32_t FAQ_BUTTON = 5005;
    static constexpr int32_t CODE_BUTTON = 5010;
    static constexpr const char* FAQ_PATH = "mobile/faq/faq01.html";

    // Page buttons and the forms they open.
    struct Page {
        int32_t iButton;
        int32_t iFormID;
    };
    static constexpr Page PAGES[] = {
        {5001, Common::ZR_FORM_PERSONAL_RECORD},
        {5002, Common::ZR_FORM_ACCOUNT},
        {5003, Common::ZR_FORM_TITLE},
        {5004, Common::ZR_FORM_FRIEND_MENU},
        {5006, Common::ZR_FORM_ITEM_WAKE},
        {5007, Common::ZR_FORM_RANK_HORSE},
        {5008, Common::ZR_FORM_TASK},
        {5009, Common::ZR_FORM_SETTING},
        {5010, Common::ZR_FORM_ITEM_CODE},
        {5011, Common::ZR_FORM_RANK_CHAR},
        {5012, Common::ZR_FORM_PERSONAL_WPOINT},
    };

    zrFormPersonalMenu() : zrIFormBase(Common::ZR_FORM_PERSONAL_MENU) {}

    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // The FAQ page of a region (deployment hosts: one for region 0, one for the others).
    static std::string Faq_Url(int iRegion);
};
