// The deployment file reader: any text over the defaults, as a user's file
// (keys left out keep their defaults) and as the complete defaults file.
#include "core/zrDeploy.h"
#include "tests/fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const zrDeploy base = *zrDeploy::Get();
    const std::string text = fuzz::Text(data, size);
    for (bool complete : {false, true}) {
        zrDeploy d = base;
        std::string err;
        const bool ok = zrDeploy::Parse(text, d, complete, err);
        if (!ok && err.empty()) fuzz::Fail("a refused file must say why");
        if (ok) (void)d.Get_StorePage(2, 1);
    }
    return 0;
}
