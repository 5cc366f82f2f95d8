// A horse object of the game server with every key of the record, each with its
// own value, and small horse objects for list tests.
#pragma once

#include <string>

#include "platform/io/Json.h"

namespace zr::test {

// Builds the record in two steps: the fixed fields as one literal, then the pedigree names in a
// loop, because their keys follow a pattern. It returns a fresh object on each call, so a test may
// change or erase keys without touching another test's data.
inline plat::Json Full_Horse() {
    // The three clock values lie 100 seconds apart (sp_time, work_time, fatigue), so a reader that
    // mixes them up is noticed. The fractions are all multiples of 0.25, which a float holds
    // exactly, so a test can compare them with plain equality after they are narrowed.
    plat::Json j = {{"id", 501},
                    {"com_char", true},
                    {"state", 2},
                    {"trade", 1},
                    {"race_no", 9001},
                    {"sp_race", 5},
                    {"sp_time", 1700000000},
                    {"work_time", 1700000100},
                    {"run_type", 2},
                    {"sex", 1},
                    {"grow", 3},
                    {"mat_p", 4500},
                    {"d_min", 1200},
                    {"d_max", 2400},
                    {"age", 70000},
                    {"level", 4},
                    {"score", 88},
                    {"fatigue", 1700000200},
                    {"weight", 480},
                    {"st_weight", 470},
                    {"rc_sum", 123456},
                    {"num_zr", 1},
                    {"num_zs", 2},
                    {"num_s1", 3},
                    {"crown", 4},
                    {"num_win1", 5},
                    {"num_win2", 6},
                    {"num_win3", 7},
                    {"num_race", 20},
                    {"num_mat", 8},
                    {"skin", 11},
                    {"hair", 12},
                    {"tail", 13},
                    {"head", 14},
                    {"leg", 15},
                    {"wet", 16},
                    {"speed", 17},
                    {"energy", 18},
                    {"power", 3},
                    {"temper", 19.5},
                    {"grass", 20},
                    {"mud", 21},
                    {"genetic", 22},
                    {"cur_s", 0.5},
                    {"min_s", 0.25},
                    {"max_s", 0.75},
                    {"max_e", 100.5},
                    {"train", 1},
                    {"tr_speed", 10.5},
                    {"tr_energy", 20.5},
                    {"tr_power", 30.5},
                    {"tr_temper", 40.5},
                    {"tr_grass", 50.5},
                    {"tr_mud", 60.5},
                    {"ts_speed", 1},
                    {"ts_energy", 2},
                    {"ts_power", 3},
                    {"ts_temper", 4},
                    {"ts_grass", 5},
                    {"ts_mud", 6},
                    {"price", 7000},
                    {"point", 80},
                    {"result", "1,2,3"},
                    {"horse_name", "Blue Wind"},
                    {"group_name", "Oaks"},
                    {"pasture_name", "North"},
                    {"mask", 1001},
                    {"sock", 2001},
                    {"nose", 3001},
                    {"hoof", 4001},
                    {"seat", 5001},
                    {"whip", 6001},
                    {"cloth", 7001},
                    {"other", 9002}};
    // Every string of m and f with one to four letters, shortest first: 2 + 4 + 8 + 16 = 30
    // ancestors.
    const char* anc[] = {"m",    "f",    "mm",   "mf",   "fm",   "ff",   "mmm",  "mmf",  "mfm",  "mff",
                         "fmm",  "fmf",  "ffm",  "fff",  "mmmm", "mmmf", "mmfm", "mmff", "mfmm", "mfmf",
                         "mffm", "mfff", "fmmm", "fmmf", "fmfm", "fmff", "ffmm", "ffmf", "fffm", "ffff"};
    // The value repeats the path of its key: "mmf" is stored as "pmmf" with the text "P-mmf", so a
    // name that lands in the wrong place tells where it came from.
    for (const char* a : anc) j[std::string("p") + a] = std::string("P-") + a;
    return j;
}

// A list horse: id, age (months), score, shortest distance, work time, trained.
inline plat::Json Horse(int id, int age = 36, int score = 50, int dmin = 1000, int work = 0, int train = 1,
                        int sex = 0) {
    // Only these keys are present. A test that needs another one, such as level, has to add it to
    // the returned object. The name comes from the id, so Horse(7) is called "H7", and the default
    // work time of 0 lies far in the past, which leaves the horse free.
    return {
        {"id", id},          {"age", age},     {"score", score}, {"d_min", dmin},
        {"work_time", work}, {"train", train}, {"sex", sex},     {"horse_name", "H" + std::to_string(id)}};
}

}  // namespace zr::test
