// The race record and course catalogue readers (see FuzzRace.h).
#include "tests/fuzz/FuzzRace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    race_fuzz::Run_One(data, size);
    return 0;
}
