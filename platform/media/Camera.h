// A camera that renders into a render target. Headless and synthetic, so that
// pictures are deterministic:
//   1. The target is cleared to backgroundColor.
//   2. Every renderer of the camera's engine that is active and enabled, has a
//      material, and whose node's layer bit is set in cullingMask is drawn, in
//      order of sortingOrder, then creation order.
//   3. A renderer covers the whole target: target pixel (x, y) (y from the
//      bottom) shows its material sampled at ((x + 0.5) / W, (y + 0.5) / H)
//      (Material::Sample: offset, scale, wrap, nearest pixel, tint), blended
//      "over" what is there: c.rgb * c.a + d.rgb * (1 - c.a), alpha c.a + d.a * (1 - c.a).
//   4. An active, enabled CameraDeAlpha on the camera's node then sets every
//      pixel's alpha to 1.
// Geometry, depth and lighting are not modelled. Without a target Render does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/Texture.h"

namespace plat {

class Camera : public Cloneable<Camera> {
public:
    RenderTexturePtr targetTexture;
    Color backgroundColor{0, 0, 0, 0};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n

    // Renders once into targetTexture; false without a target or an engine.
    bool Render();
    int renderCount() const { return renderCount_; }

    // Scene files: clear=r,g,b,a (0..1), mask=<int>.
    std::string kind() const override { return "camera"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

private:
    int renderCount_ = 0;
};

// Forces the alpha of its camera's rendered picture to 1 (kind "cameraDeAlpha").
class CameraDeAlpha : public Cloneable<CameraDeAlpha> {
public:
    void OnPostRender(std::vector<Color>& pixels) const;
    std::string kind() const override { return "cameraDeAlpha"; }
};

}  // namespace plat
