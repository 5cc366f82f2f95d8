/*
 * Builds the data of a challenge race from the player's record and from fixed rivals. Values
 * depend only on the record, the race, the horse and the slot, so equal input gives equal output.
 * The hosts, horses and abilities are all listed in slot order and have to stay aligned.
 */
#include "tools/server/ChallengeRace.h"

#include <string>

namespace zrtools {

namespace {

// Indexed by race number less kChallengeRace, so race 3502 has type 1.
constexpr int kTypes[kChallengeRaces] = {0, 1, 2, 1, 0, 1};
constexpr int kField = 12;

}  // namespace

int challengeIndex(int32_t race) {
    const int k = race - kChallengeRace;
    return k >= 0 && k < kChallengeRaces ? k : -1;
}

// An index out of range, such as the -1 of challengeIndex(), gives type 0 instead of reading past
// the table.
int challengeType(int k) {
    return k >= 0 && k < kChallengeRaces ? kTypes[k] : 0;
}

plat::Json challengeData(const Record& rec, int32_t race, int32_t horse, bool bResult) {
    plat::Json hosts = plat::Json::array(), horses = plat::Json::array(), loc = plat::Json::array(),
               time = plat::Json::array();
    for (int slot = 0; slot < kField; ++slot) {
        const bool me = slot == kChallengeSlot;
        hosts.push_back(
            {{"char_id", me ? rec.player.value("char_id", 0) : 7000 + slot},
             {"name", me ? rec.player.value("name", std::string()) : "Rival " + std::to_string(slot + 1)}});
        plat::Json row = me ? rec.runnerHorse(horse) : Record::runnerLooks(slot);
        if (!me) row["horse_name"] = "Dare Runner " + std::to_string(slot + 1);
        // Set after the row is built, so it replaces any id the row came with; "sex" below
        // likewise goes by slot, for the player's horse too.
        row["id"] = me ? horse : 8000 + slot;
        row["sex"] = slot % 3;
        horses.push_back(std::move(row));
        // Gives 2, 3, .. 11, 0, 1: the first entry is the player's slot, beside the lowest time,
        // 71000; the last time is 80900.
        loc.push_back((slot + kChallengeSlot) % kField);
        time.push_back(71000 + 900 * slot);
    }
    plat::Json d = {{"type", challengeType(challengeIndex(race))}, {"r_host", hosts}, {"r_horse", horses}};
    if (bResult) {
        d["res_loc"] = loc;
        d["res_time"] = time;
    }
    return d;
}

plat::Json challengeAbilities(const Record& rec, int32_t horse) {
    // Stays empty when no race horse has this id; the player's entry then consists of the defaults
    // below.
    plat::Json mine = plat::Json::object();
    for (const auto& h : rec.rhorse)
        if (h.value("id", int64_t(-1)) == horse) mine = h;
    auto num = [&](const char* k, double def) {
        auto it = mine.find(k);
        return it != mine.end() && it->is_number() ? it->get<double>() : def;
    };
    plat::Json list = plat::Json::array();
    for (int slot = 0; slot < kField; ++slot) {
        if (slot == kChallengeSlot) {
            // Grade 4 gives a power of 4 / 7, about 0.57, and a temper of 0.5 + 4 / 14, about
            // 0.79; grade 7 gives 1 for both.
            list.push_back({{"power", num("power", 4) / 7},
                            {"temper", 0.5 + num("temper", 4) / 14},
                            {"cur_s", num("cur_s", 0.5)},
                            {"min_s", num("min_s", 0.3)},
                            {"max_s", num("max_s", 0.7)},
                            {"max_e", num("max_e", 100)}});
            continue;
        }
        // Power runs from 0.45 in slot 0 to 0.78 in slot 11, "max_s" from 0.64 to 0.75. The
        // divisor 100.0 keeps the division from being cut to whole numbers.
        list.push_back({{"power", (45 + 3 * slot) / 100.0},
                        {"temper", 0.7},
                        {"cur_s", 0.5},
                        {"min_s", 0.3},
                        {"max_s", (64 + slot) / 100.0},
                        {"max_e", 100}});
    }
    return {{"boid_ab", list}};
}

}  // namespace zrtools
