// The equipment part of the generated tables: more gear of every slot type
// (1-7 and 9) with small bonuses, a set with an empty place and a number no
// table knows, and the star rows of the new gear. ContentGen.h's Table_Rows
// appends them; the icons go into the equipment bundle with the placeholder
// of each slot type.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace zrcontent {

// Gear numbers this part adds to the item table.
inline std::vector<int> Equip_Numbers() {
    return {1003, 1004, 2003, 3003, 4003, 5003, 6003, 7002, 9003, 9004};
}

// The icon of each slot type's empty cell ("eq_1000" .. "eq_9000", no 8000).
inline std::vector<int> Equip_Placeholders() {
    return {1000, 2000, 3000, 4000, 5000, 6000, 7000, 9000};
}

// The stat names of item bonus lines and the world's equipment refusals (horse 2).
inline std::vector<std::pair<int, std::pair<const char*, const char*>>> Equip_Texts() {
    return {{61, {"速度", "Speed"}},
            {62, {"耐力", "Stamina"}},
            {63, {"爆發", "Power"}},
            {64, {"脾氣", "Temper"}},
            {65, {"草地", "Turf"}},
            {66, {"泥地", "Mud"}},
            {67, {"血統", "Pedigree"}},
            {1507, {"這匹馬目前無法裝備", "This horse cannot be equipped right now."}},
            {1508, {"這匹馬的裝備目前無法卸下", "This horse's gear cannot be taken off right now."}}};
}

// A member of the set whose number has no item row.
inline constexpr int kUnknownMember = 5999;

inline void Add_Equip_Rows(std::map<std::string, nlohmann::ordered_json>& t) {
    using Json = nlohmann::ordered_json;
    static const char* kNames[] = {"",     "Visor",  "Wraps", "Cheek Piece", "Plates", "Pad",
                                   "Crop", "Jacket", "",      "Boots"};
    // Speed, energy and one more stat by number; at most three lines each.
    auto bonus = [](Json& row, int no, const std::string& suffix, int scale) {
        const char* keys[] = {"speed", "energy", "power", "temper", "grass", "mud", "genetic"};
        for (const char* k : keys) row[k + suffix] = 0;
        row["speed" + suffix] = scale * (1 + no % 3);
        row["energy" + suffix] = scale * (no % 2);
        row[std::string(keys[2 + no % 5]) + suffix] = scale;
    };
    for (int no : Equip_Numbers()) {
        const int type = no / 1000;
        Json row = {{"enable", 1},
                    {"item_no", no},
                    {"max_star", 5},
                    {"name_en", std::string(kNames[type]) + " " + std::to_string(no % 1000)},
                    {"name_tw", std::string(kNames[type]) + " " + std::to_string(no % 1000)},
                    {"desc", std::string("A ") + kNames[type] + " for race days."}};
        bonus(row, no, "", 1);
        t["zrItemInfo.bytes"].push_back(std::move(row));
    }
    Json set = {{"name_en", "Derby Set"}, {"i1", 1003}, {"i2", 2003}, {"i3", 3003}, {"i4", 0}, {"i5", 4003},
                {"i6", kUnknownMember},   {"i7", 9003}, {"i8", 0}};
    for (const char* k : {"speed", "energy", "power", "temper", "grass", "mud", "genetic"}) set[k] = 0;
    set["speed"] = 4;
    set["temper"] = 2;
    t["zrItemSet.bytes"].push_back(std::move(set));
    int id = static_cast<int>(t["zrItemStar.bytes"].size());
    for (int no : Equip_Numbers()) {
        Json row = {{"id", ++id}, {"item_no", no}};
        for (int m = 1; m <= 5; ++m) row["m" + std::to_string(m)] = 2000 * m;
        for (int m = 1; m <= 5; ++m) row["sr" + std::to_string(m)] = 4 * m;
        for (int r = 1; r <= 30; ++r) row["r" + std::to_string(r)] = 90 - 2 * r;
        for (int l = 1; l <= 5; ++l) bonus(row, no, std::to_string(l), l);
        t["zrItemStar.bytes"].push_back(std::move(row));
    }
}

}  // namespace zrcontent
