/*
 * Converts between PNG bytes in memory and 8-bit RGBA pictures through libpng's simplified API.
 * Both directions leave an empty result on failure, and DecodePng also returns false with a
 * message.
 */
#include "platform/media/Png.h"

#include <png.h>

#include <cstring>

namespace plat {

bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error, bool bBottomUp) {
    out = Image{};
    if (!data || size == 0) {
        if (error) *error = "empty data";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        if (error) *error = img.message;
        png_image_free(&img);
        return false;
    }
    // Must be read before the next line replaces the file's own format with the wanted one.
    const bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;  // alpha channel or tRNS
    img.format = PNG_FORMAT_RGBA;
    // Guard against absurd headers before allocating.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        if (error) *error = "bad picture size";
        png_image_free(&img);
        return false;
    }
    // At most 16384 x 16384 x 4 bytes, 1 GiB, after the check above. PNG_IMAGE_SIZE goes by
    // img.format, so the format has to be set before this.
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    // A negative stride makes libpng write the last row first.
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img)) * (bBottomUp ? -1 : 1);
    if (!png_image_finish_read(&img, nullptr, buf.data(), stride, nullptr)) {
        if (error) *error = img.message;
        png_image_free(&img);
        return false;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba = std::move(buf);
    out.hasAlpha = alpha;
    png_image_free(&img);
    return true;
}

std::vector<uint8_t> EncodePng(const Image& src, bool bWithAlpha) {
    // libpng is not told the length of the pixel buffer, so rgba must hold four bytes for each
    // pixel or the write would read past its end.
    if (src.width <= 0 || src.height <= 0 ||
        src.rgba.size() != static_cast<size_t>(src.width) * src.height * 4)
        return {};
    std::vector<uint8_t> pix;
    const uint8_t* p = src.rgba.data();
    if (!bWithAlpha) {
        pix.resize(static_cast<size_t>(src.width) * src.height * 3);
        for (size_t i = 0, n = static_cast<size_t>(src.width) * src.height; i < n; ++i)
            std::memcpy(&pix[i * 3], &src.rgba[i * 4], 3);
        p = pix.data();
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(src.width);
    img.height = static_cast<png_uint_32>(src.height);
    img.format = bWithAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t n = 0;
    // This call, without memory, only works out the size; the next one writes. Stride 0 means
    // tightly packed rows with the top one first, so a picture decoded with bBottomUp is written
    // upside down unless its rows are turned before.
    if (!png_image_write_to_memory(&img, nullptr, &n, 0, p, 0, nullptr)) return {};
    std::vector<uint8_t> out(n);
    if (!png_image_write_to_memory(&img, out.data(), &n, 0, p, 0, nullptr)) return {};
    out.resize(n);
    return out;
}

}  // namespace plat
