// The fresh world of a new character before creation (zrserver --world fresh).
#include "tools/server/CreationPart.h"
#include "tools/server/StableWorld.h"

namespace zrtools {

// Builds the world as JSON text. The character owns no horse yet: rhorse and bhorse are empty, and
// the horses on offer stand in c_horse and choose_horse under ids of their own. Cash is text here,
// one of the two forms betClear reads.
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
    // State 0 alone gets the tutorial's start on top of the common world. This must happen before
    // the dump, since just what is in w by then reaches the text.
    if (tState == 0) tutorialStart(w);
    return w.dump(2) + "\n";
}

}  // namespace zrtools
