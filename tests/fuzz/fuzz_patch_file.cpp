// The local patch record zrPatch.txt: any file content is read; what was read
// is saved and reads back the same.
#include "core/CommonConst.h"
#include "tests/fuzz/FuzzStart.h"

namespace {
bool Same(const std::vector<zrPatchFile>& a, const std::vector<zrPatchFile>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].iCrc != b[i].iCrc || a[i].iSize != b[i].iSize || a[i].stFileName != b[i].stFileName)
            return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartRig rig("patch_file");
    fuzz::Write(rig.Docs() / Common::ZR_PATCH_FILE, data, size);
    if (!rig.patch.Load_CPatchList()) return 0;
    rig.patch._Save_CPatchList();
    zrPatchManager again;
    again.Set_Env(&rig.env);
    if (!again.Load_CPatchList()) fuzz::Fail("saved record does not read");
    if (!Same(again.Get_CFileList(), rig.patch.Get_CFileList()))
        fuzz::Fail("saved record reads back different");
    return 0;
}
