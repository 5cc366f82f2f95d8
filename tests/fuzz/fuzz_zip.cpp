// Zip extraction of any archive bytes: nothing is written outside the target
// folder, no link is made, every written name is a file in it, and the cap holds.
#include <filesystem>

#include "platform/io/Zip.h"
#include "tests/fuzz/FuzzKit.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = fuzz::Fresh("zip");
    fuzz::Write(root / "in.zip", data, size);
    constexpr uint64_t kCap = 4u << 20;
    const auto r = plat::extractZip(root / "in.zip", root / "out", {.maxTotalBytes = kCap});
    if (r.ok != r.error.empty()) fuzz::Fail("ok and error disagree");
    if (r.bytes > kCap) fuzz::Fail("unpacked past the cap");
    // The walk starts a level up, where a ".." entry would land.
    for (const auto& e : fs::recursive_directory_iterator(fuzz::Folder())) {
        const fs::path rel = fs::relative(e.path(), root);
        if (rel == "." || rel == "in.zip" || rel == "out") continue;
        if (*rel.begin() != "out") fuzz::Fail("written outside the folder: " + rel.string());
        if (e.is_symlink()) fuzz::Fail("link made: " + rel.string());
    }
    for (const auto& name : r.written)
        if (!fs::is_regular_file(fs::symlink_status(root / "out" / name))) fuzz::Fail("missing: " + name);
    return 0;
}
