// libFuzzer entry for the event payloads on the interface scene: the first byte
// picks what arrives (the event list 802, a calendar 804, an event update 805,
// a claim reply 807, or the reward preview's refresh code), the second its
// 32-bit argument (the event number), the rest its text. The task page, the
// calendar and the preview stay open, so the records and rows carry over from
// input to input.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of(
        "events", {Common::ZR_FORM_TASK, Common::ZR_FORM_TASK_REWARD, Common::ZR_FORM_EVENT_TYPE_1});
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const int32_t no = data[1];
    switch (data[0] % 5) {
        case 0:
            e.om->On_RecvMsg(Common::ZRS_EVENT_LIST, 0, 0, str);
            break;
        case 1:
            e.om->On_RecvMsg(Common::ZRS_EVENT_LOAD_DATA, no, 0, str);
            break;
        case 2:
            e.om->On_RecvMsg(Common::ZRS_EVENT_DATA, no, 0, str);
            break;
        case 3:
            e.om->On_RecvMsg(Common::ZRS_EVENT_GET, no % 4, 0, str);
            break;
        default:
            e.om->Get_GUIManager()->On_Action(Common::ZRA_RF_TASK_REWARD, no, nullptr);
            break;
    }
    e.h.frame();
    return 0;
}
