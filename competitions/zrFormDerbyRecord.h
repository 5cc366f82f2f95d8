// Past derby winners (form 19000): 815 at most once every ten minutes; the
// close button reopens the derby menu, Escape closes the page alone.
#pragma once

#include <cstdint>

#include "competitions/zrStandingList.h"

class zrFormDerbyRecord : public zrFormStandingList {
public:
    zrFormDerbyRecord();

    bool On_Escape() override;

protected:
    void _Set_Data(int32_t iRank, const nlohmann::json& j, plat::Node* d) override;
};
