// Item tables (info, sets, stars) and the icon of any item number.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrItemData.h"
#include "stable/zrTableRows.h"

class zrItemManager : public zrIManager {
public:
    static constexpr int EQ_SLOTS = 12;  // item types 0..11

    // Loads the info, set and star tables, in that order.
    void Load_Item();

    // First row in file order with that item number; null for 0 or none.
    std::shared_ptr<const zrItemData> Get_ItemData(int32_t iItemNo) const;
    // First set that has the item among its members; null for 0 or none.
    std::shared_ptr<const zrItemSet> Get_ItemSet(int32_t iItemNo) const;
    std::shared_ptr<const zrItemStar> Get_ItemStar(int32_t iItemNo) const;
    // Every row of the type (item number / 1000) in file order, disabled ones included.
    zrTableRows::List<zrItemData> Get_ItemList(int32_t iType) const;

    // Makes s show the icon of an item number; iParam is the coat of a horse (1-99).
    void Set_ItemIcon(plat::UiSprite* s, int32_t iItemNo, int32_t iParam) const;
    plat::UiAtlas* Get_MailIcon() const { return _MailIcon.get(); }
    plat::UiAtlas* Get_EQIcon(int iType) const;

    // Binds the atlases of the freshly loaded interface scene.
    void ReLoad() override;

    size_t Get_ItemCount() const { return _ItemList.size(); }
    size_t Get_SetCount() const { return _SetList.size(); }
    size_t Get_StarCount() const { return _StarList.size(); }

    // ---- public for tests ----
    int _Load_ItemInfo();
    int _Load_ItemSet();
    int _Load_ItemStar();

private:
    plat::Handle<plat::UiAtlas> _MailIcon;
    plat::Handle<plat::UiAtlas> _HorseIcon;
    std::array<plat::Handle<plat::UiAtlas>, EQ_SLOTS> _EQIcon{};
    zrTableRows::List<zrItemSet> _SetList;
    zrTableRows::List<zrItemData> _ItemList;
    zrTableRows::List<zrItemStar> _StarList;
};
