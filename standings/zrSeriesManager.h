// The race list of one race series (crown or honor): the server's reply
// replaces it wholesale, sorted by race number, with the oldest finished
// races dropped so that two finished ones stay once three or more are listed.
// The crown and honor managers are this template with their own values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "race/zrRaceData.h"

class zrSeriesManagerBase : public zrIManager {
public:
    using RaceList = std::vector<std::shared_ptr<zrRaceData>>;

    // The race of that number, or null (a race of another series included).
    const zrRaceData* Get_RaceData(int32_t iRaceNo) const;
    // The nearest race before / after iRaceNo of race type iType; null when
    // there is none or iRaceNo is not listed.
    const zrRaceData* Before_Race(int32_t iType, int32_t iRaceNo) const;
    const zrRaceData* After_Race(int32_t iType, int32_t iRaceNo) const;

    // ---- public for tests ----
    int32_t _Get_Index(int32_t iRaceNo) const;

protected:
    // Reads a reply; stFunc names the receive step in error lines.
    void _Recv_List(const std::string* StrJson, const char* stKey, int32_t iCode, const char* stFunc);

    RaceList _List;
};

// Twin values: reply id, array key, refresh code, receive-step name.
template <uint16_t REPLY, const char* KEY, int32_t CODE, const char* FUNC>
class zrSeriesManager : public zrSeriesManagerBase {
public:
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override {
        (void)dwDa1, (void)usData;
        if (usType != REPLY) return false;
        _Recv_List(StrJson, KEY, CODE, FUNC);
        return true;
    }
    using zrIManager::On_RecvMsg;
};
