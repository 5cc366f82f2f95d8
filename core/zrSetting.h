// Values the game server tunes at run time, each with its built-in default.
// Filled from the settings message and the regular-season message; read in
// place on the main thread, iNodeEnable also by the read thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

class zrSetting {
public:
    zrSetting() = default;

    // Applies the keys present in j; absent keys and other members are left
    // alone, a member of the wrong JSON type is ignored. Null is ignored.
    void Set_Data(const nlohmann::json& j);
    // Teams, tilt, series rewards and race-simulation keys (run by Set_Data last).
    void _Load_Race(const nlohmann::json& j);

    // Decimal parser of list entries: optional "-", digits, at most one "." and
    // at most 8 decimals. False (result unusable) for anything else.
    static bool Try_ParseFloat(const std::string& input, float& result);

    int32_t iReNo = 0;
    int32_t iReStSec = 0;
    int32_t iReEndSec = 0;
    int32_t iLCSec = 10800;
    int32_t iSCSign = 900;
    int32_t iVeBonus = 800;
    int32_t iTuItem = 1003;
    int32_t iTuPoint = 10;
    int32_t iSePrice = 1;
    int32_t iPtCash = 400;
    int32_t iPtStone = 10;
    int32_t iMaxLod = 15;
    int32_t iSecResult = 12;
    int32_t iEnChase = 0;
    int32_t iAdsType = 0;
    std::string stAdsList = "2,2,1";
    int32_t iTipSec = 3;
    int32_t iTipKeep = 4;
    int32_t iTipSkip = 30;
    // Relay nodes on (1); the read thread reads it while the main thread sets it.
    std::atomic<int32_t> iNodeEnable{0};
    int32_t iMatLevel = 25;
    int32_t iMatCash = 1000;
    int32_t iMatPoint = 5;
    int32_t iMatPrMin = 200;
    int32_t iMatPrMax = 999999;
    int32_t iSpayCash = 200000;
    int32_t iSpayPoint = 25;
    int32_t iBetLevel = 5;
    int32_t iDerBet = 10;
    int32_t iDerBetRate = 4;
    int32_t iDerBetEach = 50;
    int32_t iDerBetLimit = 100;
    int32_t iClNum = 50;
    int32_t iClItem = 0;
    int32_t iClCnt = 0;
    int32_t iFrPoint = 100;
    int32_t iFrSrcPoint = 5;
    int32_t iFrDestPoint = 2;
    int32_t iFrMaxCount = 10;
    int32_t iApMin = 500;
    int32_t iApMax = 1000;
    int32_t iApCash = 50;
    int32_t iApPoint = 0;
    int32_t iMRefresh = 2;
    int32_t iMaxFrPointDay = 10;
    int32_t iHorseIconSize = 256;
    int32_t iWeDist1 = 20;
    int32_t iWeDist2 = 25;
    int32_t iWeDist3 = 30;
    bool bTPDebug = false;
    int32_t iTPSpeed = 95;
    int32_t iTPEnergy = 95;
    int32_t iTPPower = 95;
    int32_t iTPTemper = 95;
    int32_t iTPGrass = 95;
    int32_t iTPMud = 95;
    int32_t iLdHorse1 = 150;
    int32_t iLdHorse10 = 1350;
    std::string stLdHorseSP;
    std::string stLdHorseMsg;
    std::string stLdHorseTitle;
    int32_t iLdPItem1 = 50;
    int32_t iLdPItem10 = 450;
    std::string stLdPItemSP;
    std::string stLdPItemMsg;
    std::string stLdPItemTitle;
    int32_t iLdCItem1 = 3000;
    int32_t iLdCItem10 = 27000;
    std::string stLdCItemSP;
    std::string stLdCItemMsg;
    std::string stLdCItemTitle;
    int32_t iLdPTrain1 = 50;
    int32_t iLdPTrain10 = 450;
    std::string stLdPTrainSP;
    std::string stLdPTrainMsg;
    std::string stLdPTrainTitle;
    int32_t iGrNeCash = 500000;
    int32_t iGrNePoint = 500;
    int32_t iGrNeLevel = 45;
    int32_t iGrIcCash = 10000;
    int32_t iGrIcPoint = 10;
    int32_t iGrExitSec = 86400;
    int32_t iGrP1Cash = 30000;
    int32_t iGrP1Point = 300;
    int32_t iWareMax = 100;
    int32_t iWareCash = 10000;
    int32_t iWarePoint = 100;
    int32_t iColMax = 300;
    float fColSub = 0.09f;
    std::string stHonReward = "";
    bool bTeEnable = false;
    int16_t iTeStaDay = 10;
    int16_t iTeEndDay = 20;
    int16_t iTeStaHour = 20;
    int16_t iTeEndHour = 22;
    std::string stTeReward = "";
    float fAcceX = 0.15f;
    float fAcceY1 = -0.2f;
    float fAcceY2 = -0.45f;
    float fHitSeed = 1.0f;
    float fHitEnergy = 0.5f;
    int32_t iRSLerp = 4;
    int32_t iRSAiCnt = 15;
    int32_t iRSStCnt = 30;
    int32_t iSpHit1[4] = {0, 0, 0, 0};
    int32_t iSpHit2[4] = {0, 0, 0, 0};
    int32_t iSpHit3[4] = {0, 0, 0, 0};
    float fNoAir[4] = {36.0f, 35.0f, 34.0f, 33.0f};
    float fAiSeed[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float fPlSeed[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float fCjSeed[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float fClSeed[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float fSumSub[3] = {200.0f, 250.0f, 300.0f};
    float fMaxSub[4] = {2.68f, 0.2f, 0.21f, 0.3f};
    float fLowSpeed = 0.7f;
    float fOverSpeed = 0.8f;
    float fRt1Dist[2] = {4.0f, 13.8f};
    float fRt2Dist[2] = {7.0f, 28.0f};
    float fRt3Dist[2] = {10.0f, 30.0f};
    float fSuDist1[4] = {200.0f, 260.0f, 320.0f, 400.0f};
    float fSuDist2[4] = {200.0f, 280.0f, 350.0f, 420.0f};
    float fSuDist3[4] = {200.0f, 300.0f, 400.0f, 500.0f};
    float fSuDist4[4] = {200.0f, 300.0f, 400.0f, 500.0f};
    float fGroupDist[3] = {0.0f, 0.0f, 0.0f};
    int32_t iWaitSec = 180;
    // A settings message has been applied (the values above are the server's).
    bool bReceived = false;
    int32_t iFocusSec = 30;
    bool bInFB = false;
    bool bHonor = true;
    bool bFBIcon = true;
    std::string stLanguage = "en";
    nlohmann::json jSerList;

private:
    static void _Int(const nlohmann::json& j, const char* key, int32_t& v);
    static void _Int(const nlohmann::json& j, const char* key, std::atomic<int32_t>& v);
    static void _Short(const nlohmann::json& j, const char* key, int16_t& v);
    static void _Float(const nlohmann::json& j, const char* key, float& v);
    static void _Bool(const nlohmann::json& j, const char* key, bool& v);
    static void _IntFlag(const nlohmann::json& j, const char* key, bool& v);
    static void _Text(const nlohmann::json& j, const char* key, std::string& v);
    static void _DrawText(const nlohmann::json& j, const char* key, std::string& v);
    static void _IntList(const nlohmann::json& j, const char* key, int32_t* v, int n);
    static void _FloatList(const nlohmann::json& j, const char* key, float* v, int n);
    template <int N>
    static void _IntList(const nlohmann::json& j, const char* key, int32_t (&v)[N]) {
        _IntList(j, key, v, N);
    }
    template <int N>
    static void _FloatList(const nlohmann::json& j, const char* key, float (&v)[N]) {
        _FloatList(j, key, v, N);
    }
    static void _Pair(const nlohmann::json& j, const char* key, float& a, float& b);
};
