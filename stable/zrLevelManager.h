// The level table: targets, amounts, friend limit and unlock flags per player level.
#pragma once

#include <cstdint>
#include <memory>

#include "core/zrIManager.h"
#include "platform/io/Json.h"
#include "stable/zrTableRows.h"

class zrLevelData {
public:
    int32_t iLevel = 0;
    int32_t NumZR = 0;    // grade-1 wins to reach
    int32_t NumWin1 = 0;  // first places to reach
    int32_t iCash = 0;
    int32_t iPoint = 0;
    int32_t iMaxFriend = 0;
    // Unlock flags (0 or 1)
    int16_t iSGrass = 0, iOGrass = 0, iSMud = 0, iOMud = 0;
    int16_t iSTemper = 0, iOTemper = 0, iSGenetic = 0, iOGenetic = 0;

    void Set_Data(const plat::Json* j);
};

class zrLevelManager : public zrIManager {
public:
    void Load_Level() { _Load_LevelInfo(); }
    // First row with that level; null for 0 or none.
    std::shared_ptr<const zrLevelData> Get_LevelData(int32_t iLevel) const;
    size_t Get_LevelCount() const { return _LevelList.size(); }

    // ---- public for tests ----
    int _Load_LevelInfo();

private:
    zrTableRows::List<zrLevelData> _LevelList;
};
