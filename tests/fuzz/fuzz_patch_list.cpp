// The server's patch list: any reply text read as the list step does, then
// the download list built against the local list; only safe names get in.
#include "tests/fuzz/FuzzStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartRig rig("patch_list");
    rig.patch._Load_SPatchData(fuzz::Text(data, size));
    rig.patch._Build_PatchList();
    for (const auto& f : rig.patch.Get_PatchList())
        if (!zrPatchManager::Safe_Name(f.stFileName)) fuzz::Fail("unsafe name listed: " + f.stFileName);
    return 0;
}
