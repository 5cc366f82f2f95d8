// libFuzzer entry for the team payloads and the letter list on the interface
// scene: the first byte picks what arrives (the team record 151, the online
// state 156, a card 161, the race list 173, the ranking 175, the letter list
// 452, a join answer 163, or a reply to the card's requests: creation 154,
// invitation 158, leaving 165, removal 167, disbanding 170), the second its
// 32-bit argument, the rest its
// text. The team pages, the card and the letter page stay open, so records and
// rows carry over from input to input; an odd second byte also opens the
// letter in row 0 and deletes it through code 10.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "social/zrFormMailLetter.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr uint16_t kTypes[] = {
    Common::ZRS_TEAM_INFO,         Common::ZRS_TEAM_ONLINE, Common::ZRS_TEAM_DATA,
    Common::ZRS_TEAM_LIST,         Common::ZRS_TEAM_RANK,   Common::ZRS_MAIL_NOTE_LIST,
    Common::ZRS_TEAM_INVITE_REPLY, Common::ZRS_TEAM_CREATE, Common::ZRS_TEAM_INVITE,
    Common::ZRS_TEAM_QUIT,         Common::ZRS_TEAM_REMOVE, Common::ZRS_TEAM_DELETE};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of(
        "teams", {Common::ZR_FORM_TEAM_INFO, Common::ZR_FORM_TEAM_LIST, Common::ZR_FORM_TEAM_RANK,
                  Common::ZR_FORM_TEAM_INVITE, Common::ZR_FORM_MAIL_LETTER});
    if (!fuzz::Reply(e.om, kTypes, data, size)) return 0;
    if (data[1] & 1) {
        auto* gui = e.om->Get_GUIManager();
        auto* page = static_cast<zrFormMailLetter*>(gui->Get_Form(Common::ZR_FORM_MAIL_LETTER));
        if (!page->Get_LetterList().empty()) page->_On_Detail(page->Get_LetterList()[0].Get_Object());
        gui->On_Action(Common::ZRA_RF_MAIL_NOTE_DELETE, 0, nullptr);
    }
    e.h.frame();
    return 0;
}
