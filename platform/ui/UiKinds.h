// Registers every toolkit component kind with the engine's scene-file
// factory. Call once before scenes that use them are loaded (idempotent).
//
// kinds: panel widget label button toggle collider input slider progress
// sprite atlas uitexture grid scrollview center popup tweenPosition
// tweenRotation tweenScale tweenAlpha tweenWidth playTween playAnimation clips
#pragma once

#include <string>
#include <vector>

namespace plat {

void Ui_RegisterKinds();
std::vector<std::string> Ui_KindNames();

}  // namespace plat
