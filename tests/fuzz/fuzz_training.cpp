// The training readers: byte 0 even, the rest is the stored training table
// (zrTrainInfo.bytes, its stream header restored as shipped) loaded into a fresh
// table; odd, the rest is the server's training reply (632, byte 1 the result code
// as a signed byte) to the request form on the interface scene, one item in a slot.
#include <memory>
#include <string>

#include "breeding/zrFormTrainSelect.h"
#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/io/BZip2.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiKinds.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

// Pointers to one scene that every input shares. Nothing deletes the harness, so the pointers stay
// valid between inputs, and form state carries over too.
struct Booted {
    plat::test::Harness* h = nullptr;
    zrObjectManager* om = nullptr;
    zrFormTrainSelect* form = nullptr;
};

Booted& Boot() {
    // The static initializer runs the whole setup on the first call only; later inputs get the
    // same scene back.
    static Booted b = [] {
        Booted x;
        plat::uiRegisterKinds();
        x.h = new plat::test::Harness();
        if (!x.h->boot("Interface")) fuzz::Fail("cannot boot the interface scene");
        x.om = fuzz::New_Manager("training");
        x.om->Replace_Manager(
            zrObjectManager::SLOT_File,
            std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, fuzz::Fresh("training").string()));
        fuzz::Put_Table(x.om, "zrItemInfo.bytes", R"([{"item_no":8001,"enable":1}])");
        fuzz::Put_Table(x.om, "zrTrainInfo.bytes", R"([{"train_no":8001,"price":10,"speed":2}])");
        x.om->Get_ItemManager()->_Load_ItemInfo();
        // The manager's own training table is loaded here, before an even input overwrites
        // zrTrainInfo.bytes; even inputs load their bytes into a local table instead.
        x.om->Get_TrainManager()->_Load_TrainInfo();
        const std::string inv = R"({"item":[{"id":1,"item_no":8001,"cnt":200}]})";
        x.om->On_RecvMsg(Common::ZRS_CHAR_ITEM, 0, 0, &inv);
        const std::string horses = R"({"rhorse":[{"id":1,"train":0}]})";
        x.om->On_RecvMsg(Common::ZRS_RACE_HORSE, 3, 0, &horses);
        // The selection uses id 1 from the horse list just received, so the request form has a
        // horse to train.
        x.om->Get_RHorseManager()->Set_SelID(1);
        x.om->Get_GUIManager()->Create();
        x.form =
            static_cast<zrFormTrainSelect*>(x.om->Get_GUIManager()->Get_Form(Common::ZR_FORM_TRAIN_SELECT));
        if (!x.form) fuzz::Fail("no training request form");
        return x;
    }();
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Booted& b = Boot();
    if (size < 2) return 0;
    if (data[0] % 2 == 0) {
        // Only byte 0 is dropped: byte 1 belongs to the table here, while the odd path uses it as
        // the result code.
        b.om->Get_FileManager()->Write_File(std::vector<uint8_t>(data + 1, data + size), 0,
                                            "zrTrainInfo.bytes");
        zrTrainManager table;
        table._Load_TrainInfo();
        // Looking up a row by its own number must give some row. Number 0 is exempt, and
        // duplicates pass as long as one of them is found.
        for (const auto& r : table.Get_TrainList())
            if (table.Get_TrainData(r->iTrainNo) == nullptr && r->iTrainNo != 0)
                fuzz::Fail("a row not found");
        return 0;
    }
    b.om->Get_GUIManager()->Display(Common::ZR_FORM_TRAIN_SELECT, true);
    b.h->advance(300);
    // A row without a drawn object has no button to press and is passed over. The break limits
    // this to one press, so one item goes into the slot.
    for (const auto& o : b.form->Get_List())
        if (o.Get_ID() == 8001 && o.Get_Object()) {
            bool bSound = false;
            b.form->On_ButtonClick(o.Get_Object()->getComponent<plat::UiButton>(), 9113, bSound);
            break;
        }
    const fuzz::Tail tail(data, size, 2);
    // The cast makes the upper half of the byte range negative: 200 arrives as -56, 127 stays 127.
    b.om->On_RecvMsg(Common::ZRS_TRAIN_EXEC, int8_t(data[1]), 0, tail.str());
    b.h->frame();
    // Slot 0 must be empty whatever the code and text were, so a refused or unreadable reply has
    // to clear it as well.
    if (b.form->Get_TrainID()[0] != 0) fuzz::Fail("the slot kept its item after the reply");
    return 0;
}
