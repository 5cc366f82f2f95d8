// The numbers of the picture layers tools/gen_layers paints into the layer
// folder (assets/textures), so that every coat, mane, tail, silks pattern and
// gear number a world or a table names has its picture in the texture archive.
#pragma once

#include <string>
#include <vector>

#include "tools/content/ContentEquip.h"
#include "tools/content/ContentGen.h"

namespace zrcontent {

// The coats of the horse icon atlas (icon_1 .. icon_20) and the two coats the
// content check and the texture tests use.
inline std::vector<int> Coat_Numbers() {
    std::vector<int> v;
    for (int n = 1; n <= 20; ++n) v.push_back(n);
    v.push_back(1001);
    v.push_back(1002);
    return v;
}

// Manes and tails: the worlds' horses and race files use 1 .. 3.
inline constexpr int kManes = 4;
inline constexpr int kTails = 4;

// Silks patterns 0 .. n - 1: every pattern button of the creation's cap,
// shirt and sleeve forms.
inline constexpr int kCapPatterns = 14;
inline constexpr int kShirtPatterns = 35;
inline constexpr int kSleevePatterns = 16;

// The numbered saddle cloths a race puts on a runner without a seat item:
// 5980 + gate, gates 1 .. 12.
inline constexpr int kSeatCloth = 5980;
inline constexpr int kGates = 12;

// The gear pictures painted on a horse (types 1 .. 6, "Texture/Item/eq_N.png")
// or a jockey (type 7, "Texture/Jockey/Shirt/shirt_N.png"): every number of the
// item table of those types.
inline std::vector<int> Gear_Numbers() {
    std::vector<int> v;
    for (const auto& list : {Item_Numbers(), Equip_Numbers()})
        for (int no : list)
            if (no / 1000 >= 1 && no / 1000 <= 7) v.push_back(no);
    return v;
}

}  // namespace zrcontent
