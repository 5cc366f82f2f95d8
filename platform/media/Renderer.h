// Draws its node with a material. Clones share the material until one of them
// asks for material(), which gives that renderer its own copy (as a per-object
// instance); sharedMaterial() never copies.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/media/Material.h"

namespace plat {

class Renderer : public Cloneable<Renderer> {
public:
    Renderer();
    Renderer(const Renderer& o);

    // This renderer's own material (copied from the shared one on first use);
    // nullptr when it has none.
    Material* material();
    const MaterialPtr& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialPtr m);

    // Drawing order within a camera: lower first, then creation order.
    int sortingOrder = 0;

    // Scene files: material=<name> makes a new material of that name;
    // order=<int> sets sortingOrder.
    std::string kind() const override { return "renderer"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;

private:
    MaterialPtr material_;
    bool ownMaterial_ = false;
};

// Registers the media component kinds ("camera", "renderer", "animatedTexture") for scene files.
void RegisterMediaKinds();

}  // namespace plat
