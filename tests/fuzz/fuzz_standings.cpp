// libFuzzer entry for the career record and the six ranking pages on the
// interface scene: the first byte picks what arrives (the last races 13, a
// page's reply, a tab centred, a mode button pressed, or the player's regular
// rank 383 or W points 592 with the second byte as value), the second its tab
// (or button), the third its mode, the rest the text. The pages stay open with
// a tab centred, so stored lists and draws carry over from input to input.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiScrollView.h"
#include "standings/zrRankPage.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"

namespace {

std::string Id(const char* prefix, int32_t id) {
    char b[16];
    std::snprintf(b, sizeof b, "%s%05d", prefix, id);
    return b;
}

// The tab strip of page n reports its child of tab t (1..6) as centred.
void Center(int32_t n, int32_t t) {
    const int32_t f = zrRankPageDesc::Page(n).iFormID;
    auto c = zrObjectManager::Find<plat::UiCenterOnChild>(Id("SV_", f));
    if (!c.get()) return;
    if (auto child = zrObjectManager::FindEx(Id("PN_", f + 80 + t), plat::Handle<plat::Node>(c->node())))
        c->centerOn(child.get());
}

// What a handler must take over the corpus: the record, the pages' replies, the rank and W points.
constexpr uint16_t kTypes[] = {Common::ZRS_CHAR_HISTORY, Common::ZRS_RANK_PAGE_1,  Common::ZRS_RANK_PAGE_2,
                               Common::ZRS_RANK_PAGE_3,  Common::ZRS_RANK_PAGE_4,  Common::ZRS_RANK_PAGE_5,
                               Common::ZRS_RANK_PAGE_6,  Common::ZRS_REGULAR_RANK, Common::ZRS_WPOINT_VALUE};

// The pages open first, so their tab strips can be centred.
void Setup(fuzz::Scene& s) {
    fuzz::Show_Forms(s.h, s.om, {5100, 6600, 6700, 6800, 6900, 16300, 16400});
    fuzz::List(kTypes);
    for (int32_t n = 1; n <= 6; ++n) Center(n, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("standings", Setup);
    if (size < 3) return 0;
    const fuzz::Tail tail(data, size, 3);
    const std::string* str = tail.str();
    const int32_t op = data[0] % 15;
    const int32_t tab = data[1] % 8;
    const uint16_t mode = data[2] % 8;
    if (op == 0) {
        fuzz::Took(Common::ZRS_CHAR_HISTORY, e.om->On_RecvMsg(Common::ZRS_CHAR_HISTORY, 0, 0, str));
    } else if (op <= 6) {
        const uint16_t type = zrRankPageDesc::Page(op).usReply;
        fuzz::Took(type, e.om->On_RecvMsg(type, tab, mode, str));
    } else if (op >= 13) {
        const uint16_t type = op == 13 ? Common::ZRS_REGULAR_RANK : Common::ZRS_WPOINT_VALUE;
        fuzz::Took(type, e.om->On_RecvMsg(type, data[1], 0, str));
    } else if (op <= 9) {
        Center(data[1] % 6 + 1, data[2] % 7);
    } else {
        const zrRankPageDesc& d = zrRankPageDesc::Page(data[1] % 6 + 1);
        fuzz::Press(e.om->Get_GUIManager()->Get_Form(d.iFormID), d.iFormID + 7 + data[2] % 40);
    }
    e.h.frame();
    return 0;
}
