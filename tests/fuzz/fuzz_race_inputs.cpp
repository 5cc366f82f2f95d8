// The race runner's scripted inputs ({"inputs": [[step, id], ...]}).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/sim/zrRaceSim.h"

// Feeds the bytes to the script parser and traps when an accepted step is below 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto in = zrsim::Parse_Inputs(std::string(reinterpret_cast<const char*>(data), size), &why);
    // Refused text is a normal outcome and passes quietly.
    if (in)
        for (const zrsim::Input& i : *in)
            if (i.step < 1) __builtin_trap();
    return 0;
}
