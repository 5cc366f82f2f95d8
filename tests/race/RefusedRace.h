// A server race whose position packets are all cut to 100 bytes (so each is
// refused), with the server's places, the player's runner in slot 4 placed
// third; and the path table the race's map needs.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/io/Json.h"
#include "race/zrPathList.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"
#include "tools/server/RaceTimeline.h"

namespace zr::test {

// Writes the shipped path table and loads it into the race manager.
inline bool Load_PathInfo(zrObjectManager& om) {
    std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return om.Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Json::parse(text)), 0,
                                            zrPathList::FILE_NAME) &&
           om.Get_RaceManager()->Load_PathInfo();
}

// The race of 12 runners on map 1, way 5, that the server simulates.
inline std::shared_ptr<zrRaceData> Server_Race(int32_t iRaceNo) {
    auto r = std::make_shared<zrRaceData>();
    r->RaceInfo->iRaceNo = iRaceNo;
    r->RaceInfo->bClServer = false;
    r->RaceInfo->iSignMax = 12;
    r->RaceInfo->iMapNo = 1;
    r->RaceInfo->iWayNo = 5;
    return r;
}

// Ten 1012s of 100 bytes over TCP only, then the places: the slot placed at
// 0, 1, ... (by default all twelve, slot 4 third).
inline zrtools::RaceTimelineOptions Refused_Positions(int32_t iRaceNo,
                                                      const std::vector<int>& places = {3, 1, 4, 0, 2, 5, 6,
                                                                                        7, 8, 9, 10, 11}) {
    zrtools::RaceTimelineOptions o;
    o.raceNo = iRaceNo, o.startDelayMs = 5, o.intervalMs = 1, o.exitDelayMs = 5, o.nodes = false;
    for (uint16_t n = 0; n < 10; ++n)
        o.packets.push_back({.type = 1012, .da1 = iRaceNo, .count = n, .payload = std::string(100, '\0')});
    plat::Json times = plat::Json::array();
    for (size_t p = 0; p < places.size(); ++p) times.push_back(61000 + 100 * int(p));
    o.resultText = plat::dumpJson(plat::Json{{"loc", places}, {"time", times}});
    return o;
}

}  // namespace zr::test
