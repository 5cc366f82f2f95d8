// How every horse screen writes a horse: the age text, distance range,
// growth text, grade names, running-style markers, sex sprite and picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/zrHorseData.h"

class zrIFormBase;
namespace plat {
class Node;
}

namespace zrHorseDisplay {

// Message 137 with years and months, or 136 with the years when the age is whole years.
std::string Age(const zrHorseData& d);
// "d_min - d_max".
std::string Distance(const zrHorseData& d);
// Message 71 + "grow".
std::string Growth(const zrHorseData& d);
// The grade name of an ability level.
std::string Grade(int32_t iLevel);
// The levels grass, mud, speed, power, energy, temper and genetic, in that order.
std::array<int16_t, 7> Grades(const zrHorseData& d);
// "CO_0024" male (0), "CO_0025" gelding (2), "CO_0023" otherwise.
const char* Sex_Sprite(int32_t iSex);
// "icon_{skin}".
std::string Icon(const zrHorseData& d);
// The marker sprite of a style: "CO_0026".."CO_0028" for 0..2, "CO_0029" for any other.
const char* Style_Sprite(int32_t iRunType);
// The four style markers at sprites iFirstID..iFirstID+3: each its plain
// sprite ("CO_0057".."CO_0060"), then the horse's style marked.
void Set_Style(zrIFormBase& f, int32_t iFirstID, int32_t iRunType, plat::Node* Parent = nullptr);
// The seven grades at labels iFirstID..iFirstID+6 in the order of Grades.
void Set_Grades(zrIFormBase& f, int32_t iFirstID, const zrHorseData& d, plat::Node* Parent = nullptr);

}  // namespace zrHorseDisplay
