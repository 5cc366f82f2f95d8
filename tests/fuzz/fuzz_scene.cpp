// The scene file reader: any text that reads dumps to a text that reads back
// to the same declarations.
#include "platform/engine/SceneFile.h"
#include "tests/fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::SceneDoc doc;
    plat::SceneError err;
    if (!plat::parseScene(fuzz::Text(data, size), "fuzz", doc, err)) {
        if (err.message.empty()) fuzz::Fail("a refused text must say why");
        return 0;
    }
    const std::string dump = plat::dumpScene(doc);
    plat::SceneDoc again;
    if (!plat::parseScene(dump, "dump", again, err))
        fuzz::Fail("dump does not read: " + err.text() + "\n" + dump);
    if (!(again == doc)) fuzz::Fail("dump reads back different:\n" + dump);
    return 0;
}
