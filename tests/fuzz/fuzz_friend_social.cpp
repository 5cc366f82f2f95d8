// libFuzzer entry for friend points, the friend search and the invitation page
// on the interface scene: the first byte picks what arrives (points 582, a
// give answer 584, a gift 586, the candidate lists 404 and 444, a request
// answer 406, a card 423, a withdrawn request 420, the tiers 432, a code
// answer 434, the code count 436, the social count 448, a social invitation
// answer 446 or its reward 449), the second its
// 32-bit argument, the rest its text. After each input the first rows' give
// and request buttons are pressed, the search runs on the text and a hold
// lands on each reward icon, so what one input left carries over.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "social/zrFormFriendClump.h"
#include "social/zrFormFriendList.h"
#include "social/zrFormFriendSearch.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

// The lists open first, so the friends' rows are drawn as they arrive.
void Setup(fuzz::Scene& s) {
    fuzz::Show_Forms(s.h, s.om, {5800, 5700, 6100});
    const std::string friends = R"({"friends_list":[{"fchar_id":1,"fname":"A"},{"fchar_id":2,"fname":"B"}]})";
    s.om->On_RecvMsg(Common::ZRS_FRIEND_LIST, 0, 0, &friends);
}

void Press(zrIFormBase* f, plat::Node* row, int32_t iFID) {
    if (!f || !row) return;
    bool b = false;
    f->On_ButtonClick(f->Find_Button(iFID, row), iFID, b);
}

constexpr uint16_t kTypes[] = {Common::ZRS_FRIEND_POINT,          Common::ZRS_FRIEND_POINT_ADD,
                               Common::ZRS_FRIEND_POINT_GIFT,     Common::ZRS_FRIEND_INVITE_RAND_LIST,
                               Common::ZRS_FB_FRIEND_INVITE_LIST, Common::ZRS_FRIEND_INVITE_ID,
                               Common::ZRS_FRIEND_SEARCH,         Common::ZRS_FRIEND_INVITE_DELETE,
                               Common::ZRS_INVITE_DATA,           Common::ZRS_INVITE_ADD_CODE,
                               Common::ZRS_INVITE_NUM_CODE,       Common::ZRS_FB_CLUMP_NUM,
                               Common::ZRS_FB_FRIEND_CLUMP,       Common::ZRS_FB_CLUMP_ITEM};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("friend_social", Setup);
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const std::string& text = tail.text();
    const uint16_t type = fuzz::Pick(kTypes, data[0]);
    const int32_t arg = data[1] % 2 ? 0 : int32_t(data[1]) * 3;  // 0 and a spread of ids, points and codes
    fuzz::Took(type, e.om->On_RecvMsg(type, arg, uint16_t(data[1]), str));
    zrGUIManager* gui = e.om->Get_GUIManager();
    auto* list = dynamic_cast<zrFormFriendList*>(gui->Get_Form(Common::ZR_FORM_FRIEND_LIST));
    auto* search = dynamic_cast<zrFormFriendSearch*>(gui->Get_Form(Common::ZR_FORM_FRIEND_SEARCH));
    auto* clump = dynamic_cast<zrFormFriendClump*>(gui->Get_Form(Common::ZR_FORM_FRIEND_CLUMP));
    if (list && !list->Get_FrList().empty()) Press(list, list->Get_FrList()[0].Get_Object(), 5803);
    gui->On_Action(Common::ZRA_RF_FRPOINT_ENTER, 0, nullptr);
    if (search) {
        if (!search->Get_RnList().empty()) Press(search, search->Get_RnList()[0].get(), 5704);
        if (!search->Get_FBList().empty()) Press(search, search->Get_FBList()[0].get(), 5722);
        if (auto* in = search->Find_Edit(5711)) in->setValue(text);
        bool b = false;
        search->On_ButtonClick(nullptr, 5715, b);
    }
    if (clump)
        for (int32_t id = 6111; id <= 6114; ++id) clump->On_ButtonHold(nullptr, id);
    if (auto* mm = e.om->Get_MessageManager()) mm->Close_Wait();
    e.h.frame();
    return 0;
}
