// The warehouse's two readers of server text, through its message handler on
// the interface scene: byte 0 picks a page reply (622, byte 1 the page as a
// signed byte, so pages outside 0-5 come too) or a stored horse's record (630,
// byte 1 even: the horse whose card the form asked for, else that number);
// the rest is the text. The form is open, a stored row of horse 77 is held, so
// a record for 77 reaches the record reader and opens the card.
#include <cstdlib>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiKinds.h"
#include "stable/zrFormWareHouse.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

struct Booted {
    plat::test::Harness* h = nullptr;
    zrObjectManager* om = nullptr;
    zrFormWareHouse* form = nullptr;
};

Booted& Boot() {
    static Booted b = [] {
        Booted x;
        plat::uiRegisterKinds();
        zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
        x.h = new plat::test::Harness();
        if (!x.h->boot("Interface")) fuzz::Fail("cannot boot the interface scene");
        x.om = new zrObjectManager();
        x.om->Set_LogPath((fuzz::Folder() / "zrLog_fuzz_warehouse.txt").string());
        x.om->Set_Mode(2);
        x.om->Get_GUIManager()->Create();
        x.form = static_cast<zrFormWareHouse*>(x.om->Get_GUIManager()->Get_Form(Common::ZR_FORM_WARE_HOUSE));
        if (!x.form) fuzz::Fail("no warehouse form");
        x.om->Get_GUIManager()->Display(Common::ZR_FORM_WARE_HOUSE, true);
        x.h->advance(300);
        const std::string page = R"({"ware":[{"id":77,"n":"Held","s":2,"i":1000,"a":1800,"r":1}]})";
        x.om->On_RecvMsg(Common::ZRS_WARE_LIST, 0, 0, &page);
        plat::Node* row =
            x.form->Get_WList(0).empty() ? nullptr : x.form->Get_WList(0).front().Get_Object().get();
        if (!row) fuzz::Fail("no stored row");
        x.form->On_ButtonHold(row->getComponent<plat::UiButton>(), 9730);
        return x;
    }();
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Booted& b = Boot();
    if (size < 2) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string* t = size > 2 ? &text : nullptr;
    if (data[0] % 2 == 0) {
        b.om->On_RecvMsg(Common::ZRS_WARE_LIST, int8_t(data[1]), 0, t);
    } else {
        const int32_t id = data[1] % 2 == 0 ? b.form->Get_WHorID() : data[1];
        b.om->On_RecvMsg(Common::ZRS_WARE_HORSE_DATA, id, 0, t);
    }
    b.h->frame();
    return 0;
}
