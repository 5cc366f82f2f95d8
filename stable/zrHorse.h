// The handle horse lists hold: one record, made with the handle and never replaced.
#pragma once

#include <cstdint>

#include "core/zrHorseData.h"

class zrHorse {
public:
    zrHorse() = default;
    // Fills the record from a horse object; null does nothing.
    void Set_Data(const plat::Json* j) {
        if (j) _HorseData.Set_Data(*j);
    }
    void Set_Data(const plat::Json& j) { _HorseData.Set_Data(j); }
    zrHorseData* Get_HorseData() { return &_HorseData; }
    const zrHorseData* Get_HorseData() const { return &_HorseData; }
    int32_t Get_ID() const { return _HorseData.id; }
    // Whole years and the months left over.
    int32_t Get_Age() const { return _HorseData.iAge / 12; }
    int32_t Get_AgeEx() const { return _HorseData.iAge % 12; }
    // The running style with item iOther worn in the "other" slot, 0..3.
    int32_t Ex_RunType(int32_t iOther) const;

private:
    zrHorseData _HorseData;
};
