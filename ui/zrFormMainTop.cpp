/*
 * Paints the bar from the character and title faces, and reacts to the frame update, to actions
 * and to one gift message. Numbers such as 304 are counted per control kind, so the field 304
 * holds the name while the widget 304 is an effect. Binding, title, clock and gift effect wait for
 * mode 2; the handlers for cash and points do not test it themselves. The mail button and the exit
 * question pass control to other forms through the GUI and message managers.
 */
#include "ui/zrFormMainTop.h"

#include <cstdio>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"
#include "ui/zrUiChar.h"
#include "ui/zrUiTitle.h"
#include "ui/zrUiTutorial.h"

namespace {

constexpr int32_t kMsgExit = 14;
constexpr int32_t kSoundGift = 8;
constexpr int32_t kTitleDefault = 1000;

// Pads to two digits, so 7 gives "07". A longer number is not shortened to two: 123 stays "123".
std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

}  // namespace

// Outside mode 2 nothing is bound at all. The title is not painted here; it follows from
// On_Visible or the title action.
void zrFormMainTop::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Refresh_Data();
}

void zrFormMainTop::_Refresh_Data() {
    auto* ch = zrReach::Face<zrUiChar>();
    if (!ch) return;
    const zrUiCharView d = ch->Get_View();
    Set_Field(304, d.stName);
    Set_Field(301, zrConvert::Get_NumStr(d.iCash));
    // Widened before adding, so 2000000000 paid and 2000000000 free points show as 4000000000
    // instead of overflowing 32 bits.
    Set_Field(302, std::to_string(int64_t(d.iPoint) + d.iFreePoint));
    Set_Field(303, std::to_string(d.iLevel));
}

void zrFormMainTop::_Refresh_Title() {
    if (zrFormSteps::Mode() != 2) return;
    auto* ch = zrReach::Face<zrUiChar>();
    auto* tm = zrReach::Face<zrUiTitle>();
    if (!ch || !tm) return;
    const int32_t title = ch->Get_View().iTitleNo;
    // Title 0 stands for no chosen title and takes the default entry, which gives the sprite
    // "n1000"; title 7 gives "n0007".
    const int32_t no = title == 0 ? kTitleDefault : title;
    const plat::Json* t = tm->Get_Title(no);
    // A number the title table does not know leaves the earlier text and sprite in place.
    if (!t) return;
    // An entry without the text for this region empties the label, but its sprite is still set
    // below.
    Set_Field(300, zrPayload::Text(*t, zrProfile::Get_Region() != 0 ? "title_en" : "title_tw").value_or(""));
    char sp[16];
    std::snprintf(sp, sizeof sp, "n%04d", no);
    Set_Sprite(300, sp);
}

void zrFormMainTop::On_Visible() {
    // The top bar keeps the background of the page under it.
    _Refresh_Title();
}

void zrFormMainTop::Update() {
    if (zrFormSteps::Mode() != 2) return;
    // The time is read anew at each update, so a late or skipped frame adds no drift to the clock.
    const auto t = zrObjectManager::Get_DateTime(zrFormSteps::Server_Or_Device_Second());
    Set_Field(309, Two(t.iHour));
    Set_Field(311, Two(t.iMin));
    // The colon blinks with the parity of the second: shown at 12:30:05, gone at 12:30:06.
    Set_Field(310, t.iSecond % 2 != 0 ? ":" : "");
}

bool zrFormMainTop::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData, (void)StrJson;
    if (usType != Common::ZRS_MAIL_GIFT_EFFECT) return false;
    // Outside mode 2 the effect is dropped, not kept for later, and the message still counts as
    // handled.
    if (zrFormSteps::Mode() == 2) _Gift_Effect();
    return true;
}

void zrFormMainTop::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    switch (iTypeID) {
        case Common::ZRA_RF_CASH_POINT:
            _Refresh_Data();
            break;
        case Common::ZRA_RF_CASH_EFFECT:
            // The value of the action selects which of two widgets plays; it is not an amount.
            _Cash_Effect(dwDa1);
            break;
        case Common::ZRA_RF_POINT_EFFECT:
            _Point_Effect(dwDa1);
            break;
        case Common::ZRA_RF_TITLE:
            _Refresh_Title();
            break;
        default:
            break;
    }
}

// Switching off first makes the effect begin again when the last one is still active; switching on
// alone would leave an active widget as it is.
void zrFormMainTop::_Restart(int32_t iFID) {
    Set_Active("widget", iFID, false);
    Set_Active("widget", iFID, true);
}

void zrFormMainTop::_Cash_Effect(int32_t iCode) {
    // Code 0 restarts widget 304, any other code 306. Points use 305 and 307 in the same way.
    _Restart(iCode != 0 ? 306 : 304);
}

void zrFormMainTop::_Point_Effect(int32_t iCode) {
    _Restart(iCode != 0 ? 307 : 305);
}

void zrFormMainTop::_Gift_Effect() {
    _Restart(308);
    if (auto* snd = zrReach::Sound()) snd->Play_Sound(kSoundGift);
}

void zrFormMainTop::_On_ButtonMail() {
    auto* gui = zrReach::GUI();
    zrIFormBase* mail = gui ? gui->Get_Form(Common::ZR_FORM_MAIL_TAB) : nullptr;
    // With the mail tab already open the press ends here, so the close list keeps its entries.
    if (!mail || mail->Get_Active()) return;
    // The list is emptied before the tab is added; the other way round the new entry would be lost
    // with the old ones.
    gui->Clear_CloseList();
    Play(true, Common::ZR_FORM_MAIL_TAB, false, true);
    gui->Add_CloseList(Common::ZR_FORM_MAIL_TAB);
}

void zrFormMainTop::_On_Button() {
    const zrProfile* prof = zrFormSteps::Profile();
    // Only a profile marked as test server gets past this line; for others the button is taken but
    // does nothing.
    if (!prof || !prof->Get_TestServer()) return;
    auto* e = plat::Engine::current();
    plat::Node* bg = e ? e->find<plat::Node>("IT_20000") : nullptr;
    // Flips the node's own flag, which does not depend on whether its parents are active.
    if (bg) bg->setActive(!bg->activeSelf());
}

bool zrFormMainTop::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 301:
            _On_ButtonMail();
            return true;
        case 302:
            Play(true, Common::ZR_FORM_LEVEL_INFO, false, true);
            return true;
        case 303:
            _On_Button();
            return true;
        default:
            return false;
    }
}

bool zrFormMainTop::On_Escape() {
    // Returning false leaves the key to others while the bar is hidden or a tutorial runs.
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    // Style 1 asks Yes or No. The callback keeps a plain pointer to this form, so the form must
    // live until the answer. Without a message manager no question appears, yet the key is still
    // used up.
    if (auto* msg = zrReach::Message()) msg->Show_MessageEx(1, kMsgExit, [this] { _CB_Exit(); });
    return true;
}

void zrFormMainTop::_CB_Exit() {
    if (auto* om = zrReach::OM()) om->Exit();
}
