// Values the game server tunes at run time, each with its built-in default.
// Filled from the settings message and the regular-season message; read in
// place on the main thread, iNodeEnable also by the read thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

// The settings as X(rule, type, member, key, default...): the member with its
// default, and the settings key it is read from by the rule (zrSetting::Rule;
// NONE and nullptr: no key reads it). Set_Data reads the keys in this order.
// clang-format off
#define ZR_SETTING_LIST(X) \
    X(INT, int32_t, iReNo, "re_no", 0) \
    X(INT, int32_t, iReStSec, "re_stsec", 0) \
    X(INT, int32_t, iReEndSec, "re_endsec", 0) \
    X(INT, int32_t, iLCSec, "lc_sec", 10800) \
    X(INT, int32_t, iSCSign, "sc_sign", 900) \
    X(INT, int32_t, iVeBonus, "ve_bonus", 800) \
    X(INT, int32_t, iTuItem, "tu_item", 1003) \
    X(INT, int32_t, iTuPoint, "tu_point", 10) \
    X(INT, int32_t, iSePrice, "se_price", 1) \
    X(INT, int32_t, iPtCash, "pt_cash", 400) \
    X(INT, int32_t, iPtStone, "pt_stone", 10) \
    X(INT, int32_t, iMaxLod, "max_lod", 15) \
    X(INT, int32_t, iSecResult, "sec_result", 12) \
    X(INT, int32_t, iEnChase, "en_chase", 0) \
    X(INT, int32_t, iAdsType, "ads_type", 0) \
    X(TEXT, std::string, stAdsList, "ads_andlist", "2,2,1") \
    X(INT, int32_t, iTipSec, "tips_sec", 3) \
    X(INT, int32_t, iTipKeep, "tips_keep", 4) \
    X(INT, int32_t, iTipSkip, "tips_skip", 30) \
    /* relay nodes on (1); the read thread reads it while the main thread sets it */ \
    X(INT, std::atomic<int32_t>, iNodeEnable, "node_enable", 0) \
    X(INT, int32_t, iMatLevel, "mat_level", 25) \
    X(INT, int32_t, iMatCash, "mat_cash", 1000) \
    X(INT, int32_t, iMatPoint, "mat_point", 5) \
    X(INT, int32_t, iMatPrMin, "mat_prmin", 200) \
    X(INT, int32_t, iMatPrMax, "mat_prmax", 999999) \
    X(INT, int32_t, iSpayCash, "spay_cash", 200000) \
    X(INT, int32_t, iSpayPoint, "spay_point", 25) \
    X(INT, int32_t, iBetLevel, "bet_level", 5) \
    X(INT, int32_t, iDerBet, "der_bet", 10) \
    X(INT, int32_t, iDerBetRate, "der_betrate", 4) \
    X(INT, int32_t, iDerBetEach, "der_beteach", 50) \
    X(INT, int32_t, iDerBetLimit, "der_betlimit", 100) \
    X(INT, int32_t, iClNum, "cl_num", 50) \
    X(INT, int32_t, iClItem, "cl_item", 0) \
    X(INT, int32_t, iClCnt, "cl_cnt", 0) \
    X(INT, int32_t, iFrPoint, "fr_point", 100) \
    X(INT, int32_t, iFrSrcPoint, "fr_srcpoint", 5) \
    X(INT, int32_t, iFrDestPoint, "fr_destpoint", 2) \
    X(INT, int32_t, iFrMaxCount, "fr_maxcount", 10) \
    X(INT, int32_t, iApMin, "ap_min", 500) \
    X(INT, int32_t, iApMax, "ap_max", 1000) \
    X(INT, int32_t, iApCash, "ap_cash", 50) \
    X(INT, int32_t, iApPoint, "ap_point", 0) \
    X(INT, int32_t, iMRefresh, "m_refresh", 2) \
    X(NONE, int32_t, iMaxFrPointDay, nullptr, 10) \
    X(NONE, int32_t, iHorseIconSize, nullptr, 256) \
    X(INT, int32_t, iWeDist1, "we_dist1", 20) \
    X(INT, int32_t, iWeDist2, "we_dist2", 25) \
    X(INT, int32_t, iWeDist3, "we_dist3", 30) \
    X(BOOL, bool, bTPDebug, "tp_debug", false) \
    X(INT, int32_t, iTPSpeed, "tp_speed", 95) \
    X(INT, int32_t, iTPEnergy, "tp_energy", 95) \
    X(INT, int32_t, iTPPower, "tp_power", 95) \
    X(INT, int32_t, iTPTemper, "tp_temper", 95) \
    X(INT, int32_t, iTPGrass, "tp_grass", 95) \
    X(INT, int32_t, iTPMud, "tp_mud", 95) \
    X(INT, int32_t, iLdHorse1, "ld_horse_1", 150) \
    X(INT, int32_t, iLdHorse10, "ld_horse_10", 1350) \
    X(DRAW, std::string, stLdHorseSP, "ld_horse_sp") \
    X(DRAW, std::string, stLdHorseMsg, "ld_horse_msg") \
    X(DRAW, std::string, stLdHorseTitle, "ld_horse_title") \
    X(INT, int32_t, iLdPItem1, "ld_pitem_1", 50) \
    X(INT, int32_t, iLdPItem10, "ld_pitem_10", 450) \
    X(DRAW, std::string, stLdPItemSP, "ld_pitem_sp") \
    X(DRAW, std::string, stLdPItemMsg, "ld_pitem_msg") \
    X(DRAW, std::string, stLdPItemTitle, "ld_pitem_title") \
    X(INT, int32_t, iLdCItem1, "ld_citem_1", 3000) \
    X(INT, int32_t, iLdCItem10, "ld_citem_10", 27000) \
    X(DRAW, std::string, stLdCItemSP, "ld_citem_sp") \
    X(DRAW, std::string, stLdCItemMsg, "ld_citem_msg") \
    X(DRAW, std::string, stLdCItemTitle, "ld_citem_title") \
    X(INT, int32_t, iLdPTrain1, "ld_ptrain_1", 50) \
    X(INT, int32_t, iLdPTrain10, "ld_ptrain_10", 450) \
    X(DRAW, std::string, stLdPTrainSP, "ld_ptrain_sp") \
    X(DRAW, std::string, stLdPTrainMsg, "ld_ptrain_msg") \
    X(DRAW, std::string, stLdPTrainTitle, "ld_ptrain_title") \
    X(INT, int32_t, iGrNeCash, "gr_necash", 500000) \
    X(INT, int32_t, iGrNePoint, "gr_nepoint", 500) \
    X(INT, int32_t, iGrNeLevel, "gr_nelevel", 45) \
    X(INT, int32_t, iGrIcCash, "gr_iccash", 10000) \
    X(INT, int32_t, iGrIcPoint, "gr_icpoint", 10) \
    X(INT, int32_t, iGrExitSec, "gr_exsec", 86400) \
    X(INT, int32_t, iGrP1Cash, "gr_p1cash", 30000) \
    X(INT, int32_t, iGrP1Point, "gr_p1point", 300) \
    X(INT, int32_t, iWareMax, "ware_max", 100) \
    X(INT, int32_t, iWareCash, "ware_cash", 10000) \
    X(INT, int32_t, iWarePoint, "ware_point", 100) \
    X(INT, int32_t, iWaitSec, "wait_sec", 180) \
    X(INT, int32_t, iFocusSec, "focus_sec", 30) \
    X(FLAG, bool, bFBIcon, "fb_icon", true) \
    X(INT, int32_t, iColMax, "col_max", 300) \
    X(FLOAT, float, fColSub, "col_sub", 0.09f) \
    X(TEXT, std::string, stHonReward, "hon_reward", "") \
    X(BOOL, bool, bTeEnable, "team_enable", false) \
    X(SHORT, int16_t, iTeStaDay, "team_staday", 10) \
    X(SHORT, int16_t, iTeEndDay, "team_endday", 20) \
    X(SHORT, int16_t, iTeStaHour, "team_stahour", 20) \
    X(SHORT, int16_t, iTeEndHour, "team_endhour", 22) \
    X(TEXT, std::string, stTeReward, "team_reward", "") \
    X(FLOAT, float, fAcceX, "acce_x", 0.15f) \
    X(FLOAT, float, fAcceY1, "acce_y1", -0.2f) \
    X(FLOAT, float, fAcceY2, "acce_y2", -0.45f) \
    X(FLOAT, float, fHitSeed, "hit_seed", 1.0f) \
    X(FLOAT, float, fHitEnergy, "hit_energy", 0.5f) \
    X(INT, int32_t, iRSLerp, "rs_lerp", 4) \
    X(INT, int32_t, iRSAiCnt, "rs_aicnt", 15) \
    X(INT, int32_t, iRSStCnt, "rs_stcnt", 30) \
    X(INTS, std::type_identity_t<int32_t[4]>, iSpHit1, "sp_hit1", 0, 0, 0, 0) \
    X(INTS, std::type_identity_t<int32_t[4]>, iSpHit2, "sp_hit2", 0, 0, 0, 0) \
    X(INTS, std::type_identity_t<int32_t[4]>, iSpHit3, "sp_hit3", 0, 0, 0, 0) \
    X(FLOATS, std::type_identity_t<float[4]>, fNoAir, "no_air", 36.0f, 35.0f, 34.0f, 33.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fAiSeed, "ai_seed", 1.0f, 1.0f, 1.0f, 1.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fPlSeed, "pl_seed", 1.0f, 1.0f, 1.0f, 1.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fCjSeed, "cj_seed", 1.0f, 1.0f, 1.0f, 1.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fClSeed, "cl_seed", 1.0f, 1.0f, 1.0f, 1.0f) \
    X(NONE, std::type_identity_t<float[3]>, fSumSub, nullptr, 200.0f, 250.0f, 300.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fMaxSub, "max_sub", 2.68f, 0.2f, 0.21f, 0.3f) \
    X(PAIR_A, float, fLowSpeed, "run_t0", 0.7f) \
    X(PAIR_B, float, fOverSpeed, "run_t0", 0.8f) \
    X(PAIR, std::type_identity_t<float[2]>, fRt1Dist, "run_t1", 4.0f, 13.8f) \
    X(PAIR, std::type_identity_t<float[2]>, fRt2Dist, "run_t2", 7.0f, 28.0f) \
    X(PAIR, std::type_identity_t<float[2]>, fRt3Dist, "run_t3", 10.0f, 30.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fSuDist1, "su_dist1", 200.0f, 260.0f, 320.0f, 400.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fSuDist2, "su_dist2", 200.0f, 280.0f, 350.0f, 420.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fSuDist3, "su_dist3", 200.0f, 300.0f, 400.0f, 500.0f) \
    X(FLOATS, std::type_identity_t<float[4]>, fSuDist4, "su_dist4", 200.0f, 300.0f, 400.0f, 500.0f) \
    X(FLOATS, std::type_identity_t<float[3]>, fGroupDist, "ra_grdist", 0.0f, 0.0f, 0.0f) \
    X(NONE, bool, bInFB, nullptr, false) \
    X(NONE, bool, bHonor, nullptr, true) \
    X(NONE, std::string, stLanguage, nullptr, "en") \
    X(NONE, nlohmann::json, jSerList, nullptr)
