// libFuzzer entry for the race card's replies and the result and prize pages
// on the interface scene: the first byte picks what arrives (the sign-up reply,
// a race or bet result, a late result, a prize table), the second its code
// (0 for most values), the rest its text. The card shows race 9001, the result
// page and the prize table stay open on it, so state carries over from input
// to input; results that open a page reopen it.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiKinds.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kRace = 9001;

void Setup(fuzz::Scene& s) {
    const std::string list = R"({"s_race":[{"no":9001,"lv":0,"ma":12,"f":true}]})";
    s.om->On_RecvMsg(Common::ZRS_RACE_LIST, 0, 0, &list);
    s.om->Get_GUIManager()->On_Action(Common::ZRA_RF_RACE_NO, kRace, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e =
        fuzz::Scene_Of("results", Setup, {Common::ZR_FORM_MATCH_INFO, Common::ZR_FORM_MATCH_REWARD});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t code = data[1] < 200 ? 0 : data[1];
    static constexpr uint16_t kTypes[] = {Common::ZRS_MATCH_SIGNUP, Common::ZRS_MATCH_RESULT,
                                          Common::ZRS_BET_RESULT, Common::ZRS_RACE_RESULT_EX,
                                          Common::ZRS_MATCH_REWARD};
    const uint16_t type = fuzz::At(kTypes, data[0]);
    const int32_t da1 = type == Common::ZRS_RACE_RESULT_EX || type == Common::ZRS_MATCH_REWARD ? kRace : code;
    e.om->On_RecvMsg(type, da1, 0, str);
    e.h.advance(20);
    auto* mm = e.om->Get_MessageManager();
    if (mm->Is_Message1()) mm->Click_OK();
    return 0;
}
