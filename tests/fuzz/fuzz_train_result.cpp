// libFuzzer entry for the training result's reply: the whole input is the text
// the training request hands on with refresh code 35, read by form 14700 on the
// interface scene with a selected race horse; each input is then shown and
// closed once, so the stage goes back to its standing pose.
#include <cstdint>
#include <string>
#include <vector>

#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiKinds.h"
#include "stable/zrRHorseManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

void Setup(fuzz::Scene& s) {
    s.om->Get_TrainManager()->ReLoad();
    const std::string horses = R"({"rhorse":[{"id":7,"d_min":1200,"train":0}]})";
    s.om->On_RecvMsg(Common::ZRS_RACE_HORSE, 3, 0, &horses);
    s.om->Get_RHorseManager()->Set_SelID(7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("train_result", Setup);
    const std::string text = fuzz::Text(data, size);
    zrGUIManager* gui = e.om->Get_GUIManager();
    gui->On_Action(Common::ZRA_RF_TRAIN_RESULT, 7, &text);
    gui->Display(Common::ZR_FORM_TRAIN_RESULT, true);
    e.h.frame();
    bool bSound = true;
    gui->Get_Form(Common::ZR_FORM_TRAIN_RESULT)->On_ButtonClick(nullptr, 14700, bSound);
    e.h.frame();
    return 0;
}
