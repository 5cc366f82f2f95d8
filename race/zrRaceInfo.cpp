/*
 * Fills the race header from one JSON object by short keys, overwriting each field it reads, so no
 * value of an earlier race survives a missing key. bClServer, iSchID and iRecTime are not read
 * here and keep what they held.
 */
#include "race/zrRaceInfo.h"

#include "core/zrPayload.h"

void zrRaceInfo::Set_Data(const plat::Json* j) {
    if (!j) return;
    using namespace zrPayload;
    // The four readers put the fallback in one place: an empty read becomes 0, false or an empty
    // text.
    auto i16 = [j](const char* key) { return Int<int16_t>(*j, key, NUMBER).value_or(0); };
    auto i32 = [j](const char* key) { return Int<int32_t>(*j, key, NUMBER).value_or(0); };
    auto flag = [j](const char* key) { return Bool(*j, key).value_or(false); };
    auto text = [j](const char* key) { return Text(*j, key).value_or(""); };
    iType = i16("t");
    iRaceNo = i32("no");
    iSpRace = i32("sp");
    iSpIndex = i16("si");
    bStart = flag("s");
    bFinish = flag("f");
    bCreateAi = flag("a");
    iFee = i32("fe");
    iPoint = i32("point");
    iReward = i32("reward");
    iPrizeGID = i32("g");
    iMapNo = i16("m");
    iWayNo = i16("w");
    iSignUp = i16("up");
    iSignMax = i16("ma");
    iControl = i16("c");
    stRaceName = text("name");
    iLevel = i16("lv");
    iTerrain = i16("te");
    iWeather = i16("we");
    iHour = i16("h");
    iMinute = i16("mi");
    iStSec = i32("se");
    stEndDate = text("end_at");
    stStartDate = text("start_at");
}
