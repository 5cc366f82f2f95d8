// Steps the social and group pages share: a refresh code to every form,
// closing the wait box, the friend pages' way back to the friend menu, their
// social invite and the opening of a card the server sent.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "startup/zrFBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace zrSocialSteps {

// An integer member that may also come as a float (truncated toward zero); 0
// when absent (zrPayload::IntOr takes integers only).
inline int32_t Number(const plat::Json& j, const char* key) {
    return zrPayload::Int<int32_t>(j, key, zrPayload::NUMBER).value_or(0);
}
// A friend page's way back: the back sound, then the friend menu.
inline void Friend_Back(zrIFormBase* f) {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    zrFormSteps::Back_To_Menu(f, Common::ZR_FORM_FRIEND_MENU);
}
// A friend page's back key.
inline bool Friend_Escape(zrIFormBase* f) {
    return f->Escape_Close(true, [f] { zrFormSteps::Back_To_Menu(f, Common::ZR_FORM_FRIEND_MENU); });
}
// A friend page's close button iCloseID (the click sound too); false for any other button.
inline bool Friend_CloseButton(zrIFormBase* f, int32_t iFID, int32_t iCloseID, bool& bSound) {
    if (iFID != iCloseID) return false;
    bSound = true;
    Friend_Back(f);
    return true;
}
// The social invite of the friend pages: the wait box, then the sign-in when
// none is made yet, else the app request.
inline void Invite_Social() {
    zrFormSteps::Show_Wait();
    auto* fbm = zrReach::FB();
    if (!fbm) return;
    if (fbm->Get_FBID().empty())
        fbm->FB_Login();
    else
        fbm->App_Request();
}
// A card answer: closes the wait box; a refusal shows its message; a text that is
// no JSON object is logged ("stWhat error : why") and opens nothing; otherwise
// the refresh iRefresh (iValue, the text) goes out and from opens iFormID.
inline void Open_Card(zrIFormBase* from, int32_t iCode, const std::string* StrJson, const char* stWhat,
                      int32_t iRefresh, int32_t iValue, int32_t iFormID) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    if (StrJson) {
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        if (!j || !j->is_object()) {
            zrObjectManager::Error_Log(std::string(stWhat) +
                                       " error : " + (why.empty() ? std::string("not an object") : why));
            return;
        }
    }
    zrFormSteps::Broadcast(iRefresh, iValue, StrJson);
    from->Play(true, iFormID, false, true);
}

}  // namespace zrSocialSteps
