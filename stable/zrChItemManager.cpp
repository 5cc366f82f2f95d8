/*
 * Holds the owned items as a list of shared rows that each inventory message replaces whole.
 * Between messages the other methods change rows in place: Set_HorseItem and Remove_EQ move
 * equipment by rewriting iHorseID, and the count methods adjust iCnt. An item's type is its number
 * divided by 1000, which the type filters and the equipment lookup rely on.
 */
#include "stable/zrChItemManager.h"

#include <algorithm>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

void zrPItemData::Set_Data(const plat::Json* j) {
    if (!j) return;
    using zrPayload::Int;
    id = Int<int32_t>(*j, "id").value_or(0);
    iItemNo = Int<int32_t>(*j, "item_no").value_or(0);
    iCnt = Int<int16_t>(*j, "cnt").value_or(0);
    iStatus = Int<int16_t>(*j, "status").value_or(0);
    iStar = Int<int16_t>(*j, "star").value_or(0);
    iMaxStar = Int<int16_t>(*j, "max_star").value_or(0);
    iHorseID = Int<int32_t>(*j, "horse_id").value_or(0);
    Ab.Set_Data(j);
}

void zrPItemData::Cal_Ability(const zrItemStar* s) {
    if (!s) return;
    // Integer division: with 6 crystals to a level, 13 crystals give level 2, and fewer than 6
    // give level 0, which ends in the log line below.
    const int level = iStar / Common::ZR_STAR_CRYSTAL;
    const zrItemAbility* add = s->Get_Ab(level);
    if (!add) {
        zrObjectManager::Error_Log("Cal_Ability star level " + std::to_string(level) + " error");
        return;
    }
    // The bonus goes on top of what Ab holds, so call this once after each Set_Data.
    Ab.Add_Ability(add);
}

bool zrChItemManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != Common::ZRS_CHAR_ITEM) return false;
    _Recv_Item(StrJson);
    return true;
}

void zrChItemManager::_Recv_Item(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // The inventory stays as it was rather than emptied by a damaged text.
        zrObjectManager::Error_Log("Recv item error: " + (j ? std::string("no object") : why));
        return;
    }
    // The new list is built apart and swapped in at the end. An object without an "item" array
    // therefore empties the inventory, unlike a damaged text.
    Rows rows;
    if (const plat::Json* a = zrPayload::Array(*j, "item")) {
        rows.reserve(a->size());
        for (const plat::Json& e : *a) {
            if (!e.is_object()) continue;
            auto r = std::make_shared<zrPItemData>();
            r->Set_Data(&e);
            rows.push_back(std::move(r));
        }
    }
    // Raw pointers from Get_Item or Get_PItem must not be kept past this point. Rows taken through
    // Get_PItemList live on as long as their holder keeps them, but are no longer part of the
    // inventory.
    _PItemList = std::move(rows);
}

zrPItemData* zrChItemManager::Get_Item(int32_t iItemNo) const {
    // An absent "item_no" is stored as 0, so a search for 0 would hit such a row.
    if (iItemNo == 0) return nullptr;
    for (const auto& r : _PItemList)
        if (r->iItemNo == iItemNo) return r.get();
    return nullptr;
}

zrPItemData* zrChItemManager::Get_PItem(int32_t id) const {
    if (id == 0) return nullptr;
    for (const auto& r : _PItemList)
        if (r->id == id) return r.get();
    return nullptr;
}

zrChItemManager::Rows zrChItemManager::Get_PItemList(int32_t iType) const {
    Rows out;
    for (const auto& r : _PItemList)
        if (r->iItemNo / 1000 == iType) out.push_back(r);
    return out;
}

zrChItemManager::Rows zrChItemManager::Get_PItemList(int32_t iCheckCnt, int32_t iType, int32_t iHorID) const {
    Rows out;
    for (const auto& r : _PItemList) {
        if (r->iItemNo / 1000 != iType) continue;
        // A row worn by another horse is left out; with iHorID 0 only unequipped rows pass.
        if (r->iHorseID != 0 && r->iHorseID != iHorID) continue;
        if (iCheckCnt != 0 && r->iCnt < iCheckCnt) continue;
        out.push_back(r);
    }
    return out;
}

