/*
 * Keeps the three item tables and answers lookups by scanning them in file order, so the first of
 * several matching rows wins. Apart from the tables, it binds the icon atlases of the interface
 * scene and chooses atlas and sprite from the range an item number falls in. The atlas handles
 * start empty, so ReLoad has to run before Set_ItemIcon can show anything.
 */
#include "stable/zrItemManager.h"

#include <cstdio>

#include "core/CommonConst.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"

namespace {

// Hands out the shared row itself, not a copy, so a caller's pointer keeps the row alive even if
// the list is replaced.
template <class Row, class Pred>
std::shared_ptr<const Row> First(const zrTableRows::List<Row>& list, Pred pred) {
    for (const auto& r : list)
        if (pred(*r)) return r;
    return nullptr;
}

}  // namespace

void zrItemManager::Load_Item() {
    _Load_ItemInfo();
    _Load_ItemSet();
    _Load_ItemStar();
}

int zrItemManager::_Load_ItemInfo() {
    return zrTableRows::Load("zrItemInfo.bytes", _ItemList);
}

int zrItemManager::_Load_ItemSet() {
    return zrTableRows::Load("zrItemSet.bytes", _SetList);
}

int zrItemManager::_Load_ItemStar() {
    return zrTableRows::Load("zrItemStar.bytes", _StarList);
}

std::shared_ptr<const zrItemData> zrItemManager::Get_ItemData(int32_t iItemNo) const {
    if (iItemNo == 0) return nullptr;
    return First(_ItemList, [&](const zrItemData& r) { return r.iItemNo == iItemNo; });
}

std::shared_ptr<const zrItemSet> zrItemManager::Get_ItemSet(int32_t iItemNo) const {
    // No test for 0 is needed here, because Has refuses it.
    return First(_SetList, [&](const zrItemSet& r) { return r.Has(iItemNo); });
}

std::shared_ptr<const zrItemStar> zrItemManager::Get_ItemStar(int32_t iItemNo) const {
    if (iItemNo == 0) return nullptr;
    return First(_StarList, [&](const zrItemStar& r) { return r.iItemNo == iItemNo; });
}

zrTableRows::List<zrItemData> zrItemManager::Get_ItemList(int32_t iType) const {
    zrTableRows::List<zrItemData> out;
    // Integer division puts 7000 to 7999 in type 7, while horses and currencies, being below 1000,
    // come out as type 0.
    for (const auto& r : _ItemList)
        if (r->iItemNo / 1000 == iType) out.push_back(r);
    return out;
}

plat::UiAtlas* zrItemManager::Get_EQIcon(int iType) const {
    return iType >= 0 && iType < EQ_SLOTS ? _EQIcon[iType].get() : nullptr;
}

void zrItemManager::ReLoad() {
    using plat::UiAtlas;
    _MailIcon = zrObjectManager::Find<UiAtlas>("Player_mail_icon_atlas");
    _HorseIcon = zrObjectManager::Find<UiAtlas>("horse_icon_atlas");
    // The names run from "eq-0000_atlas" to "eq-11000_atlas". Slot 8 is left out because its atlas
    // names end in a language and are chosen by region below.
    for (int k = 0; k < EQ_SLOTS; ++k)
        if (k != 8) _EQIcon[k] = zrObjectManager::Find<UiAtlas>("eq-" + std::to_string(k) + "000_atlas");
    const bool eng = zrProfile::Get_Region() != 0;
    const char* first = eng ? "eq-8000_atlas_eng" : "eq-8000_atlas_chi";
    const char* second = eng ? "eq-8000_atlas_chi" : "eq-8000_atlas_eng";
    _EQIcon[8] = zrObjectManager::Find<UiAtlas>(first);
    // When the atlas of the preferred language is not found, the other language stands in for it.
    if (!_EQIcon[8]) _EQIcon[8] = zrObjectManager::Find<UiAtlas>(second);
}

void zrItemManager::Set_ItemIcon(plat::UiSprite* s, int32_t iItemNo, int32_t iParam) const {
    if (!s) return;
    // A missing atlas leaves the sprite without one, so it shows nothing.
    auto use = [s](plat::UiAtlas* a, std::string sprite) {
        std::string name = a ? a->name() : std::string();
        if (s->atlas != name) s->atlas = std::move(name);
        s->sprite = std::move(sprite);
    };
    plat::UiAtlas* mail = _MailIcon.get();
    if (iItemNo == 0) {
        // Only the sprite name is cleared; the atlas stays set.
        s->sprite.clear();
    } else if (iItemNo >= Common::ZR_ITEM_RANDOM_BOX && iItemNo <= 10999) {
        // Random boxes share one sprite in the atlas of slot 1. The general gear range further
        // down also covers their numbers, so this branch has to come first.
        use(_EQIcon[1].get(), "eq_10001");
    } else if (iItemNo >= 1 && iItemNo <= 99) {
        // Coat 12 gives "icon_12"; coat 0 falls back to a fixed sprite of the mail atlas.
        if (iParam != 0)
            use(_HorseIcon.get(), "icon_" + std::to_string(iParam));
        else
            use(mail, "mail_type_06");
    } else if (iItemNo == Common::ZR_ITEM_CASH || iItemNo == Common::ZR_ITEM_FREE_CASH) {
        use(mail, "mail_type_08");
    } else if (iItemNo == Common::ZR_ITEM_POINT || iItemNo == Common::ZR_ITEM_FREE_POINT) {
        use(mail, "mail_type_09");
    } else if (iItemNo == Common::ZR_ITEM_STONE) {
        use(mail, "mail_type_10");
    } else if (iItemNo == Common::ZR_ITEM_WPOINT) {
        use(mail, "mail_type_11");
    } else if (iItemNo >= 1000 && iItemNo <= 11999) {
        // The range test allows at most five digits, so "eq_11999" needs 9 bytes, and it also
        // keeps the atlas index below within 1..11.
        char name[16];
        std::snprintf(name, sizeof name, "eq_%03d", static_cast<int>(iItemNo));
        use(_EQIcon[iItemNo / 1000].get(), name);
    } else {
        // Numbers outside the ranges above, negative ones included, share this sprite.
        use(mail, "mail_type_07");
    }
}
