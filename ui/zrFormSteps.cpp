/*
 * Gives the forms short calls to the managers, which are looked up afresh each time. Without the
 * manager a command does nothing and a question returns 0, false, null or an empty text, so
 * callers need no tests of their own. Volume changes go to the sound manager and to the profile
 * the page passes in.
 */
#include "ui/zrFormSteps.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiLabel.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"
#include "ui/zrUiLogin.h"
#include "ui/zrUiTutorial.h"

namespace zrFormSteps {

int32_t Mode() {
    auto* om = zrReach::OM();
    // The fallback 0 keeps forms that test for mode 2 from binding before a manager exists.
    return om ? om->Get_Mode() : 0;
}

int64_t Tick_Count() {
    auto* om = zrReach::OM();
    return om ? om->Get_TickCount() : 0;
}

bool Debug_On() {
    auto* om = zrReach::OM();
    return om && om->Get_Debug();
}

void Play_Sound(int32_t iSound) {
    if (auto* s = zrReach::Sound()) s->Play_Sound(iSound);
}

void Play_Music(int32_t iMusic) {
    if (auto* s = zrReach::Sound()) s->Play_Music(iMusic, true);
}

void Stop_Music() {
    if (auto* s = zrReach::Sound()) s->Stop_Music();
}

namespace {
void Set_Volume(zrProfile* prof, float fValue, bool bMusic) {
    if (auto* s = zrReach::Sound()) {
        // The sound manager receives the value as given; the limit to 0..1 below concerns the
        // profile.
        if (bMusic)
            s->Set_MusicVolume(fValue, true);
        else
            s->Set_SoundVolume(fValue, true);
    }
    // The page's profile keeps the value also when the sound manager saves another.
    if (!prof) return;
    float v = std::clamp(fValue, 0.0f, 1.0f);
    // When the sound manager has already stored the same value in this profile, the exact
    // comparison matches and a second save is avoided.
    if ((bMusic ? prof->Get_MusicVolume() : prof->Get_SoundVolume()) == v) return;
    if (bMusic)
        prof->Set_MusicVolume(v);
    else
        prof->Set_SoundVolume(v);
    prof->Save();
}
}  // namespace

void Set_SoundVolume(zrProfile* prof, float fValue) {
    Set_Volume(prof, fValue, false);
}

void Set_MusicVolume(zrProfile* prof, float fValue) {
    Set_Volume(prof, fValue, true);
}

void Send(uint16_t usType, int32_t dwDa1, uint16_t usData) {
    auto* s = zrReach::Socket();
    if (s) s->Send(usType, dwDa1, usData);
}

bool Tutorial_Runs() {
    auto* t = zrReach::Face<zrUiTutorial>();
    return t && t->Get_Tutorial();
}

std::string Message(int32_t iNo) {
    auto* m = zrReach::Message();
    return m ? m->Get_Message(iNo) : std::string();
}

void Show_MessageEx(int32_t iStyle, int32_t iNo, zrDelegate cb) {
    // Without a message manager the callback is dropped and never runs, so a caller must not wait
    // for it.
    if (auto* m = zrReach::Message()) m->Show_MessageEx(iStyle, iNo, std::move(cb));
}

zrProfile* Profile() {
    auto* login = zrReach::Face<zrUiLogin>();
    return login ? login->Get_Profile() : nullptr;
}

int64_t Server_Or_Device_Second() {
    auto* srv = zrReach::Server();
    // Falls back to the device clock, so seconds taken before and after the server manager appears
    // may come from different clocks.
    return srv ? srv->Get_Second() : zrObjectManager::Get_Second();
}

void Load_LuckyDraw() {
    namespace C = Common;
    // Requests the five templates in one call; nothing is opened here.
    if (auto* gui = zrReach::GUI())
        gui->Load_Templates({C::ZR_FORM_LUCKY_DRAW, C::ZR_FORM_LUCKY_PITEM, C::ZR_FORM_LUCKY_HORSE,
                             C::ZR_FORM_LUCKY_CITEM, C::ZR_FORM_LUCKY_RESULT});
}

void Back_To_Menu(zrIFormBase* form) {
    Back_To_Menu(form, Common::ZR_FORM_PERSONAL_MENU);
}

void Back_To_Menu(zrIFormBase* form, int32_t iMenuID) {
    // Closes the page first, then opens the menu and notes it in the close list. The form must not
    // be null.
    form->Play(false, false, true);
    form->Play(true, iMenuID, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(iMenuID);
}

void Broadcast(int32_t iCode, int32_t iValue, const std::string* str) {
    // The text is passed on as a pointer, so receivers must expect null from callers that have
    // none.
    if (auto* gui = zrReach::GUI()) gui->On_Action(iCode, iValue, str);
}

void Show_Wait(int32_t iNo) {
    if (auto* m = zrReach::Message()) m->Show_Wait(iNo);
}

void Close_Wait() {
    if (auto* m = zrReach::Message()) m->Close_Wait();
}

bool Close_Button(zrIFormBase* form, bool& bSound) {
    bSound = true;
    Play_Sound(Common::ZR_SOUND_BACK);
    form->Play(false, false, true);
    // Always true, so a button handler can return this call directly as its own result.
    return true;
}

void Set_Text(const plat::Handle<plat::UiLabel>& l, const std::string& s) {
    // The handle is resolved at the moment of use; a label that no longer exists is skipped.
    if (auto* p = l.get()) p->setText(s);
}

std::string Text_Of(const plat::Handle<plat::UiLabel>& l) {
    auto* p = l.get();
    // An empty result can mean an empty label or a missing one.
    return p ? p->getText() : std::string();
}

}  // namespace zrFormSteps
