/*
 * Draws an engine's renderers into a buffer of float colours and copies the finished picture to
 * the target. Render gathers the renderers the mask lets through, sorts them by sortingOrder,
 * blends each over the whole buffer, and lets CameraDeAlpha change the alpha before the target is
 * written. The property methods carry the clear colour and the mask to and from scene text.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/media/Renderer.h"

namespace plat {

bool Camera::Render() {
    if (!targetTexture || !engine()) return false;
    RenderTexture& rt = *targetTexture;
    const int W = rt.width(), H = rt.height();
    std::vector<Color> px(static_cast<size_t>(W) * H, backgroundColor);

    std::vector<Renderer*> list;
    for (Renderer* r : engine()->findAll<Renderer>()) {
        Node* n = r->node();
        if (!n || !r->isActiveAndEnabled() || !r->sharedMaterial()) continue;
        const int layer = n->layer();
        // The layer is checked before the shift, since shifting a 32-bit value by a negative count
        // or by 32 and more is undefined.
        if (layer < 0 || layer > 31 || !(cullingMask >> layer & 1u)) continue;
        list.push_back(r);
    }
    // Renderers of equal sortingOrder keep the order findAll gave; an unstable sort could swap
    // them and change the picture.
    std::stable_sort(list.begin(), list.end(),
                     [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (Renderer* r : list) {
        const Material& m = *r->sharedMaterial();
        for (int y = 0; y < H; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(H);
            for (int x = 0; x < W; ++x) {
                const Color c = m.Sample((static_cast<float>(x) + 0.5f) / static_cast<float>(W), v);
                Color& d = px[static_cast<size_t>(y) * W + x];
                const float k = 1.0f - c.a;
                // Red (1, 0, 0, 0.5) over a clear (0, 0, 0, 0) gives (0.5, 0, 0, 0.5): the stored
                // colour is already weighted by its alpha, so d is scaled by k alone.
                d = Color(c.r * c.a + d.r * k, c.g * c.a + d.g * k, c.b * c.a + d.b * k, c.a + d.a * k);
            }
        }
    }
    if (auto* d = node() ? node()->getComponent<CameraDeAlpha>() : nullptr; d && d->isActiveAndEnabled())
        d->OnPostRender(px);
    rt.SetPixels(px);
    ++renderCount_;
    return true;
}

void CameraDeAlpha::OnPostRender(std::vector<Color>& pixels) const {
    for (Color& c : pixels) c.a = 1;
}

bool Camera::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "clear") {
        std::istringstream in(value);
        float c[4];
        char comma;
        if (in >> c[0] >> comma >> c[1] >> comma >> c[2] >> comma >> c[3]) {
            // Set only once all four numbers are read, so a bad value leaves the old colour.
            backgroundColor = Color(c[0], c[1], c[2], c[3]);
            return true;
        }
        error = "expected r,g,b,a, got '" + value + "'";
        return false;
    }
    if (key == "mask") {
        // Read as 64 bits because the full mask, 4294967295, does not fit a signed 32-bit int.
        int64_t m = 0;
        if (prop::toInt64(value, m) && m >= 0 && m <= 0xFFFFFFFFll) {
            cullingMask = static_cast<uint32_t>(m);
            return true;
        }
        error = "expected a layer mask, got '" + value + "'";
        return false;
    }
    return Component::setProperty(key, value, error);
}

void Camera::dumpProperties(PropertyList& out) const {
    if (!(backgroundColor == Color(0, 0, 0, 0)))
        out.emplace_back("clear",
                         prop::fromFloat(backgroundColor.r) + "," + prop::fromFloat(backgroundColor.g) + "," +
                             prop::fromFloat(backgroundColor.b) + "," + prop::fromFloat(backgroundColor.a));
    if (cullingMask != 0xFFFFFFFFu) out.emplace_back("mask", std::to_string(cullingMask));
}

}  // namespace plat
