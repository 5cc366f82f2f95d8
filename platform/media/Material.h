// A material: a main texture drawn with an offset and a scale of its coordinates,
// and a tint colour. Renderers share materials through MaterialPtr.
#pragma once

#include <memory>
#include <string>

#include "platform/media/Texture.h"

namespace plat {

struct TexCoord {
    float x = 0, y = 0;
    bool operator==(const TexCoord&) const = default;
};

class Material {
public:
    explicit Material(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    const TexturePtr& mainTexture() const { return mainTexture_; }
    void setMainTexture(TexturePtr t) { mainTexture_ = std::move(t); }
    TexCoord mainTextureOffset() const { return offset_; }
    void setMainTextureOffset(TexCoord o) { offset_ = o; }
    TexCoord mainTextureScale() const { return scale_; }
    void setMainTextureScale(TexCoord s) { scale_ = s; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    // Colour of the main texture at coordinates (u, v) in 0..1 of the surface after the
    // offset and scale (wrapping, nearest pixel), times the tint. No texture: the tint.
    Color Sample(float u, float v) const;

private:
    std::string name_;
    TexturePtr mainTexture_;
    TexCoord offset_{0, 0};
    TexCoord scale_{1, 1};
    Color color_{1, 1, 1, 1};
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace plat
