// The silks record of a character: sex and the colours and patterns of cap, shirt
// and sleeves (colours are palette indices of the texture manager).
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

class zrTextureData {
public:
    int32_t iSex = 0;  // 0 male, anything else female
    int32_t iBgCap = 0;
    int32_t iCoCap = 0;
    int32_t iPaCap = 0;
    int32_t iBgShirt = 0;
    int32_t iCoShirt = 0;
    int32_t iPaShirt = 0;
    int32_t iBgSleeve = 0;
    int32_t iCoSleeve = 0;
    int32_t iPaSleeve = 0;

    // Fills the ten fields from "sex", "bg_cap", ... "pa_sleeve"; a missing or
    // non-numeric key gives 0.
    void Set_Data(const nlohmann::json& j);
};
