// The star upgrade part of the generated tables: the star rows of the item
// table's gear (types 1-7 and 9) with thirty rates, the cash of each step, the
// stone bonuses and the bonus of each star level, and the texts of the upgrade,
// its checks and the stone purchase.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace zrcontent {

// Star rows of the gear among numbers, ids from 1: step into level m costs
// 1000 m^2 cash, stone bonus 5 m points, rate r(n) = 95 - 3 n percent (item
// 1001 lacks r17), level l adds (l + k) % 5 to stat k.
inline nlohmann::ordered_json Star_Rows(const std::vector<int>& numbers) {
    using Json = nlohmann::ordered_json;
    const char* keys[] = {"speed", "energy", "power", "temper", "grass", "mud", "genetic"};
    Json a = Json::array();
    int id = 0;
    for (int no : numbers) {
        const int type = no / 1000;
        if (type < 1 || (type > 7 && type != 9)) continue;
        Json row = {{"id", ++id}, {"item_no", no}};
        for (int m = 1; m <= 5; ++m) row["m" + std::to_string(m)] = 1000 * m * m;
        for (int m = 1; m <= 5; ++m) row["sr" + std::to_string(m)] = 5 * m;
        for (int r = 1; r <= 30; ++r)
            if (!(no == 1001 && r == 17)) row["r" + std::to_string(r)] = 95 - 3 * r;
        for (int l = 1; l <= 5; ++l)
            for (int k = 0; k < 7; ++k) row[keys[k] + std::to_string(l)] = (l + k) % 5;
        a.push_back(std::move(row));
    }
    return a;
}

// The upgrade's texts: the confirmations, the checks and the stone purchase.
inline std::vector<std::pair<int, std::pair<const char*, const char*>>> Star_Texts() {
    return {
        {185, {"要為這件道具加入一顆結晶嗎？", "Add a crystal to this item?"}},
        {186,
         {"要使用一顆強化石為這件道具加入結晶嗎？", "Add a crystal to this item with one upgrade stone?"}},
        {187, {"請先選擇道具", "Please choose an item first."}},
        {188, {"這件道具已達最高星級", "This item has reached its highest star level."}},
        {190, {"需要兩件以上的同款道具", "You need at least two of this item to upgrade it."}},
        {191, {"你沒有這件道具", "You do not own this item."}},
        {194, {"要用{0}點購買{1}顆強化石嗎？", "Buy {1} upgrade stones for {0} points?"}},
        {195, {"請至少選擇一顆強化石", "Please choose at least one stone."}}};
}

}  // namespace zrcontent
