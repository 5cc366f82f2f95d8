// Fixture of the star upgrade tests: the item fixture with item and star rows
// of the upgrade's own, the player's totals, and the look-ups the three forms'
// tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/breeding/ItemFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrIFormBase.h"

namespace zr::test {

// A star row: step into level m costs 100 m cash, stone bonus 5 m, rate
// r(n) = 90 - n, level l adds temper l and power 2 l.
inline Json Star_Row(int no) {
    Json r = {{"id", no}, {"item_no", no}};
    for (int m = 1; m <= 5; ++m) {
        r["m" + std::to_string(m)] = 100 * m;
        r["sr" + std::to_string(m)] = 5 * m;
        r["temper" + std::to_string(m)] = m;
        r["power" + std::to_string(m)] = 2 * m;
    }
    for (int n = 1; n <= 30; ++n) r["r" + std::to_string(n)] = 90 - n;
    return r;
}

class StarFixture : public ItemFixture {
protected:
    // Item rows of every number, star rows of those in stars.
    void Star_Tables(const std::vector<int>& items, const std::vector<int>& stars) {
        Json info = Json::array(), rows = Json::array();
        for (int no : items) info.push_back(Item_Row(no, {1}));
        for (int no : stars) rows.push_back(Star_Row(no));
        auto* fm = OM->Get_FileManager();
        ASSERT_TRUE(fm->Write_File(zrcontent::Make_Table(info), 0, "zrItemInfo.bytes"));
        ASSERT_TRUE(fm->Write_File(zrcontent::Make_Table(Json::array()), 0, "zrItemSet.bytes"));
        ASSERT_TRUE(fm->Write_File(zrcontent::Make_Table(rows), 0, "zrItemStar.bytes"));
        OM->Get_ItemManager()->Load_Item();
    }
    zrCharData& Char() { return *OM->Get_CharManager()->Get_PData(); }
    void Totals(int64_t cash, int32_t freeCash, int32_t point, int32_t freePoint, int32_t stone) {
        Char().iCash64 = cash, Char().iFreeCash = freeCash, Char().iPoint = point,
        Char().iFreePoint = freePoint;
        Char().iStone = stone;
    }
    bool Shows(zrIFormBase* f, int32_t sprite, plat::Node* p = nullptr) {
        auto* s = f->Find_Sprite(sprite, p);
        return s && s->node()->activeInHierarchy();
    }
    std::string Sprite(zrIFormBase* f, int32_t id, plat::Node* p = nullptr) {
        return f->Find_Sprite(id, p)->sprite;
    }
    std::string Label(zrIFormBase* f, int32_t id, plat::Node* p = nullptr) {
        return f->Find_Label(id, p)->getText();
    }
    // The record's refresh codes, sounds and sends, without the other entries.
    std::vector<std::string> Events_Of(const char* head) {
        std::vector<std::string> out;
        for (auto& e : Events)
            if (e.rfind(head, 0) == 0) out.push_back(e);
        return out;
    }
};

}  // namespace zr::test
