// Material resources and the scene's skybox.
//
// A material resource is "<assets>/resources/<path>.mat": one line in the
// scene format (docs/scene-format.md),
//   material "Sunny1 Skybox" texture=Sky/sunny1 offset=0,0 tiling=1,1 color=1,1,1,1
// texture: the main texture, a PNG under "<assets>/textures/" named without
// its extension; offset and tiling: the main texture's offset and scale; the
// tint. Each key may be left out.
// The loaded material is an engine asset named by its path.
//
// The skybox is the scene setting `skybox` ("@scene skybox=<path>"), the path
// of a material resource.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/media/Material.h"

namespace plat {

class Engine;

class MaterialAsset : public Object {
public:
    MaterialPtr material;
};

// The material resource at path, read once and then found again; nullptr,
// with the reason logged and in error, when it is missing or malformed or
// its texture does not load.
MaterialAsset* loadMaterial(Engine& e, const std::string& path, std::string* error = nullptr);

// The current scene's skybox material; nullptr when the scene names none or
// it does not load (logged).
Material* skybox(Engine& e);
// Makes the material resource at path the scene's skybox; false (logged, the
// skybox unchanged) when it does not load.
bool setSkybox(Engine& e, const std::string& path);

}  // namespace plat
