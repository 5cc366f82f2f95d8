// The jockey table and the server's jockey offers, asked once per race and
// horse and kept for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "stable/zrJockeyData.h"
#include "stable/zrTableRows.h"

class zrJockeyManager : public zrIManager {
public:
    // Loads zrJockey.bytes; 1 when rows were read.
    int Load_Jockey();
    // First row with that number; null for 0 or none.
    std::shared_ptr<const zrJockeyData> Get_JockeyData(int32_t iJockeyNo) const;
    // The offer for a race and horse, as refresh code 36 with the reply text:
    // from the cache, or asked from the server (520) when none is cached.
    void Load_Jockey(int32_t iRaceNo, int32_t iHorID);

    // Takes the offer reply (521) only.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    size_t Get_JockeyCount() const { return _JockeyList.size(); }
    const std::vector<zrJockeyBuffer>& Get_Buffer() const { return _JBuffer; }

private:
    void _Recv_Jockey(int32_t iCode, const std::string* StrJson);

    zrTableRows::List<zrJockeyData> _JockeyList;
    std::vector<zrJockeyBuffer> _JBuffer;
};
