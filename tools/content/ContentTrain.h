// Training content: the training table (zrTrainInfo.bytes) and the type-8 rows of
// the item table for the same numbers. Exercises 8001-8006, 8101-8106, 8150, 8203 and
// 8304, the specials 8055 and 8160 (listed only while owned; 8160 is disabled in the
// item table), food 8401-8403, which rests the horse (negative fatigue). Food comes first in the item table,
// so the first cell of tab 0 is a food and that of tab 1 an exercise.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zrcontent {

using Json = nlohmann::ordered_json;

struct TrainRow {
    int no, price;
    float speed, energy, power, temper, grass, mud, fatigue, weight;
};

// Every training item in item-table order.
inline const std::vector<TrainRow>& Train_Table() {
    static const std::vector<TrainRow> rows = {
        {8401, 300, 0, 0, 0, 0, 0, 0, -120, 0.5f},  {8402, 800, 0, 0, 0, 0, 0, 0, -300, 1},
        {8403, 150, 0, 0, 0, 0, 0, 0, -60, -1},     {8001, 1000, 10, 0, 0, 0, 0, 0, 50, -0.5f},
        {8002, 1000, 0, 10, 0, 0, 0, 0, 50, -0.5f}, {8003, 1200, 0, 0, 8, 2, 0, 0, 60, -0.6f},
        {8004, 1200, 0, 0, 0, 8, 0, 0, 40, 0},      {8005, 1500, 4, 4, 0, 0, 0, 0, 80, -1},
        {8006, 2500, 3, 3, 3, 3, 3, 0, 120, -1.5f}, {8055, 5000, 6, 6, 6, 0, 0, 0, 100, 0},
        {8101, 1000, 0, 0, 0, 0, 10, 0, 50, 0},     {8102, 1000, 0, 0, 0, 0, 0, 10, 50, 0},
        {8103, 1200, 5, 0, 0, 0, 5, 0, 60, 0},      {8104, 1200, 0, 5, 0, 0, 0, 5, 60, 0},
        {8105, 1500, 2, 2, 2, 2, 0, 0, 70, -0.4f},  {8106, 800, 0, 0, 0, 4, 0, 0, 20, 0},
        {8150, 3000, 5, 5, 0, 0, 5, 5, 150, -2},    {8160, 6000, 8, 8, 0, 0, 0, 0, 150, 0},
        {8203, 2000, 6, 0, 6, 0, 0, 0, 90, -1},     {8304, 2000, 0, 6, 0, 0, 0, 6, 90, -1},
    };
    return rows;
}

inline const TrainRow* Train_Row(int no) {
    for (const TrainRow& r : Train_Table())
        if (r.no == no) return &r;
    return nullptr;
}

// Puts the training table in t and the training items in its item table (in place
// of any type-8 rows it held).
inline void Add_Training(std::map<std::string, Json>& t) {
    Json train = Json::array();
    for (const TrainRow& r : Train_Table())
        train.push_back({{"type", r.no >= 8400 ? 1 : 0},
                         {"train_no", r.no},
                         {"price", r.price},
                         {"point", 0},
                         {"speed", r.speed},
                         {"energy", r.energy},
                         {"power", r.power},
                         {"temper", r.temper},
                         {"grass", r.grass},
                         {"mud", r.mud},
                         {"fatigue", r.fatigue},
                         {"weight", r.weight}});
    t["zrTrainInfo.bytes"] = std::move(train);
    Json items = Json::array();
    for (const Json& row : t["zrItemInfo.bytes"])
        if (row.value("item_no", 0) / 1000 != 8) items.push_back(row);
    for (const TrainRow& r : Train_Table()) {
        const bool food = r.no >= 8400;
        const std::string name = std::string(food ? "Feed " : "Exercise ") + std::to_string(r.no % 1000);
        items.push_back({{"enable", r.no == 8160 ? 0 : 1},
                         {"item_no", r.no},
                         {"max_star", 0},
                         {"name_en", name},
                         {"name_tw", name},
                         {"desc", food ? "Rests a tired horse." : "A training for the stable."},
                         {"speed", 0},
                         {"energy", 0},
                         {"power", 0},
                         {"temper", 0},
                         {"grass", 0},
                         {"mud", 0},
                         {"genetic", 0}});
    }
    t["zrItemInfo.bytes"] = std::move(items);
}

}  // namespace zrcontent
