// Fixture of the equipment and item card tests: the stable fixture with a
// documents folder for the item tables, small table and inventory rows, and
// the selected race horse.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrMessageManager.h"

namespace zr::test {

using zrcontent::Json;

// A table row of an item number with bonus {speed, energy, power, temper, grass, mud, genetic}.
inline Json Item_Row(int no, std::vector<int> ab, int maxStar = 5) {
    const char* keys[] = {"speed", "energy", "power", "temper", "grass", "mud", "genetic"};
    Json r = {
        {"enable", 1}, {"item_no", no}, {"max_star", maxStar}, {"name_en", "Item " + std::to_string(no)}};
    for (size_t k = 0; k < 7; ++k) r[keys[k]] = k < ab.size() ? ab[k] : 0;
    return r;
}
// An owned item.
inline Json Owned_Item(int id, int no, int cnt, int horse, int star = 0, std::vector<int> ab = {1}) {
    Json r = Item_Row(no, std::move(ab));
    r.erase("enable");
    r.erase("name_en");
    r["id"] = id, r["cnt"] = cnt, r["horse_id"] = horse, r["star"] = star;
    return r;
}
// A set row of members i1..i8 with a set bonus.
inline Json Set_Row(const std::string& name, std::vector<int> members, std::vector<int> ab) {
    Json r = Item_Row(0, std::move(ab));
    r.erase("enable"), r.erase("item_no"), r.erase("max_star");
    r["name_en"] = name;
    for (size_t k = 0; k < 8; ++k) r["i" + std::to_string(k + 1)] = k < members.size() ? members[k] : 0;
    return r;
}

class ItemFixture : public StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Use_Docs();
        Msg().Load_Message(true);
        OM->Get_RHorseManager()->Set_SelID(kHorse);
    }
    // Writes and loads the three item tables.
    void Tables(const Json& info, const Json& sets) {
        auto* fm = OM->Get_FileManager();
        ASSERT_TRUE(fm->Write_File(zrcontent::Make_Table(info), 0, "zrItemInfo.bytes"));
        ASSERT_TRUE(fm->Write_File(zrcontent::Make_Table(sets), 0, "zrItemSet.bytes"));
        ASSERT_TRUE(fm->Write_File(zrcontent::Make_Table(Json::array({{{"id", 1}, {"item_no", 1}}})), 0,
                                   "zrItemStar.bytes"));
        OM->Get_ItemManager()->Load_Item();
    }
    void Inventory(const Json& rows) {
        ASSERT_TRUE(Recv(Common::ZRS_CHAR_ITEM, 0, Json{{"item", rows}}.dump()));
    }
    zrChItemManager& Owned() { return *OM->Get_ChItemManager(); }
    // The open box's text ("" when none), then the box answered with OK or Yes.
    std::string Box() {
        if (!Msg().Is_Message()) return "";
        std::string t = Msg().Get_Text();
        Msg().Click_OK();
        H().advance(300);
        return t;
    }

    static constexpr int32_t kHorse = 4;
    static constexpr int32_t kOther = 2;
};

}  // namespace zr::test
