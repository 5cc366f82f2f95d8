// The mailbox frame (form 7100): closes the page it was opened over and brings
// it back when closed by its button or the back key; opens the gift (7500) or
// letter (7200) page, whichever was shown last; keeps the tab badges (unread
// letters on 7101, gifts on 7102) and the top bar's mail badge current on
// codes 7, 8 and 9, open or not.
#pragma once

#include <cstdint>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormMailTab : public zrIFormBase {
public:
    zrFormMailTab() : zrIFormBase(Common::ZR_FORM_MAIL_TAB) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Invisible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;

    // 0 the gift page, 1 the letter page.
    int32_t Get_Tab() const { return _iTab; }
    zrIFormBase* Get_FormPrev() const { return _FormPrev; }

private:
    void _Close();
    void _Show_Page(int32_t iTab);
    void _Recv_MailList();

    int32_t _iTab = 1;
    zrIFormBase* _FormPrev = nullptr;  // forms live for the run
};
