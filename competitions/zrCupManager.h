// Cups and the derby: the cup list (852, small and large cups) and the derby
// list (812, heats 1..4 and the final 99), each replaced whole by its reply,
// sorted by race number and announced with ZRA_RF_CUP_LIST / ZRA_RF_DERBY_LIST.
// A reply without entries empties its list silently; one that does not read is
// logged and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "race/zrRaceData.h"
#include "ui/zrUiCup.h"

class zrCupManager : public zrIManager, public zrUiCup {
public:
    using RaceList = std::vector<std::shared_ptr<zrRaceData>>;
    static constexpr int32_t FINAL = 99;

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    const RaceList& Get_CupList() const { return _CupList; }
    const RaceList& Get_DerbyList() const { return _DerbyList; }
    // The record of that number in the cup list, else in the derby list, else null.
    // Records are shared: the race card writes its runners' names into them.
    zrRaceData* Get_RaceData(int32_t iRaceNo) const;
    // The first race of a cup type (3 small, 4 large) still ahead of the server
    // time, else the last of that type; null for other types or none held.
    zrRaceData* Get_TypeRace(int32_t iType) const override;
    // The nearest race of that type before (after) race iRaceNo in the cup list.
    zrRaceData* Before_Race(int32_t iType, int32_t iRaceNo) const;
    zrRaceData* After_Race(int32_t iType, int32_t iRaceNo) const;
    // The first derby entry of that stage (1..4 heats, 99 final), or null.
    zrRaceData* Get_Derby(int32_t iSpIndex) const;

private:
    int32_t _Get_Index(int32_t iRaceNo) const;
    void _Recv_List(RaceList& list, const std::string* StrJson, const char* stKey, int32_t iCode);

    RaceList _CupList;
    RaceList _DerbyList;
};
