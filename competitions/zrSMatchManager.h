// Regular races of the seven levels, the race lookup over every race list,
// the swipe decision of the race card and the result slot.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/zrIManager.h"
#include "race/zrRaceData.h"
#include "race/zrRaceMatch.h"

class zrSMatchManager : public zrIManager, public zrRaceMatch {
public:
    using RaceList = std::vector<std::shared_ptr<zrRaceInfo>>;

    // 502 and 508; race messages that arrive after the race scene was left
    // (outside the race mode) are taken here so that no interface form sees them.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    // Late position packets (1012) outside the race mode.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount, const uint8_t* data,
                    uint16_t usLength) override;

    // The live header of race iRaceNo from the regular list, then the cup, bet,
    // crown and honor managers; null when nobody holds it.
    std::shared_ptr<zrRaceInfo> Get_RaceInfo(int32_t iRaceNo) const;
    // Regular races of a level by ascending number, the oldest beyond three
    // finished ones left out; empty (level kept) while no race is held.
    RaceList Get_RDList(int32_t iLevel);
    int32_t Get_MaxRaceNo(int32_t iLevel) const;
    bool Check_Regular(int32_t iRaceNo) const;
    // Previous / next race of a card swipe: a race number, 0 (ask the server for
    // the neighbour of iMinNo) or -1 (no move).
    int32_t Before_Race(int32_t iMode, int32_t iRaceNo, int32_t& iMinNo) const;
    int32_t After_Race(int32_t iMode, int32_t iRaceNo, int32_t& iMinNo) const;
    int32_t Get_Level() const { return _iLevel; }
    const RaceList& Get_List() const { return _RDList; }

    const zrRaceData& Get_RaceResult() const { return _RaceResult; }
    void Set_RaceResult(const zrRaceData& r) override { _RaceResult = r; }

    // The race the result page shows; handed over when a race scene is left.
    zrRaceData _RaceResult;

private:
    void _Recv_RaceList(int32_t iLevel, const std::string* StrJson);
    void _Recv_MatchCheck(int32_t iLevel, const std::string* StrJson);
    RaceList _Candidates(int32_t iMode) const;
    // The first header of each number, rebuilt whenever the list changes.
    void _Index();

    RaceList _RDList;
    std::unordered_map<int32_t, std::shared_ptr<zrRaceInfo>> _ByNo;
    int32_t _iLevel = 0;
};
