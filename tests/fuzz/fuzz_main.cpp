// libFuzzer entry for the main screens' replies on the interface scene: the
// first byte picks what arrives (the banners 62, the FAQ 358, the mail gift's
// effect on the top bar 466 or the maintenance notice 63), the second its
// 32-bit argument (below 128: 0, else itself), the rest the text. The banner,
// FAQ and top bar stay open, so what one input drew carries over.
#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"

namespace {

namespace C = Common;

constexpr uint16_t kTypes[] = {C::ZRS_BANNER_DATA, C::ZRS_MAIN_FAQ, C::ZRS_MAIL_GIFT_EFFECT, C::ZRS_MAINTAIN};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scene& e = fuzz::Scene_Of("main", {C::ZR_FORM_MAIN_TOP, C::ZR_FORM_BANNER, C::ZR_FORM_FAQ});
    if (fuzz::Reply(e.om, kTypes, data, size)) e.h.frame();
    return 0;
}
