// The player's owned items (inventory), as the server last sent them, with the
// local changes the item screens make until the next inventory message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrHorseData.h"
#include "core/zrIManager.h"
#include "stable/zrItemData.h"
#include "ui/zrUiChItem.h"

// One owned item.
class zrPItemData {
public:
    int32_t id = 0;       // instance id
    int32_t iItemNo = 0;  // type = iItemNo / 1000
    int16_t iCnt = 0;     // 255: unlimited
    int16_t iStatus = 0;  // stored only
    int16_t iStar = 0;    // crystals; the star level is iStar / 6
    int16_t iMaxStar = 0;
    int32_t iHorseID = 0;  // race horse wearing it; 0 = not equipped
    zrItemAbility Ab;      // current bonus, star bonuses included

    // Every key; absent ones give 0. Nothing for null.
    void Set_Data(const plat::Json* j);
    // Adds the bonus of the star level iStar / 6 (1..5) from the item's star row;
    // another level adds nothing and logs it. Nothing for null.
    void Cal_Ability(const zrItemStar* s);
};

class zrChItemManager : public zrIManager, public zrUiChItem {
public:
    using Rows = std::vector<std::shared_ptr<zrPItemData>>;

    // Takes the inventory message (8) only.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // First row with that item number; null for 0 or none.
    zrPItemData* Get_Item(int32_t iItemNo) const;
    // The row with that instance id; null for 0 or none.
    zrPItemData* Get_PItem(int32_t id) const;
    // The rows of a type, in list order.
    Rows Get_PItemList(int32_t iType) const;
    // The rows of a type a horse may wear: not equipped or on that horse; with
    // iCheckCnt not 0 only those with at least that count.
    Rows Get_PItemList(int32_t iCheckCnt, int32_t iType, int32_t iHorID) const;
    // The equipment of a horse from the rows on it with a count (types 1-7 and 9;
    // the later row of a type wins).
    zrHorseEQ Get_HorseEQ(int32_t iHorID) const;
    // Puts the row on the horse, taking off the horse's other row of that type.
    void Set_HorseItem(int32_t id, int32_t iHorID);
    // Takes off the horse's rows of a type (0: all); true when any changed.
    bool Remove_EQ(int32_t iType, int32_t iHorID);
    // Count changes on the first row of the number; false when refused
    // (no row, 0, a zero amount, an unlimited count, nothing to take).
    bool Add_ItemCnt(int32_t iItemNo, int32_t iCnt);
    bool Sub_ItemCnt(int32_t iItemNo, int32_t iCnt);
    // Removes the group-battle shirts (7901-7999); true when any went.
    bool Clear_Shirt() override;

    const Rows& Get_List() const { return _PItemList; }

private:
    void _Recv_Item(const std::string* StrJson);

    Rows _PItemList;
};
