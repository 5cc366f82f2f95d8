// The seed worlds zrserver serves (--world NAME, --make-content) and the tests load.
#include <string>

#include "tools/server/CreationPart.h"
#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// A horse of the world; its grades (speed .. genetic) run 1 (B-) to 7 (S), its pedigree
// names two generations.
plat::Json horse(int id, const char* name, int age, int score, int dmin, int level, int sex, int work,
                 int train) {
    return WorldCore::weighed({{"id", id},           {"horse_name", name},  {"age", age},
                               {"score", score},     {"d_min", dmin},       {"d_max", dmin + 800},
                               {"level", level},     {"sex", sex},          {"work_time", work},
                               {"fatigue", -60},     {"train", train},      {"skin", 1 + id % 5},
                               {"hair", 1},          {"tail", 1},           {"run_type", id % 4},
                               {"grow", id % 5},     {"speed", 2 + id % 5}, {"energy", 3},
                               {"power", 4},         {"temper", 2},         {"grass", 1 + id % 4},
                               {"mud", 3},           {"genetic", 2},        {"cur_s", 0.5},
                               {"min_s", 0.3},       {"max_s", 0.7},        {"max_e", 100},
                               {"pm", "North Star"}, {"pf", "Dawn Mist"},   {"pmm", "Old Pine"},
                               {"pmf", "Grey Wren"}, {"pfm", "Sea Lord"},   {"pff", "Mist Rose"}});
}

// An owned item; its bonus grows with its crystals.
plat::Json item(int id, int no, int cnt, int horse, int star) {
    return {{"id", id},         {"item_no", no},   {"cnt", cnt},        {"status", 0},
            {"star", star},     {"max_star", 5},   {"horse_id", horse}, {"speed", 1 + star / 6},
            {"energy", no % 3}, {"power", no % 2}, {"temper", 0},       {"grass", 1},
            {"mud", 0},         {"genetic", 0}};
}

// The race horses cover every state badge of the stable page, relative to the
// world's clock: idle and trained (join), idle and untrained (must train), a race
// ahead (ready), a race under way (race); horse 4 is of level 0 and tired for ten minutes.
plat::Json raceHorses() {
    plat::Json list = {horse(1, "Blue Wind", 30, 72, 1200, 1, 0, -3600, 1),
                       horse(2, "Red Dune", 40, 91, 1600, 2, 1, -3600, 0),
                       horse(3, "Night Bell", 52, 95, 2000, 3, 2, 600, 1),
                       horse(4, "Sun Arrow", 26, 40, 1000, 0, 0, -3600, 1),
                       horse(5, "Cold Creek", 64, 99, 2400, 4, 1, -60, 1)};
    list[3]["fatigue"] = 600;
    return list;
}

plat::Json owned(int id, int no, int cnt, int star) {
    return {{"id", id},      {"item_no", no}, {"cnt", cnt}, {"status", 0}, {"star", star},
            {"max_star", 5}, {"horse_id", 0}, {"speed", 2}, {"energy", 1}, {"power", 0},
            {"temper", 1},   {"grass", 0},    {"mud", 0},   {"genetic", 0}};
}

}  // namespace

