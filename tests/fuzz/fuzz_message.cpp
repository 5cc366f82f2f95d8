// One server message through the booted client's managers, handed over as the
// receive split hands it: bytes 0-1 type, 2-5 da1, 6-7 data (little-endian),
// the rest the payload (none: a head-only message; type 1012 binary, else
// text). A frame follows so what the message set off runs too. The client is
// booted once; its state carries from one input to the next.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/CommonMessages.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Scene();
    zrObjectManager* om = zrMain::Get_ObjMgr();
    if (!om) fuzz::Fail("no object manager");
    if (size < 8) return 0;
    uint16_t type, usData;
    int32_t da1;
    std::memcpy(&type, data, 2);
    std::memcpy(&da1, data + 2, 4);
    std::memcpy(&usData, data + 6, 2);
    const size_t n = std::min<size_t>(size - 8, 0xFFFF);
    const uint8_t* payload = data + 8;
    if (n == 0) {
        om->On_RecvMsg(type, da1, usData, nullptr);
    } else if (type == Common::ZRS_BOID_POSITION) {
        om->On_RecvMsg(type, da1, usData, 0, payload, uint16_t(n));
    } else {
        const std::string text(reinterpret_cast<const char*>(payload), n);
        om->On_RecvMsg(type, da1, usData, &text);
    }
    fuzz::Start_Scene().frame();
    return 0;
}
