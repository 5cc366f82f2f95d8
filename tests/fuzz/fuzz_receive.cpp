// The receive split and server batches (see FuzzReceive.h).
#include "tests/fuzz/FuzzReceive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    transport_fuzz::Run_One(data, size);
    return 0;
}
