/*
 * Runs a frame around two separate page forms and keeps the counts on its tabs current. Opening
 * plays out the form found in the middle and plays in the page chosen by _iTab; the tab buttons
 * swap pages through _Show_Page, and _Close brings the earlier form back. On_Invisible sets _iTab
 * from the page it finds open, so the next opening starts there. Counts are read from the mail
 * manager's lists, not from the action's arguments, so those lists must be updated before a mail
 * code is raised.
 */
#include "social/zrFormMailTab.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "social/zrMailManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

bool Active(int32_t id) {
    auto* gui = zrReach::GUI();
    zrIFormBase* f = gui ? gui->Get_Form(id) : nullptr;
    return f && f->Get_Active();
}

int32_t Page_Of(int32_t iTab) {
    return iTab == 0 ? C::ZR_FORM_MAIL_GIFT : C::ZR_FORM_MAIL_LETTER;
}

}  // namespace

void zrFormMailTab::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _FormPrev = nullptr;
    _iTab = 1;
    if (!Get_FormPanel()) return;
    Set_Active("sprite", 7101, false);
    Set_Active("sprite", 7102, false);
}

void zrFormMailTab::On_Visible() {
    zrIFormBase::On_Visible();
    auto* gui = zrReach::GUI();
    _FormPrev = gui ? gui->Get_MidForm() : nullptr;
    if (_FormPrev) {
        Play(false, _FormPrev, false);
        if (zrMain::Get_Log())
            zrObjectManager::Log("Mid form = " + std::to_string(_FormPrev->Get_FormID()), true);
    }
    Play(true, Page_Of(_iTab), false, true);
}

void zrFormMailTab::On_Invisible() {
    // Looks at which page is really open instead of relying on _iTab. If both were open, both
    // would be closed and the letter page, tested last, would be remembered.
    if (Active(C::ZR_FORM_MAIL_GIFT)) {
        _iTab = 0;
        Play(false, C::ZR_FORM_MAIL_GIFT, false, true);
    }
    if (Active(C::ZR_FORM_MAIL_LETTER)) {
        _iTab = 1;
        Play(false, C::ZR_FORM_MAIL_LETTER, false, true);
    }
}

bool zrFormMailTab::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    _Close();
    return true;
}

void zrFormMailTab::_Close() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
    if (!_FormPrev) return;
    Play(true, _FormPrev, false);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(_FormPrev->Get_FormID());
}

// The toolkit's tabs reach no panel outside this one, so the form switches the
// pages: the other page closes (its closing steps run) and this one opens.
void zrFormMailTab::_Show_Page(int32_t iTab) {
    _iTab = iTab;
    // 1 - iTab gives the other page only for 0 and 1: tab 1 shows the letter page and hides
    // Page_Of(0), the gift page.
    const int32_t show = Page_Of(iTab), hide = Page_Of(1 - iTab);
    if (Active(hide)) Play(false, hide, false, true);
    if (!Active(show)) Play(true, show, false, true);
    // The refresh also runs when the page was already open, so pressing the current tab redraws
    // it.
    auto* gui = zrReach::GUI();
    if (zrIFormBase* f = gui ? gui->Get_Form(show) : nullptr) f->Refresh();
}

bool zrFormMailTab::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 7100:
            bSound = true;
            _Close();
            return true;
        case 7101:
            _Show_Page(1);
            return true;
        case 7102:
            _Show_Page(0);
            return true;
        default:
            return false;
    }
}

void zrFormMailTab::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    // The count code is needed here too: the mail manager raises it in place of a list code when a
    // list is empty, and the badge must then go away.
    if (iTypeID == C::ZRA_RF_MAIL_NOTE_LIST || iTypeID == C::ZRA_RF_MAIL_GIFT_LIST ||
        iTypeID == C::ZRA_RF_MAIL_COUNT)
        _Recv_MailList();
}

void zrFormMailTab::_Recv_MailList() {
    if (zrFormSteps::Mode() != 2) return;
    auto* mail = zrReach::Mail();
    if (!mail) return;
    // Letters count only while enable is 1, gifts always. Five letters with two enabled and three
    // gifts give 2 on 7101, 3 on 7102 and 5 on the top bar.
    int32_t unread = 0, gifts = 0;
    if (const plat::Json* l = mail->Get_LetterArray())
        for (const auto& e : *l)
            if (zrPayload::Int64(e, "enable", zrPayload::NUMBER) == 1) ++unread;
    if (const plat::Json* g = mail->Get_GiftArray()) gifts = int32_t(g->size());
    Set_Active("sprite", 7101, unread > 0);
    if (unread > 0) Set_Field(7101, unread);
    Set_Active("sprite", 7102, gifts > 0);
    if (gifts > 0) Set_Field(7102, gifts);
    mail->Set_BadgeNumber(unread + gifts);
}
