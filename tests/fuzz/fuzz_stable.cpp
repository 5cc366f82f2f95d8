// libFuzzer entry for the stable managers' handlers (clang only; see CMakeLists.txt here).
#include "tests/fuzz/FuzzStable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stable_fuzz::Run_One(data, size);
    return 0;
}
