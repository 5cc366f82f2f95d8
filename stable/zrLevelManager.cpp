/*
 * Fills level rows from JSON objects and finds one by scanning in file order, so the first of two
 * rows with the same level is returned.
 */
#include "stable/zrLevelManager.h"

#include "core/zrPayload.h"

void zrLevelData::Set_Data(const plat::Json* j) {
    if (!j) return;
    using zrPayload::Int;
    // A key that is absent gives 0, which for an unlock flag reads as not set.
    auto i32 = [j](const char* key) { return Int<int32_t>(*j, key).value_or(0); };
    auto i16 = [j](const char* key) { return Int<int16_t>(*j, key).value_or(0); };
    iLevel = i32("level");
    NumZR = i32("num_zr");
    NumWin1 = i32("num_win1");
    iCash = i32("cash");
    iPoint = i32("point");
    iMaxFriend = i32("max_friend");
    iSGrass = i16("s_grass");
    iOGrass = i16("o_grass");
    iSMud = i16("s_mud");
    iOMud = i16("o_mud");
    iSTemper = i16("s_temper");
    iOTemper = i16("o_temper");
    iSGenetic = i16("s_genetic");
    iOGenetic = i16("o_genetic");
}

int zrLevelManager::_Load_LevelInfo() {
    return zrTableRows::Load("zrLevelInfo.bytes", _LevelList);
}

std::shared_ptr<const zrLevelData> zrLevelManager::Get_LevelData(int32_t iLevel) const {
    // A row without a "level" key holds 0, and this test keeps it from being returned as a level.
    if (iLevel == 0) return nullptr;
    for (const auto& r : _LevelList)
        if (r->iLevel == iLevel) return r;
    return nullptr;
}