// clang-format on

class zrSetting {
public:
    // How a key's value is read. A key that is absent, null or of another JSON
    // kind leaves its member as it is.
    enum class Rule {
        NONE,    // not read from the settings
        INT,     // integer number, low 32 bits
        SHORT,   // integer number, low 16 bits
        FLOAT,   // any number, in single precision
        BOOL,    // true or false
        FLAG,    // integer number: not 0 is true
        TEXT,    // text as it is
        DRAW,    // text, a backslash and n becoming a line break
        INTS,    // text "a, b, ...": leading entries, each a decimal integer or 0
        FLOATS,  // text "a, b, ...": leading entries; one that is no number keeps its value, with an error
                 // line
        PAIR,    // text "a, b": both numbers, or nothing changes (an error line)
        PAIR_A,  // the first of a PAIR held by two members
        PAIR_B,  // its second, read together with the member before it
    };

    zrSetting() = default;

    // Applies the keys present in j; absent keys and other members are left
    // alone, a member of the wrong JSON type is ignored. Null is ignored.
    void Set_Data(const nlohmann::json& j);

    // Decimal parser of list entries: optional "-", digits, at most one "." and
    // at most 8 decimals. False (result unusable) for anything else.
    static bool Try_ParseFloat(const std::string& input, float& result);

#define ZR_SETTING_MEMBER(rule, type, member, key, ...) type member{__VA_ARGS__};
    ZR_SETTING_LIST(ZR_SETTING_MEMBER)
#undef ZR_SETTING_MEMBER
    // A settings message has been applied (the values above are the server's).
    bool bReceived = false;
};
