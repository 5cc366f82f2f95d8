// The race record: the header, twelve runner slots (gate 0..11) of host, horse
// and jockey, and the result by place. Every slot object always exists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CommonConst.h"
#include "core/zrHorseData.h"
#include "platform/io/Json.h"
#include "race/zrRaceInfo.h"
#include "stable/zrJockeyData.h"
#include "ui/zrTextureData.h"

// The owner of one runner.
class zrHostData {
public:
    int32_t iHostID = 0;  // character id
    std::string stHostName;
    zrTextureData Texture;

    // Silks from j, then "char_id" and "name" (0 and "" when missing).
    void Set_Data(const plat::Json& j);
};

class zrRaceData {
public:
    static constexpr int MAX = Common::ZR_MAX_RACE_HORSE;

    zrRaceData() : RaceInfo(std::make_shared<zrRaceInfo>()) {}

    bool _bSend = false;  // the failed lookup of Find_Index was logged
    // The header; a list may share one it already holds.
    std::shared_ptr<zrRaceInfo> RaceInfo;
    std::array<int16_t, MAX> ResLoc{};   // slot of the runner in place p (0 = first)
    std::array<int32_t, MAX> ResTime{};  // time of place p, race-clock ms; 0: no result yet
    std::array<zrHostData, MAX> HostData{};
    std::array<zrHorseData, MAX> HorseData{};
    std::array<zrJockeyData, MAX> JocketData{};

    // The header from one race-list object; nothing for null.
    void Set_Info(const plat::Json* j);
    // Type, record time, results and runners from a JSON text; stFunc tags the
    // caller in the log lines. Arrays longer than the slots are cut to 12 (one
    // log line); a result place naming no slot stays empty (slot 0, time 0).
    void Set_Data(const std::string* StrJson, const std::string& stFunc);
    // The race abilities of the horses from the "boid_ab" array (one object per
    // slot; a missing key reads 0). Entries past the slots are logged and left.
    void Set_BoidAb(const plat::Json& boidAb);
    int32_t Get_RaceNo() const { return RaceInfo ? RaceInfo->iRaceNo : 0; }
    // {"loc":[12 slots],"time":[12 times]}
    std::string To_String() const;
    // The slot whose host is iCharID, or -1 (logged once per record when bDis).
    int Find_Index(int32_t iCharID, bool bDis);
    // The running style a horse runs with, given the item worn in its "other" slot.
    static int Ex_RunType(int iRunType, int32_t iOther);
    // Runners of a race whose header says iSignMax: 1..12, 12 when not positive.
    static int32_t Runners(int32_t iSignMax) { return iSignMax > 0 && iSignMax < MAX ? iSignMax : MAX; }
};
