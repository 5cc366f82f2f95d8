// The start road's node list: any reply text applied as the node-list step does.
#include "tests/fuzz/FuzzStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartRig rig("node_list");
    rig.start._Load_NodeData(fuzz::Text(data, size));
    return 0;
}
