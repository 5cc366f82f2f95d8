// PNG decoding of any bytes; a decoded picture has its full pixel buffer and
// encodes and decodes to the same pixels.
#include "platform/media/Png.h"
#include "tests/fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool bottomUp : {false, true}) {
        plat::Image img;
        std::string err;
        if (!plat::DecodePng(data, size, img, &err, bottomUp)) {
            if (!img.rgba.empty() || err.empty()) fuzz::Fail("a refused picture must be empty with a reason");
            continue;
        }
        if (img.rgba.size() != size_t(img.width) * size_t(img.height) * 4) fuzz::Fail("pixel buffer size");
        if (bottomUp) continue;
        const auto png = plat::EncodePng(img);
        plat::Image back;
        if (!plat::DecodePng(png.data(), png.size(), back) || back.rgba != img.rgba) fuzz::Fail("re-encode");
    }
    return 0;
}
