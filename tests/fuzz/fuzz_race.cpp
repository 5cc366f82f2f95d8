// libFuzzer entry for the race record and course catalogue readers (clang only;
// see CMakeLists.txt here).
#include "tests/fuzz/FuzzRace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    race_fuzz::Run_One(data, size);
    return 0;
}
