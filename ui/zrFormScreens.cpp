/*
 * Looks up the current object manager anew in every step and passes the call on to one of its
 * managers, so no pointer is kept between calls. The templates ask at compile time whether a
 * manager class has an operation and otherwise build the fallback. A missing manager makes a
 * getter return 0, false, null or an empty text.
 */
#include "ui/zrFormScreens.h"

#include <algorithm>

#include "core/Common.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "events/zrTutorialManager.h"
#include "startup/zrLoginManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"

namespace zrScreens {

namespace {

// The neighbours grow these operations; until they have them the local
// fallback below stands in.
template <class S>
bool Sound_SetVolume(S* s, float v, bool bMusic) {
    // The test needs the template parameter: on a concrete type a missing member would be a
    // compile error instead of a false. Both setters must exist for this branch to be built.
    if constexpr (requires(S & x) {
                      x.Set_MusicVolume(v, true);
                      x.Set_SoundVolume(v, true);
                  }) {
        // False tells the caller that nobody took the value, so it falls back to the profile.
        if (!s) return false;
        if (bMusic)
            s->Set_MusicVolume(v, true);
        else
            s->Set_SoundVolume(v, true);
        return true;
    } else {
        (void)s, (void)v, (void)bMusic;
        return false;
    }
}

template <class S>
void Sound_Stop(S* s) {
    if constexpr (requires(S & x) { x.Stop_Music(); }) {
        if (s) s->Stop_Music();
    } else {
        (void)s;
    }
}

template <class M>
std::string Message_Of(const M* m, int32_t iNo) {
    if constexpr (requires(const M& x) { x.Get_Message(iNo); }) {
        // A null manager and a class without Get_Message both give an empty text.
        return m ? std::string(m->Get_Message(iNo)) : std::string();
    } else {
        (void)m, (void)iNo;
        return {};
    }
}

template <class L>
zrProfile* Profile_Of(zrObjectManager* om) {
    (void)om;
    // Asks for a static Profile() on the class, so no login manager object is needed for the call.
    if constexpr (requires { L::Profile(); }) {
        return L::Profile();
    } else {
        return nullptr;
    }
}

}  // namespace

zrObjectManager* OM() {
    return zrObjectManager::Get_Current();
}

int32_t Mode() {
    // 0 when there is no object manager, so a page waiting for mode 2 stays idle.
    auto* om = OM();
    return om ? om->Get_Mode() : 0;
}

void Play_Sound(int32_t iSound) {
    auto* om = OM();
    if (auto* s = om ? om->Get_SoundManager() : nullptr) s->Play_Sound(iSound);
}

void Play_Music(int32_t iMusic) {
    auto* om = OM();
    if (auto* s = om ? om->Get_SoundManager() : nullptr) s->Play_Music(iMusic, true);
}

void Stop_Music() {
    auto* om = OM();
    Sound_Stop(om ? om->Get_SoundManager() : nullptr);
}

namespace {
void Set_Volume(zrProfile* prof, float fValue, bool bMusic) {
    auto* om = OM();
    // Once the sound manager takes the value, the given profile is not touched here.
    if (Sound_SetVolume(om ? om->Get_SoundManager() : nullptr, fValue, bMusic)) return;
    if (!prof) return;
    // The fallback limits the value itself: 1.4 is stored as 1.0 and -0.2 as 0.0.
    float v = std::clamp(fValue, 0.0f, 1.0f);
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
    auto* om = OM();
    // The slot hands out a general manager, so the cast checks the real class; an empty slot or
    // another class drops the message silently.
    auto* s = om ? dynamic_cast<zrSocketManager*>(om->Get_Manager(zrObjectManager::SLOT_Socket)) : nullptr;
    if (s) s->Send(usType, dwDa1, usData);
}

bool Tutorial_Runs() {
    auto* om = OM();
    auto* t = om ? om->Get_TutorialManager() : nullptr;
    return t && t->Get_Tutorial();
}

std::string Message(int32_t iNo) {
    auto* om = OM();
    return Message_Of(om ? om->Get_MessageManager() : nullptr, iNo);
}

zrProfile* Profile() {
    return Profile_Of<zrLoginManager>(OM());
}

void Back_To_Menu(zrIFormBase* form) {
    // The page closes before the menu opens, and the menu joins the close list last. The form must
    // not be null, as it is used without a test.
    form->Play(false, false, true);
    form->Play(true, Common::ZR_FORM_PERSONAL_MENU, false, true);
    auto* om = OM();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->Add_CloseList(Common::ZR_FORM_PERSONAL_MENU);
}

}  // namespace zrScreens
