/*
 * Gives a renderer a material that stays shared until it is asked for as its own, and registers
 * the media kinds for scene files. material_ and ownMaterial_ belong together: the flag tells
 * whether the pointer is a private copy, so code that replaces the pointer must settle the flag
 * too. setProperty and dumpProperties use the same keys, so dumped values can be loaded again.
 */
#include "platform/media/Renderer.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/media/AnimatedTexture.h"
#include "platform/media/Camera.h"

namespace plat {

Renderer::Renderer() = default;

// ownMaterial_ stays false here, so the clone's first material() call makes its own copy.
Renderer::Renderer(const Renderer& o)
    : Cloneable<Renderer>(o), sortingOrder(o.sortingOrder), material_(o.material_) {}

Material* Renderer::material() {
    if (!material_) return nullptr;
    if (!ownMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownMaterial_ = true;
    }
    return material_.get();
}

// Clearing the flag makes the next material() copy m rather than hand out the shared object.
void Renderer::setSharedMaterial(MaterialPtr m) {
    material_ = std::move(m);
    ownMaterial_ = false;
}

bool Renderer::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "material") {
        setSharedMaterial(std::make_shared<Material>(value));
        return true;
    }
    if (key == "order") {
        if (prop::toInt(value, sortingOrder)) return true;
        error = "expected an integer, got '" + value + "'";
        return false;
    }
    return Component::setProperty(key, value, error);
}

void Renderer::dumpProperties(PropertyList& out) const {
    if (material_) out.emplace_back("material", material_->name());
    if (sortingOrder != 0) out.emplace_back("order", std::to_string(sortingOrder));
}

void RegisterMediaKinds() {
    if (!ComponentKinds::has("renderer")) ComponentKinds::add<Renderer>("renderer");
    if (!ComponentKinds::has("camera")) ComponentKinds::add<Camera>("camera");
    if (!ComponentKinds::has("cameraDeAlpha")) ComponentKinds::add<CameraDeAlpha>("cameraDeAlpha");
    if (!ComponentKinds::has("animatedTexture"))
        ComponentKinds::add<AnimatedTextureObject>("animatedTexture");
}

}  // namespace plat
