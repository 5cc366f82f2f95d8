// The player's owned items (inventory).
#pragma once

#include <cstdint>
#include <vector>

#include "core/zrHorseData.h"
#include "core/zrIManager.h"

class zrChItemManager : public zrIManager {
public:
    struct zrChItem {
        int32_t iItemNo = 0;
        int32_t iHorID = 0;  // horse the item is assigned to, 0 for none
        int32_t iCount = 0;
    };
    std::vector<zrChItem>& Get_ItemList() { return _ItemList; }
    // Removes the group-battle shirts (7900 < number < 8000); true when any went.
    bool Clear_Shirt();
    // The equipment of a horse built from the owned items assigned to it.
    zrHorseEQ Get_HorseEQ(int32_t iHorID) const;

private:
    std::vector<zrChItem> _ItemList;
};
