// Registers every toolkit component kind with the engine's scene-file
// factory. Call once before scenes that use them are loaded (idempotent).
//
// Scene-file kinds and their properties (every kind also takes enabled=):
//   panel       alpha depth clip=x,y view=w,h blocking
//   widget      depth alpha width height colour=rrggbb[aa]
//   label       widget's + text font value (the iValue) wrap
//   sprite      widget's + atlas sprite        atlas   sprites=a,b,c
//   spriteAnimation  prefix fps loop (frames: atlas entries with the prefix)
//   uitexture   widget's + texture (name of the texture shown)
//   slider, progress  widget's + value (0..1)
//   button      isEnabled notify hover=rrggbb[aa] pressed=rrggbb[aa]
//   toggle      value group
//   collider    size=x,y,z centre=x,y,z       input    limit value
//   grid        arrangement=horizontal|vertical cellWidth cellHeight perLine
//               hideInactive sorted
//   scrollview  movement=horizontal|vertical|unrestricted    center (none)
//   popup       items=a|b|c value label (path of the value label)
//   tweenPosition, tweenRotation, tweenScale  from=x,y,z to=x,y,z
//   tweenAlpha  from to        tweenWidth  from to (whole pixels)
//               tweens also: duration delay style=once|loop|pingpong group
//               factor dir (state; made stopped, enabled=true plays)
//   playTween   target (path) children group trigger=click|manual
//               direction=forward|reverse|toggle resetOnPlay enableThenPlay
//               disableWhen=never|afterForward|afterReverse report
//   playAnimation target clip trigger direction enableThenPlay disableWhen
//   clips       clips=name:seconds,...
// Paths are relative to the component's node ("../LA_00310"); see uiResolve.
#pragma once

#include <string>
#include <vector>

namespace plat {

void uiRegisterKinds();
std::vector<std::string> uiKindNames();

}  // namespace plat
