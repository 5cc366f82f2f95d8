// libFuzzer entry for the group payloads on the interface scene: the first byte
// picks what arrives (the info record 304, a level-up 342, the group list 314,
// a logo change 308, a card 327, a search hit 329, a creation reply 302, the
// roster 331 and its reload 332, an expulsion 334, a position change 337,
// leaving 340, the aim 306, the notice 310 and its change 312, the exchange's
// offers 345, an exchange 347, the item bonus 348, an invitation sent 316 or
// answered 319, an application sent 321 or answered 324), the second its 32-bit
// argument, the rest its text. The search form, the card, the pager with its
// pages and the exchange stay open, so the records, rows and cells carry over
// from input to input.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "groups/zrGroupManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr uint16_t kTypes[] = {
    Common::ZRS_GROUP_INFO,       Common::ZRS_GROUP_LEVEL_UP,      Common::ZRS_GROUP_LIST,
    Common::ZRS_GROUP_ICON,       Common::ZRS_GROUP_GET_DATA,      Common::ZRS_GROUP_SEARCH,
    Common::ZRS_GROUP_CREATE,     Common::ZRS_GROUP_MEMBER,        Common::ZRS_GROUP_MEMBER_RELOAD,
    Common::ZRS_GROUP_DELETE,     Common::ZRS_GROUP_CHANGE,        Common::ZRS_GROUP_EXIT,
    Common::ZRS_GROUP_AIM,        Common::ZRS_GROUP_NOTE,          Common::ZRS_GROUP_NOTE_CHANGE,
    Common::ZRS_GROUP_ITEM_LIST,  Common::ZRS_GROUP_ITEM_EXCHANGE, Common::ZRS_GROUP_ITEM_BONUS,
    Common::ZRS_GROUP_INVITE,     Common::ZRS_GROUP_INVITE_REPLY,  Common::ZRS_GROUP_APPLY,
    Common::ZRS_GROUP_APPLY_REPLY};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of(
        "groups", [](fuzz::Scene& s) { s.om->Get_GroupManager()->ReLoad(); },
        {Common::ZR_FORM_GROUP_SEARCH, Common::ZR_FORM_GROUP_INVITE, Common::ZR_FORM_GROUP_MAIN,
         Common::ZR_FORM_GROUP_MEMBER, Common::ZR_FORM_GROUP_NOTE, Common::ZR_FORM_GROUP_ITEM});
    // Small arguments: 0 (success) most of all, else a message number.
    if (fuzz::Reply(e.om, kTypes, data, size)) e.h.frame();
    return 0;
}
