// libFuzzer entry for the race-list and reminder handlers (clang only; see CMakeLists.txt here).
#include "tests/fuzz/FuzzRaces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    races_fuzz::Run_One(data, size);
    return 0;
}
