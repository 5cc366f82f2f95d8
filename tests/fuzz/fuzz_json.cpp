// The common library's JSON reader: any text, lenient and strict, then the
// writer over what was read.
#include "core/common/ybJsonEx.h"
#include "tests/fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    for (bool strict : {false, true}) {
        ybJsonEx j = ybJsonEx::Parse(text, -2, strict);
        std::string out = j.ToString();
        // What the writer wrote reads again.
        ybJsonEx again = ybJsonEx::Parse(out, -2, false);
        (void)again.ToString();
        (void)j.Get_Integer("a", 0);
        (void)j.Get_String("b", "");
    }
    return 0;
}
