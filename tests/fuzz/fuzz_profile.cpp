// zrProfile.txt: any file content is loaded (a damaged one set aside); the
// profile then always has a device key, and what it saves loads back the same.
#include "core/CommonConst.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "tests/fuzz/FuzzKit.h"

namespace {
void Bind(zrProfile& p, zrFileManager& files) {
    p.Set_FileManager(&files);
    plat::DeviceProfile dev;
    dev.uniqueId = "dev-fuzz";
    p.Set_Device(dev);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto root = fuzz::Fresh("profile");
    std::filesystem::create_directories(root / "app" / "files");
    zrFileManager files(zrFileManager::Platform::ANDROID, (root / "app" / "files").string());
    fuzz::Write(files.Get_DocumentPath(Common::ZR_PROFILE), data, size);
    zrProfile p;
    Bind(p, files);
    p.Load();
    if (p.Get_DeviceKey().empty()) fuzz::Fail("no device key after loading");
    if (!p.Save()) fuzz::Fail("save failed");
    zrProfile q;
    Bind(q, files);
    q.Load();
    if (q.To_Text() != p.To_Text())
        fuzz::Fail("saved profile loads back different:\n" + p.To_Text() + "\n" + q.To_Text());
    return 0;
}
