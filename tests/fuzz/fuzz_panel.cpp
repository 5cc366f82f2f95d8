// Panel files: any text that reads is built with the UI kinds; a tree that
// builds dumps to a text that reads and builds back to the same tree. A tree
// that does not build leaves nothing behind.
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneFile.h"
#include "platform/ui/UiKinds.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"

namespace {

plat::test::Harness& H() {
    static plat::test::Harness* h = [] {
        plat::uiRegisterKinds();
        return new plat::test::Harness();
    }();
    return *h;
}

// Builds doc into the scene; the built roots, or empty when it failed.
std::vector<plat::Node*> Build(const plat::SceneDoc& doc) {
    std::vector<plat::Node*> built;
    plat::SceneError err;
    if (!plat::buildScene(H().engine(), doc, nullptr, false, built, err)) return {};
    return built;
}

void Drop(const std::vector<plat::Node*>& built) {
    for (plat::Node* n : built) H().engine().destroy(n);
    H().frame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::SceneDoc doc;
    plat::SceneError err;
    if (!plat::parseScene(fuzz::Text(data, size), "fuzz", doc, err)) return 0;
    const size_t before = H().engine().objectCount();
    auto built = Build(doc);
    if (built.empty()) {
        if (H().engine().objectCount() != before) fuzz::Fail("a failed build left objects");
        return 0;
    }
    H().frame();
    const plat::SceneDoc live = plat::captureScene(built);
    const std::string dump = plat::dumpScene(live);
    plat::SceneDoc again;
    if (!plat::parseScene(dump, "dump", again, err))
        fuzz::Fail("dump does not read: " + err.text() + "\n" + dump);
    auto rebuilt = Build(again);
    if (rebuilt.empty() && !again.roots.empty()) fuzz::Fail("dump does not build:\n" + dump);
    if (!(plat::captureScene(rebuilt) == live)) fuzz::Fail("dump builds a different tree:\n" + dump);
    Drop(built);
    Drop(rebuilt);
    return 0;
}
