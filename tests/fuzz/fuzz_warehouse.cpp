// The warehouse's replies through its message handler on the interface scene:
// byte 0 picks a page reply (622, byte 1 the page as a signed byte, so pages
// outside 0-5 come too), a stored horse's record (630, byte 1 even: the horse
// whose card the form asked for, else that number), or the answer to putting a
// horse in (624), taking one out (626) or enlarging the warehouse (628); byte 1
// is also the result code of 624-628 (below 128: success) and the new size of
// 628; the rest is the text. The form is open, a stored row of horse 77 is held, so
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
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

struct Env : fuzz::Scene {
    zrFormWareHouse* form = nullptr;
};

constexpr uint16_t kTypes[] = {Common::ZRS_WARE_LIST, Common::ZRS_WARE_HORSE_DATA, Common::ZRS_WARE_PUT,
                               Common::ZRS_WARE_GET, Common::ZRS_WARE_UP};

// The form opens before its page arrives, so the held row is drawn and can be held.
void Setup(Env& x) {
    x.form = static_cast<zrFormWareHouse*>(x.om->Get_GUIManager()->Get_Form(Common::ZR_FORM_WARE_HOUSE));
    if (!x.form) fuzz::Fail("no warehouse form");
    fuzz::Show_Forms(x.h, x.om, {Common::ZR_FORM_WARE_HOUSE});
    const std::string page = R"({"ware":[{"id":77,"n":"Held","s":2,"i":1000,"a":1800,"r":1}]})";
    x.om->On_RecvMsg(Common::ZRS_WARE_LIST, 0, 0, &page);
    plat::Node* row =
        x.form->Get_WList(0).empty() ? nullptr : x.form->Get_WList(0).front().Get_Object().get();
    if (!row) fuzz::Fail("no stored row");
    x.form->On_ButtonHold(row->getComponent<plat::UiButton>(), 9730);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Env& b = fuzz::Scene_Of<Env>("warehouse", Setup);
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const uint16_t type = fuzz::Pick(kTypes, data[0]);
    int32_t da1 = data[1] < 128 ? 0 : data[1];
    if (type == Common::ZRS_WARE_LIST) da1 = int8_t(data[1]);
    if (type == Common::ZRS_WARE_HORSE_DATA) da1 = data[1] % 2 == 0 ? b.form->Get_WHorID() : data[1];
    fuzz::Took(type, b.om->On_RecvMsg(type, da1, data[1], tail.str()));
    b.h.frame();
    return 0;
}
