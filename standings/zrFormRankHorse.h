// The two ranking menus: the horse menu (form 6500) opens ranking pages 1, 3
// and 5, the owner menu (form 7600) pages 2, 4 and 6; back and Escape return
// to the personal menu.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormRankMenu : public zrIFormBase {
public:
    // Buttons id + 1 .. id + 3 open the three pages; the button at the id goes back.
    zrFormRankMenu(int32_t iFormID, const int32_t (&Pages)[3])
        : zrIFormBase(iFormID), _Pages{Pages[0], Pages[1], Pages[2]} {}

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    void _Open(int32_t iFormID);
    int32_t _Pages[3];
};

class zrFormRankHorse : public zrFormRankMenu {
public:
    zrFormRankHorse()
        : zrFormRankMenu(Common::ZR_FORM_RANK_HORSE, {Common::ZR_FORM_RANK_PAGE1, Common::ZR_FORM_RANK_PAGE3,
                                                      Common::ZR_FORM_RANK_PAGE5}) {}
};
