// The start road's server list: any reply text applied as the list step
// does, then the decision after it and the server choice from the stored list.
// The first byte is the player's stored server number.
#include "tests/fuzz/FuzzStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::StartRig rig("server_list");
    rig.home.profile.Set_SerID(data[0]);
    const std::string text = fuzz::Text(data + 1, size - 1);
    rig.start._Load_Data(&text);
    rig.start._Start();
    rig.start.Ref_ServerIP();
    if (rig.start.Get_End() && !rig.home.profile.Get_TrialServer() && rig.home.setting->jSerList.is_array() &&
        (rig.home.profile.Get_SerID() < 1 ||
         size_t(rig.home.profile.Get_SerID()) > rig.home.setting->jSerList.size()))
        fuzz::Fail("chosen server outside the list");
    return 0;
}