std::string StableWorld::defaultWorld() {
    plat::Json w = {
        {"create_state", 3},
        {"login_tag", 1001},
        {"part_size", 2},
        {"char", {{"user_id", 1001},   {"char_id", 501},     {"name", "Rider"},    {"level", 12},
                  {"cash", "1500000"}, {"free_cash", 25000}, {"point", 320},       {"free_point", 30},
                  {"stone", 5},        {"wpoint", 40},       {"t_state", 99},      {"c_state", 3},
                  {"num_rware", 10},   {"num_mware", 10},    {"sex", 0},           {"bg_cap", 1},
                  {"co_cap", 2},       {"pa_cap", 1},        {"bg_shirt", 3},      {"co_shirt", 4},
                  {"pa_shirt", 1},     {"bg_sleeve", 5},     {"co_sleeve", 6},     {"pa_sleeve", 1},
                  {"title_no", 0},     {"group_name", ""},   {"en_code", "RIDER1"}}},
        {"rhorse", raceHorses()},
        {"bhorse",
         {horse(11, "Old Oak", 90, 80, 1600, 5, 0, -3600, 0),
          horse(12, "Grey Lady", 84, 85, 1400, 5, 1, -3600, 0),
          horse(13, "Stone Hill", 100, 70, 2000, 4, 0, -3600, 0)}},
        {"item",
         {item(1, 1001, 1, 1, 7), item(2, 6001, 1, 1, 13), item(3, 7012, 1, 1, 0), item(4, 6002, 1, 0, 0),
          item(5, 8001, 12, 0, 0), item(6, 8002, 255, 0, 0), item(7, 11001, 2, 0, 0), item(8, 10001, 1, 0, 0),
          // Gear of the equipment screen: free, on horse 2, unlimited, used up.
          item(21, 1003, 1, 0, 12), item(22, 1004, 1, 2, 6), item(23, 2003, 255, 0, 0),
          item(24, 3003, 0, 0, 0), item(25, 9003, 1, 0, 0), item(26, 9004, 1, 2, 0), item(27, 6003, 3, 2, 18),
          // Training items: an exercise of tab 1, food, an owned special.
          item(9, 8101, 3, 0, 0), item(10, 8401, 4, 0, 0), item(11, 8403, 1, 0, 0), item(12, 8055, 1, 0, 0),
          // Stock that a mail gift of 50 would bring to 200.
          item(28, 9002, 150, 0, 0)}},
        {"jockey", {1, 2, 3, 4, 5, 6, 7}},
        {"jockey_refuse", {{"r_no", 99}, {"code", 417}}},
        // Horse 2 is refused retiring, deleting, resting and its equipment, horse 1 the ticket and
        // gelding, the breeding horse 13 its deletion.
        {"refuse",
         {{"556", {{"id", 2}, {"code", 1501}}},
          {"554", {{"id", 2}, {"code", 1502}}},
          {"567", {{"id", 2}, {"code", 1503}}},
          {"570", {{"id", 1}, {"code", 1504}}},
          {"572", {{"id", 1}, {"code", 1505}}},
          {"561", {{"id", 13}, {"code", 1506}}},
          {"601", {{"id", 2}, {"code", 1507}}},
          {"603", {{"id", 2}, {"code", 1508}}}}},
        {"titles", {1001, 1000, 1002}},
        {"profiles",
         {{{"id", 601},
           {"name", "Rival"},
           {"fb_name", ""},
           {"level", 9},
           {"group_name", ""},
           {"user_id", 2002},
           {"reward", 52000},
           {"num_race", 31},
           {"r_win", 7},
           {"num_zr", 1},
           {"num_zs", 2},
           {"num_h1", 4},
           {"b_win", 3},
           {"fb", "0"},
           {"pa_shirt", 2}}}},
    };
    w["char"]["sp_tr"] = 2;  // special training tickets to spend
    // Regular-season points, under the weekly verification allowance, and races run.
    w["char"]["bonus"] = 640;
    w["char"]["num_re"] = 8;
    for (auto& i : starItems()) w["item"].push_back(std::move(i));
    return w.dump(2) + "\n";
}

// The fresh world of a new character before creation (zrserver --world fresh).
std::string StableWorld::freshWorld(int tState) {
    plat::Json w = {
        {"create_state", 0},
        {"login_tag", 1001},
        {"part_size", 2},
        {"char",
         {{"user_id", 1001},
          {"char_id", 501},
          {"name", ""},
          {"level", 1},
          {"cash", "50000"},
          {"free_cash", 0},
          {"point", 0},
          {"free_point", 0},
          {"stone", 0},
          {"wpoint", 0},
          {"t_state", tState},
          {"c_state", 0},
          {"num_rware", 10},
          {"num_mware", 10},
          {"title_no", 0},
          {"group_name", ""},
          {"en_code", "NEW001"}}},
        {"rhorse", plat::Json::array()},
        {"bhorse", plat::Json::array()},
        {"c_horse",
         {CreationPart::offered(901, "Bay Colt", 1, 0), CreationPart::offered(902, "Grey Filly", 2, 1),
          CreationPart::offered(903, "Chestnut", 3, 2)}},
        {"choose_horse",
         {{{"id", 951}, {"name", "Star Gift"}, {"skin", 4}},
          {{"id", 952}, {"name", "Moon Gift"}, {"skin", 5}}}},
        {"taken_names", {"Rider"}},
        {"settings", tutorialSettings()},
    };
    if (tState == 0) tutorialStart(w);
    return w.dump(2) + "\n";
}

// The settings and the record of a player at the tutorial's start.
plat::Json StableWorld::tutorialSettings() {
    return {{"tu_point", 10}, {"tu_item", 1003}, {"acce_x", 0.15}, {"acce_y1", -0.2}, {"acce_y2", -0.45}};
}

void StableWorld::tutorialStart(plat::Json& w) {
    // The tutorial trains the first horse with the first exercise, equips a
    // piece of gear and makes a horse draw: an untrained horse, a few
    // exercises, a mask to hand and the points of one draw.
    for (auto& h : w["c_horse"]) h["train"] = 0;
    w["char"]["point"] = 150;
    auto item = [](int id, int no, int cnt) {
        return plat::Json{{"id", id},      {"item_no", no}, {"cnt", cnt}, {"status", 0}, {"star", 0},
                          {"max_star", 5}, {"horse_id", 0}, {"speed", 1}, {"energy", 0}, {"power", 0},
                          {"temper", 0},   {"grass", 0},    {"mud", 0},   {"genetic", 0}};
    };
    w["item"] = {item(1, 8001, 3), item(2, 8401, 2), item(3, 1001, 1)};
}

// The default world with the friend points and invitation settings sent in 50.
std::string StableWorld::friendWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["en_code"] = "RIDER1";
    (*w)["settings"] = {{"fr_point", 100}, {"fr_maxcount", 10}, {"fr_srcpoint", 5}, {"fr_destpoint", 2},
                        {"cl_num", 50},    {"cl_item", 9001},   {"cl_cnt", 1}};
    return w->dump(2) + "\n";
}

