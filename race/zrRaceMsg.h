// Readers of the JSON race messages: a runner's abilities (909), the whip and
// push flags per runner (1018, 1019), the speeds and energies per runner
// (1023) and the player's gauge values (1017). Each answers none, with one log
// line, for text that does not parse or a number that is not finite, so a
// bad message changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zrRaceMsg {

// Keys power, temper, cur_s, min_s, max_s, max_e; a missing key reads 0.
struct Ability {
    float fPower = 0;
    float fTemper = 0;
    float fCurSpeed = 0;
    float fMinSpeed = 0;
    float fMaxSpeed = 0;
    float fMaxEnergy = 0;
};
std::optional<Ability> Read_BoidData(const std::string* StrJson);

// The integer array under key ("hit" or "push"); an absent key reads empty.
std::optional<std::vector<int64_t>> Read_Flags(const std::string* StrJson, const char* key);

// The arrays "s" (speeds) and "e" (energies); an absent key reads empty.
struct Speed {
    std::vector<float> s;
    std::vector<float> e;
};
std::optional<Speed> Read_Speed(const std::string* StrJson);

// The player's runner values of 1017: c_sp (speed), c_shit (whips left),
// c_en (stamina); a missing key reads 0.
struct BoidBar {
    float fCurSpeed = 0;
    int32_t iSpHit = 0;
    float fCurEnergy = 0;
};
std::optional<BoidBar> Read_BoidBar(const std::string* StrJson);

}  // namespace zrRaceMsg
