// The horse record: every horse the client knows (its lists, offers, race runners),
// filled from one JSON horse object of the game server. The coat composition and
// its cache read the look fields and the equipment.
#pragma once

#include <cstdint>
#include <string>

#include "platform/io/Json.h"

// Equipment of one horse as item numbers, 0 for an empty slot.
struct zrHorseEQ {
    int32_t iMask = 0;   // "mask"
    int32_t iSock = 0;   // "sock"
    int32_t iNose = 0;   // "nose"
    int32_t iHoof = 0;   // "hoof"
    int32_t iSeat = 0;   // "seat"
    int32_t iWhip = 0;   // "whip"
    int32_t iCloth = 0;  // "cloth"
    int32_t iOther = 0;  // "other"
};

// Times are server seconds unless told otherwise.
struct zrHorseData {
    int32_t id = 0;          // names the icon file
    int16_t iState = 0;      // "state"
    int16_t iSkipTrade = 0;  // "trade"
    int32_t iTipSec = 0;     // device second of the last stable tip; never from the server
    int32_t iRaceNo = 0;     // "race_no": race entered
    int32_t iSpRace = 0;     // "sp_race": special race last reached
    int32_t iSpTime = 0;     // "sp_time": when it was reached
    int32_t iWorkTime = 0;   // "work_time": start of the current engagement
    bool bComChar = false;   // "com_char": computer jockey
    int32_t iMatP = 0;       // "mat_p": stud fee
    int16_t iSex = 0;        // "sex": 0 male, 1 female, 2 gelding
    int16_t iSkin = 0;
    int16_t iHair = 0;
    int16_t iTail = 0;
    int16_t iHead = 0;  // 0: no head layer
    int16_t iLeg = 0;   // 0: no leg layer
    int16_t iLvWet = 0;
    int16_t iLvSpeed = 0;
    int16_t iLvEnergy = 0;
    int16_t iLvPower = 0;
    int16_t iLvTemper = 0;
    int16_t iLvGrass = 0;
    int16_t iLvMud = 0;
    int16_t iLvGenetic = 0;
    int16_t iTrain = 0;  // 1: trained since its last race
    float fTrSpeed = 0, fTrEnergy = 0, fTrPower = 0, fTrTemper = 0, fTrGrass = 0, fTrMud = 0;
    int16_t iTsSpeed = 0, iTsEnergy = 0, iTsPower = 0, iTsTemper = 0, iTsGrass = 0, iTsMud = 0;
    int32_t iPrice = 0;
    int32_t iPoint = 0;
    int16_t iRunType = 0;  // running style 0..3
    int16_t iGrow = 0;     // growth type 0..4
    int16_t iDMin = 0;     // shortest suitable distance (m)
    int16_t iDMax = 0;
    int16_t iAge = 0;  // months
    int16_t iLevel = 0;
    int16_t iScore = 0;
    int32_t iFatigue = 0;  // fully rested at this second
    int16_t iWeight = 0;
    int16_t iStWeight = 0;
    int32_t iSReward = 0;  // "rc_sum"
    int16_t NumZR = 0, NumZS = 0, NumS1 = 0;
    int16_t iCrown = 0;
    int16_t NumWin1 = 0, NumWin2 = 0, NumWin3 = 0;
    int16_t NumRace = 0;
    int16_t NumMat = 0;
    std::string stResult;
    std::string stHorseName;
    std::string stGroupName;
    std::string stPastureName;  // empty: not pasture-bred
    zrHorseEQ ItemEQ;
    // Race-model values.
    float fPower = 0, fTemper = 0, fCurSpeed = 0, fMinSpeed = 0, fMaxSpeed = 0, fMaxEnergy = 0;
    // Ancestors: "p" + path ("m" sire, "f" dam), generations 1 to 4.
    std::string stParentM;
    std::string stParentF;
    std::string stParentMM;
    std::string stParentMF;
    std::string stParentFM;
    std::string stParentFF;
    std::string stParentMMM;
    std::string stParentMMF;
    std::string stParentMFM;
    std::string stParentMFF;
    std::string stParentFMM;
    std::string stParentFMF;
    std::string stParentFFM;
    std::string stParentFFF;
    std::string stParentMMMM;
    std::string stParentMMMF;
    std::string stParentMMFM;
    std::string stParentMMFF;
    std::string stParentMFMM;
    std::string stParentMFMF;
    std::string stParentMFFM;
    std::string stParentMFFF;
    std::string stParentFMMM;
    std::string stParentFMMF;
    std::string stParentFMFM;
    std::string stParentFMFF;
    std::string stParentFFMM;
    std::string stParentFFMF;
    std::string stParentFFFM;
    std::string stParentFFFF;

    // Fills every field from the object: an absent key stores 0, false or "", so the
    // record mirrors the object (iTipSec is kept). Integers keep their width's low bits.
    void Set_Data(const plat::Json& j);
    // The training reply: "train", the six "tr_" values and "weight" (absent: 0).
    void Set_Train(const plat::Json& j);

    // Busy from its sign-up until 300 s after its race started.
    bool Is_Busy(int64_t iNow) const { return iNow < int64_t(iWorkTime) + 300; }
    // Busy and its race has begun (the last 10 s before the start count).
    bool Is_Racing(int64_t iNow) const { return Is_Busy(iNow) && iNow > int64_t(iWorkTime) - 10; }
    // Seconds of rest left; tired above 0.
    int64_t Get_Rest(int64_t iNow) const { return int64_t(iFatigue) - iNow; }
    bool Is_Tired(int64_t iNow) const { return Get_Rest(iNow) > 0; }
};