// A player who can pay a group, with the group and team settings.
std::string StableWorld::groupWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["level"] = 45;
    (*w)["char"]["point"] = 900;
    (*w)["settings"] = {
        {"gr_nelevel", 45},
        {"gr_necash", 500000},
        {"gr_nepoint", 500},
        {"gr_iccash", 10000},
        {"gr_icpoint", 10},
        {"team_enable", true},
        {"team_reward",
         "{\\\"reward\\\":[{\\\"n1\\\":1,\\\"n2\\\":1,\\\"item\\\":"
         "[{\\\"item_no\\\":9002,\\\"cnt\\\":3},{\\\"item_no\\\":1003,\\\"cnt\\\":255}]},\\n"
         "{\\\"n1\\\":2,\\\"n2\\\":10,\\\"item\\\":[{\\\"item_no\\\":9002,\\\"cnt\\\":1}]}]}"}};
    return w->dump(2) + "\n";
}

// The default world whose player leads a group.
std::string StableWorld::groupBattleWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["g_pos"] = 1;
    (*w)["char"]["group_name"] = "Blue Riders";
    return w->dump(2) + "\n";
}

// The default world with two race results still waiting from before this run (announced at
// login): horse 3's, and that of horse 77, which has left the stable since its race.
std::string StableWorld::resultsWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["hresult"] = {3, 77};
    return w->dump(2) + "\n";
}

// The default world's player one step from level 13: its targets' wins at level 12.
std::string StableWorld::levelWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["num_zr"] = 6;
    (*w)["char"]["num_win1"] = 39;
    return w->dump(2) + "\n";
}

// The default world whose season ended a minute before the first login: the login
// reply carries it, and the season menu asks for the next one.
std::string StableWorld::seasonWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["season"] = {{"start", -7 * 86400}, {"end", -60}, {"length", 7 * 86400}};
    return w->dump(2) + "\n";
}

// The default world with two horses on offer to choose from after login.
std::string StableWorld::choiceWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["choose_horse"] = {{{"id", 961}, {"name", "Sun Gift"}, {"skin", 2}},
                            {{"id", 962}, {"name", "Rain Gift"}, {"skin", 3}}};
    (*w)["choose_login"] = true;
    return w->dump(2) + "\n";
}

// The default world with the lucky draws' prices and a purse for them.
std::string StableWorld::luckyWorld() {
    auto w = plat::parseJson(defaultWorld());
    (*w)["char"]["point"] = 900;
    (*w)["char"]["free_point"] = 0;
    (*w)["char"]["cash"] = "1000";
    (*w)["char"]["free_cash"] = 2500;
    (*w)["settings"] = {{"ld_horse_title", "Lucky horses"},
                        {"ld_horse_msg", "A horse of any coat.\\nMares come rarer."},
                        {"ld_horse_sp", ""},
                        {"ld_horse_1", 150},
                        {"ld_horse_10", 1350},
                        {"ld_pitem_title", "Point items"},
                        {"ld_pitem_msg", "Gear and food for points."},
                        {"ld_pitem_sp", "Ten draws: one rare item for sure"},
                        {"ld_pitem_1", 50},
                        {"ld_pitem_10", 450},
                        {"ld_citem_title", "Cash items"},
                        {"ld_citem_msg", "Gear for cash."},
                        {"ld_citem_1", 3000},
                        {"ld_citem_10", 27000},
                        {"ld_ptrain_title", "Training items"},
                        {"ld_ptrain_msg", "Exercises and food."},
                        {"ld_ptrain_1", 50},
                        {"ld_ptrain_10", 450},
                        // The ride reminder an hour on: no prompt over the draws.
                        {"race_lead", 3600}};
    return w->dump(2) + "\n";
}

// The default world's items for the star upgrade.
plat::Json StableWorld::starItems() {
    // Shoes one crystal short of star 1, a saddle one short of its top level,
    // a single pair of shoes.
    return {owned(31, 4001, 3, 5), owned(32, 5001, 2, 29), owned(33, 4002, 1, 0)};
}

const std::vector<StableWorld::Seed>& StableWorld::seeds() {
    static const std::vector<Seed> list = {
        {"fresh", "a new player with no character yet, who starts the tutorial", [] { return freshWorld(); }},
        {"fresh-tutored", "the same past the tutorial", [] { return freshWorld(99); }},
        {"group", "a level-45 player who can pay a group, with the group settings", groupWorld},
        {"friend", "the default player with the friend points settings", friendWorld},
        {"lucky", "a player with the lucky-draw settings and balances", luckyWorld},
        {"gbattle", "the default player as a group's leader", groupBattleWorld},
        {"results", "the default player with race results waiting", resultsWorld},
        {"level", "the default player with level 13's wins at level 12", levelWorld},
        {"choice", "the default world with two horses to choose from offered at login", choiceWorld},
        {"season", "the default world whose season ended a minute before the login", seasonWorld},
    };
    return list;
}

}  // namespace zrtools
