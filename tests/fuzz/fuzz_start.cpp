// libFuzzer entry for the start and account replies in the modes where their
// handlers run, on the booted client's start scene: the first byte picks what
// arrives (in the start mode the test-server switch 360, the import flag 364,
// the Facebook binding 53, login 58 and posting 67 answers and the e-mail
// binding 55; in the creation mode the creation state 101 (0-2: name, silks
// and first horse; state 3 leaves for the interface and is not sent), the
// silks 105 and first-horse 107 answers), the second its 32-bit argument
// (below 128: 0, else itself), the rest the text. Each input starts in its
// mode with no wait box; the profile and the creation records carry over.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/CommonMessages.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr uint16_t kTypes[] = {C::ZRS_TEST_SERVER,       C::ZRS_CHAR_IMPORT,      C::ZRS_BIND_FB,
                               C::ZRS_FB_LOGIN,          C::ZRS_FB_POST_LOGIN,    C::ZRS_BIND_EMAIL,
                               C::ZRS_CHAR_CREATE_STATE, C::ZRS_CHAR_CREATE_HOST, C::ZRS_CHAR_CREATE_HORSE};

bool Creation(uint16_t type) {
    return type == C::ZRS_CHAR_CREATE_STATE || type == C::ZRS_CHAR_CREATE_HOST ||
           type == C::ZRS_CHAR_CREATE_HORSE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Scene();
    zrObjectManager* om = zrMain::Get_ObjMgr();
    if (!om) fuzz::Fail("no object manager");
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const uint16_t type = fuzz::Pick(kTypes, data[0]);
    int32_t da1 = data[1] < 128 ? 0 : data[1];
    if (type == C::ZRS_CHAR_CREATE_STATE) da1 = data[1] % 3;
    om->Set_Mode(Creation(type) ? 1 : 0);
    if (auto* m = om->Get_MessageManager()) m->Close_Wait();
    fuzz::Took(type, om->On_RecvMsg(type, da1, 0, str));
    fuzz::Start_Scene().frame();
    return 0;
}
