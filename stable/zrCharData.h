// The player's character record, as the game server sends it. One record for the
// whole run (the character manager owns it); fields are read and written in place.
#pragma once

#include <cstdint>
#include <string>

#include "platform/io/Json.h"
#include "ui/zrTextureData.h"

struct zrCharData {
    int32_t iUserID = 0;       // "user_id"
    int32_t iCharID = 0;       // "char_id"
    int32_t iAccMode = 0;      // "acc_m"
    int16_t iCrState = 0;      // "c_state"
    int16_t iTuState = 0;      // "t_state": tutorial step
    int16_t iFirChase = 0;     // "fir_chase": 1 after the first store purchase
    int32_t iBanSpeak = 0;     // "ban_speak": seconds of chat ban left
    int64_t iCash64 = 0;       // "cash": decimal text
    int32_t iFreeCash = 0;     // "free_cash"
    int32_t iPoint = 0;        // "point"
    int32_t iFreePoint = 0;    // "free_point"
    int32_t iStone = 0;        // "stone"
    int32_t iWPoint = 0;       // "wpoint"
    std::string stReward;      // "reward"
    std::string stMatReward;   // "mat_reward"
    std::string stBetReward;   // "bet_reward"
    int16_t iLevel = 0;        // "level"
    int16_t NumRWare = 10;     // "num_rware": race-horse warehouse size
    int16_t NumMWare = 10;     // "num_mware": breeding-horse warehouse size
    int16_t NumRHorse = 0;     // "num_rhorse"
    int16_t NumMMHorse = 0;    // "num_mmhorse"
    int16_t NumMFHorse = 0;    // "num_mfhorse"
    int16_t NumZR = 0;         // "num_zr"
    int16_t NumZS = 0;         // "num_zs"
    int16_t NumS1 = 0;         // "num_s1"
    int32_t NumWin1 = 0;       // "num_win1"
    int32_t NumWin2 = 0;       // "num_win2"
    int32_t NumWin3 = 0;       // "num_win3"
    int32_t NumRace = 0;       // "num_race"
    int16_t NumH1 = 0;         // "num_h1"
    int16_t NumH2 = 0;         // "num_h2"
    int16_t NumH3 = 0;         // "num_h3"
    int16_t NumHc = 0;         // "num_hc"
    int32_t NumHr = 0;         // "num_hr"
    int32_t iRank = 0;         // regular-race rank (message 383)
    int32_t iBonus = 0;        // "bonus": regular-race bonus
    int32_t NumReRace = 0;     // "num_re"
    int32_t iSpTrain = 0;      // "sp_tr": special training tickets
    zrTextureData TexData;     // "sex", "bg_cap" .. "pa_sleeve"
    int32_t iGPos = 0;         // "g_pos": 1 is the group's leader
    std::string stGroupName;   // "group_name": empty without a group
    int32_t iTitleNo = 0;      // "title_no"
    std::string stName;        // "name"
    std::string stEnCode;      // "en_code": invitation code
    std::string stBRaceHorse;  // "brace_horse"
    std::string stBMatMHorse;  // "bmat_mhorse"
    std::string stBMatFHorse;  // "bmat_fhorse"

    // Stores every key of the record present in the JSON object text; absent keys,
    // a null text and a text that is no object change nothing.
    void Set_Data(const std::string* StrJson);
    void Set_Data(const plat::Json& j);
    // The same for "g_pos" and "group_name" only.
    void Set_GroupData(const std::string* StrJson);

    // Currency totals (cash, free cash, points, free points, stones, W points) are never
    // negative: a negative one from a reply or a caller is refused with the line
    // "{stWhere} error {key}={v}" and the field keeps its value. True when v may be stored.
    static bool Check_Total(const char* stWhere, const char* key, int64_t v);
};

// A character as a type of its own; it holds nothing and nothing makes one.
struct zrCharacter {};
