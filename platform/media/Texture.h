// Run-time textures: 8-bit channels, rows bottom-up (array row 0 is the picture's
// bottom row), shared between materials and caches through TexturePtr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Color.h"

namespace plat {

// RGBA32 and ARGB32 keep alpha; RGB24 stores none and reads back alpha 1.
enum class TextureFormat { RGBA32, RGB24, ARGB32 };

const char* FormatName(TextureFormat f);

class RenderTexture;

class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    virtual ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool hasMipmaps() const { return mipChain_; }
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    // width * height colours, row 0 = bottom row.
    std::vector<Color> GetPixels() const;
    // Pixels [first, first + count) into out, as GetPixels gives them; false (out
    // untouched) when the range leaves the picture.
    bool GetPixels(size_t first, size_t count, Color* out) const;
    // False (texture unchanged) when the array's size is not width * height.
    bool SetPixels(const std::vector<Color>& pixels);
    // Only pixels [first, first + count) of the array, into the same pixels; false
    // (texture unchanged) also when the range leaves the array.
    bool SetPixels(const std::vector<Color>& pixels, size_t first, size_t count);
    // The same from an array of width * height colours.
    bool SetPixels(const Color* pixels, size_t first, size_t count);
    // x from the left, y from the bottom; transparent black outside.
    Color GetPixel(int x, int y) const;
    // New size, every pixel transparent black. False for a size below 1 or above 16384.
    bool Resize(int width, int height);
    // Marks the pixels as uploaded (counted; headless there is no device copy).
    void Apply(bool updateMipmaps = false);
    int applyCount() const { return applyCount_; }

    // Decodes PNG bytes; the picture sets the size, the format stays. False on bad data.
    bool LoadImage(const uint8_t* data, size_t size);
    bool LoadImage(const std::vector<uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }
    // PNG of the pixels (RGB for RGB24, RGBA otherwise); empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;

    // Copies a w x h block at (x, y) (from the bottom-left) of the active render target
    // to (dstX, dstY) of this texture. False when there is no active target or a
    // rectangle leaves either picture.
    bool ReadPixels(int x, int y, int w, int h, int dstX, int dstY);

    // Raw RGBA bytes, row 0 = bottom row (alpha is 255 for RGB24).
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& mutableBytes() { return bytes_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    std::string name_;
    int applyCount_ = 0;
    std::vector<uint8_t> bytes_;
};

using TexturePtr = std::shared_ptr<Texture>;

// A texture that cameras draw into, with a depth buffer of depthBits.
class RenderTexture : public Texture, public std::enable_shared_from_this<RenderTexture> {
public:
    RenderTexture(int width, int height, int depthBits, TextureFormat format = TextureFormat::ARGB32);
    int depthBits() const { return depthBits_; }

    // The target that ReadPixels reads; none by default (the screen).
    static std::shared_ptr<RenderTexture> active();
    static void setActive(const std::shared_ptr<RenderTexture>& rt);

private:
    int depthBits_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace plat
