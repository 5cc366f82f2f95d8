// libFuzzer entry for the star upgrade's replies on the interface scene: byte 0
// picks what arrives (even: the upgrade reply 606 after a confirmed attempt;
// odd: the stone reply 608 under the wait box), byte 1 is the result code as a
// signed byte, byte 2 the upgrade's outcome, the rest the text. The upgrade
// shows an owned item with its star row; the pop-up an accepted reply opens is
// run to its end, so the outcome is applied too.
#include <cstdint>
#include <memory>
#include <string>

#include "breeding/zrFormItemWake.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/io/BZip2.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

struct Env : fuzz::Scene {
    zrFormItemWake* wake = nullptr;
};

void Setup(Env& x) {
    x.om->Replace_Manager(
        zrObjectManager::SLOT_File,
        std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, fuzz::Fresh("star").string()));
    fuzz::Put_Table(x.om, "zrItemInfo.bytes",
                    R"([{"item_no":1001,"enable":1,"max_star":5,"name_en":"Mask"}])");
    fuzz::Put_Table(x.om, "zrItemSet.bytes", "[]");
    fuzz::Put_Table(
        x.om, "zrItemStar.bytes",
        R"([{"id":1,"item_no":1001,"m1":10,"m2":20,"m3":30,"m4":40,"m5":50,"sr1":5,"sr2":6,"sr3":7,)"
        R"("r1":50,"r6":60,"r30":1,"temper1":2,"power5":3}])");
    x.om->Get_ItemManager()->Load_Item();
    x.wake = static_cast<zrFormItemWake*>(x.om->Get_GUIManager()->Get_Form(C::ZR_FORM_ITEM_WAKE));
    if (!x.wake) fuzz::Fail("no upgrade form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Env& e = fuzz::Scene_Of<Env>("star", Setup, {C::ZR_FORM_ITEM_WAKE});
    if (size < 3) return 0;
    const fuzz::Tail tail(data, size, 3);
    const std::string* str = tail.str();
    auto* mm = e.om->Get_MessageManager();
    auto* gui = e.om->Get_GUIManager();
    // A fresh item and plenty of cash for each input.
    const std::string inv = R"({"item":[{"id":1,"item_no":1001,"cnt":9,"star":)" +
                            std::to_string(data[2] % 31) + R"(,"max_star":5,"temper":1}]})";
    e.om->On_RecvMsg(C::ZRS_CHAR_ITEM, 0, 0, &inv);
    const std::string cash = R"({"cash":"100000","stone":2})";
    e.om->Get_CharManager()->Set_CPJson(&cash);
    gui->On_Action(C::ZRA_RF_WAKE_ITEM, 1001, nullptr);
    if (data[0] % 2 == 0) {
        fuzz::Press(e.wake, 6402);
        if (mm->Is_Message1()) mm->Answer_Message1(20101);
        e.om->On_RecvMsg(C::ZRS_ITEM_WAKE, int8_t(data[1]), data[2] % 2, str);
        if (e.wake->Get_Waiting()) fuzz::Fail("still waiting after the reply");
        e.h.advance(2500, e.h.maxFrameMicros());
        if (mm->Is_Message1()) mm->Answer_Message1(20100);
        if (mm->Is_Message2()) mm->Answer_Message2(20300);
        auto* item = e.om->Get_ChItemManager()->Get_Item(1001);
        if (item && item->iStar > 30) fuzz::Fail("crystals past the top");
    } else {
        mm->Show_Wait(103);
        e.om->On_RecvMsg(C::ZRS_ITEM_STONE, int8_t(data[1]), 0, str);
        if (mm->Is_Wait()) fuzz::Fail("the wait box stayed");
        if (mm->Is_Message1()) mm->Answer_Message1(20100);
    }
    return 0;
}
