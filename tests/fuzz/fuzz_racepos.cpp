// The position packets and JSON race messages of the race (see FuzzRacePos.h).
#include "tests/fuzz/FuzzRacePos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    racepos_fuzz::Run_One(data, size);
    return 0;
}
