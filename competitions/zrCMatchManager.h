// Daily challenge races: the day's list the server hands out (652), run on
// the device, and the main map's badge of the races still to run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "race/zrRaceData.h"
#include "ui/zrUiCMatch.h"

class zrCMatchManager : public zrIManager, public zrUiCMatch {
public:
    using RaceList = std::vector<std::shared_ptr<zrRaceData>>;

    // 652 only.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // Asks for the list (651) when the server's day of the month (UTC+8)
    // differs from the day of the last request; the main map calls it.
    void Load_ClRace() override;
    // The main map's badge: PN_01610 hidden without an unrun race of type 0
    // or 1, else shown with LA_01610 = min(count, 4).
    void Refresh_Count() override;
    // The unrun races of type 0 or 1.
    int32_t Get_Count() const;
    // The first four races of type 0 or 1, in list order.
    RaceList Get_CRaceList() const;
    // The race with that number, or null.
    std::shared_ptr<zrRaceData> Get_CRace(int32_t iRaceNo) const;
    const RaceList& Get_List() const { return _CRaceList; }
    int32_t Get_Day() const { return _iDay; }

    static constexpr int32_t MAX_SHOWN = 4;

private:
    void _Recv_RaceList(const std::string* StrJson);
    static bool _Listed(const zrRaceData& r);

    int32_t _iDay = 0;
    RaceList _CRaceList;
};
