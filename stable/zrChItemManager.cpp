#include "stable/zrChItemManager.h"

#include <algorithm>

bool zrChItemManager::Clear_Shirt() {
    auto shirt = [](const zrChItem& i) { return i.iItemNo > 7900 && i.iItemNo < 8000; };
    auto it = std::remove_if(_ItemList.begin(), _ItemList.end(), shirt);
    bool removed = it != _ItemList.end();
    _ItemList.erase(it, _ItemList.end());
    return removed;
}

zrHorseEQ zrChItemManager::Get_HorseEQ(int32_t iHorID) const {
    zrHorseEQ eq;
    for (const auto& i : _ItemList) {
        if (i.iHorID != iHorID || i.iCount <= 0) continue;
        switch (i.iItemNo / 1000) {
            case 1:
                eq.iMask = i.iItemNo;
                break;
            case 2:
                eq.iSock = i.iItemNo;
                break;
            case 3:
                eq.iNose = i.iItemNo;
                break;
            case 4:
                eq.iHoof = i.iItemNo;
                break;
            case 5:
                eq.iSeat = i.iItemNo;
                break;
            case 6:
                eq.iWhip = i.iItemNo;
                break;
            case 7:
                eq.iCloth = i.iItemNo;
                break;
            case 9:
                eq.iOther = i.iItemNo;
                break;
            default:
                break;
        }
    }
    return eq;
}
