// PNG decode and encode through libpng. Images here are 8-bit RGBA, rows top-down
// (the file's order); Texture turns them into its bottom-up rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, first row = top row
    bool hasAlpha = true;       // decoded: the file had transparency (else alpha is 255)
};

// Decodes any PNG (palette, grey, 16-bit, with or without alpha) to RGBA8.
// False with a reason in *error on bad data; out is left empty then.
// bBottomUp: store the rows bottom-up instead (first row = bottom row).
bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr,
               bool bBottomUp = false);

// Encodes RGBA8 (alpha kept) or RGB8 (bWithAlpha false: alpha dropped). Empty on failure.
std::vector<uint8_t> EncodePng(const Image& img, bool bWithAlpha = true);

}  // namespace plat