zrHorseEQ zrChItemManager::Get_HorseEQ(int32_t iHorID) const {
    zrHorseEQ eq;
    for (const auto& r : _PItemList) {
        // Needs a real horse id, because 0 is what unequipped rows carry. A row whose count has
        // fallen to 0 no longer counts as worn.
        if (r->iHorseID != iHorID || r->iCnt <= 0) continue;
        switch (r->iItemNo / 1000) {
            case 1:
                eq.iMask = r->iItemNo;
                break;
            case 2:
                eq.iSock = r->iItemNo;
                break;
            case 3:
                eq.iNose = r->iItemNo;
                break;
            case 4:
                eq.iHoof = r->iItemNo;
                break;
            case 5:
                eq.iSeat = r->iItemNo;
                break;
            case 6:
                eq.iWhip = r->iItemNo;
                break;
            case 7:
                eq.iCloth = r->iItemNo;
                break;
            case 9:
                eq.iOther = r->iItemNo;
                break;
            default:
                break;
        }
    }
    return eq;
}

void zrChItemManager::Set_HorseItem(int32_t id, int32_t iHorID) {
    zrPItemData* item = Get_PItem(id);
    if (!item) {
        zrObjectManager::Error_Log("Set_HorseItem " + std::to_string(id) + " error");
        return;
    }
    const int32_t type = item->iItemNo / 1000;
    // A horse wears one row of a type: if it has 3001 on and 3002 is put on, 3001 goes back to 0.
    // With iHorID 0 this loop changes nothing and the row is simply taken off.
    for (const auto& r : _PItemList)
        if (r.get() != item && r->iHorseID == iHorID && r->iItemNo / 1000 == type) r->iHorseID = 0;
    item->iHorseID = iHorID;
}

bool zrChItemManager::Remove_EQ(int32_t iType, int32_t iHorID) {
    bool changed = false;
    for (const auto& r : _PItemList)
        if (r->iHorseID == iHorID && (iType == 0 || r->iItemNo / 1000 == iType)) {
            r->iHorseID = 0;
            changed = true;
        }
    return changed;
}

bool zrChItemManager::Add_ItemCnt(int32_t iItemNo, int32_t iCnt) {
    // Cut to 16 bits before the zero test, so an amount of 65536 becomes 0 and is refused.
    const auto amount = static_cast<int16_t>(iCnt);
    if (amount == 0) return false;
    zrPItemData* r = Get_Item(iItemNo);
    if (!r || r->iCnt == Common::ZR_ITEM_UNLIMIT) return false;
    // Added in 32 bits, then capped: 250 plus 10 stores 255, a count that both count methods leave
    // alone from then on.
    r->iCnt = static_cast<int16_t>(std::min<int32_t>(int32_t(r->iCnt) + amount, Common::ZR_ITEM_UNLIMIT));
    return true;
}

bool zrChItemManager::Sub_ItemCnt(int32_t iItemNo, int32_t iCnt) {
    const auto amount = static_cast<int16_t>(iCnt);
    if (amount == 0) return false;
    zrPItemData* r = Get_Item(iItemNo);
    if (!r || r->iCnt == Common::ZR_ITEM_UNLIMIT || r->iCnt <= 0) return false;
    // Stops at 0, so taking 5 from 3 leaves 0. The row stays in the list with that count.
    r->iCnt = static_cast<int16_t>(std::max<int32_t>(int32_t(r->iCnt) - amount, 0));
    return true;
}

bool zrChItemManager::Clear_Shirt() {
    auto shirt = [](const std::shared_ptr<zrPItemData>& r) {
        return r->iItemNo >= 7901 && r->iItemNo <= 7999;
    };
    // Checked first so that the list is rebuilt, and true returned, only when a shirt is there.
    // The rows kept are the same shared objects in the same order.
    if (std::none_of(_PItemList.begin(), _PItemList.end(), shirt)) return false;
    Rows kept;
    for (const auto& r : _PItemList)
        if (!shirt(r)) kept.push_back(r);
    _PItemList = std::move(kept);
    return true;
}
