// The item, jockey, level and title tables from their data files, the item
// icons, and the inventory with its local changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrPayload.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/BZip2.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrLevelManager.h"
#include "stable/zrTitleManager.h"
#include "tests/stable/StableFixture.h"
#include "tools/content/ContentGen.h"

namespace {

using zrcontent::Json;

// Exercises the data tables and the inventory through their managers. Table tests write packed
// files into the folder set up by Use_Docs, run a loader, and then check its result, the row
// counts, the lookups and the logged errors. Inventory tests need no files: they deliver a
// ZRS_CHAR_ITEM message and then change the rows through the manager. A file has to be in place
// before its loader runs, and Errors is cleared before a step whose log is checked, since it
// gathers lines across calls.
class TablesTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Docs = Use_Docs();
        Items = OM->Get_ItemManager();
        Inventory = OM->Get_ChItemManager();
    }
    // Writes the bytes as they are, so a test can store a broken stream; the overload for rows
    // packs them with Make_Table first.
    void Put(const std::string& file, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(bytes, 0, file));
    }
    void Put(const std::string& file, const Json& rows) { Put(file, zrcontent::Make_Table(rows)); }
    void Remove(const std::string& file) { OM->Get_FileManager()->Delete_File(file); }
    // An unknown file name throws in at instead of quietly writing an empty table.
    void Content(const std::string& file) { Put(file, zrcontent::Table_Rows().at(file)); }
    // Load_Item fills items, sets and stars together, so all three files are written before it
    // runs.
    void Load_Content() {
        for (const char* f : {"zrItemInfo.bytes", "zrItemSet.bytes", "zrItemStar.bytes"}) Content(f);
        Items->Load_Item();
    }
    // The result only says that the message was taken: texts that cannot be read return true as
    // well, so failures show in Errors and in the list.
    bool Inventory_Msg(const Json& j) { return Recv(Common::ZRS_CHAR_ITEM, 0, j.dump()); }

    std::string Docs;
    zrItemManager* Items = nullptr;
    zrChItemManager* Inventory = nullptr;
};

// Every row table: a load that reads rows replaces the rows, anything else keeps them.
TEST_F(TablesTest, RowTablesLoadWholeOrKeepWhatTheyHave) {
    // Pairs each file's loader with its row count, so the same sequence runs over five tables held
    // by three managers.
    struct Loader {
        const char* file;
        std::function<int()> load;
        std::function<size_t()> count;
    };
    auto* jm = OM->Get_JockeyManager();
    auto* lm = OM->Get_LevelManager();
    const Loader loaders[] = {
        {"zrItemInfo.bytes", [&] { return Items->_Load_ItemInfo(); }, [&] { return Items->Get_ItemCount(); }},
        {"zrItemSet.bytes", [&] { return Items->_Load_ItemSet(); }, [&] { return Items->Get_SetCount(); }},
        {"zrItemStar.bytes", [&] { return Items->_Load_ItemStar(); }, [&] { return Items->Get_StarCount(); }},
        {"zrJockey.bytes", [&] { return jm->Load_Jockey(); }, [&] { return jm->Get_JockeyCount(); }},
        {"zrLevelInfo.bytes", [&] { return lm->_Load_LevelInfo(); }, [&] { return lm->Get_LevelCount(); }},
    };
    const auto tables = zrcontent::Table_Rows();
    for (const Loader& l : loaders) {
        SCOPED_TRACE(l.file);
        const std::string line = std::string("Load ") + l.file + " error";
        Errors.clear();
        EXPECT_EQ(l.load(), 0) << "missing";
        EXPECT_TRUE(Logged_Error(line));
        // Forty letters x are not a bzip2 stream, so the load fails while unpacking, before any
        // JSON is read.
        Put(l.file, std::vector<uint8_t>(40, 'x'));
        EXPECT_EQ(l.load(), 0) << "corrupt stream";
        // This file unpacks and parses well, yet a table without rows still counts as a failed
        // load.
        Put(l.file, Json::array());
        EXPECT_EQ(l.load(), 0) << "[]";
        EXPECT_EQ(l.count(), 0u);

        const size_t rows = tables.at(l.file).size();
        // Guards the checks below: with no generated rows, a loader that did nothing would pass
        // the count comparison.
        ASSERT_GT(rows, 0u);
        Content(l.file);
        EXPECT_EQ(l.load(), 1);
        EXPECT_EQ(l.count(), rows);
        // Loading again must replace the rows; a loader that appended would show twice the count
        // here.
        EXPECT_EQ(l.load(), 1) << "a second load";
        EXPECT_EQ(l.count(), rows) << "one copy";
        Put(l.file, Json::array());
        EXPECT_EQ(l.load(), 0);
        EXPECT_EQ(l.count(), rows) << "[] keeps the rows";
        Remove(l.file);
        Errors.clear();
        EXPECT_EQ(l.load(), 0);
        EXPECT_TRUE(Logged_Error(line));
        EXPECT_EQ(l.count(), rows) << "a missing file keeps the rows";
    }
}

TEST_F(TablesTest, ABzip2BombStopsAtTheCap) {
    Load_Content();
    const size_t rows = Items->Get_ItemCount();
    // Valid JSON text longer than the cap: an array of one long string.
    std::string text = "[\"" + std::string(zrFileManager::MAX_TABLE + 1024, 'a') + "\"]";
    plat::BZip2 bz;
    auto bytes =
        bz.compress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    ASSERT_LT(bytes.size(), 64u * 1024);
    Put("zrItemInfo.bytes", bytes);
    Errors.clear();
    EXPECT_EQ(Items->_Load_ItemInfo(), 0);
    EXPECT_TRUE(Logged_Error("Load zrItemInfo.bytes error"));
    // The rows loaded at the start survive, so stopping at the cap acts like any other failed
    // load.
    EXPECT_EQ(Items->Get_ItemCount(), rows);
}

TEST_F(TablesTest, ItemLookups) {
    Load_Content();
    EXPECT_EQ(Items->Get_ItemData(0), nullptr);
    EXPECT_EQ(Items->Get_ItemData(1234), nullptr);
    auto whip = Items->Get_ItemData(6002);
    ASSERT_TRUE(whip);
    EXPECT_TRUE(whip->bEnable);
    EXPECT_EQ(whip->iMaxStar, 5);
    EXPECT_EQ(whip->stName, "Whip 2");
    // 6002 % 7 is 3, so the expected energy is (3 + 1) % 5 = 4.
    EXPECT_EQ(whip->Ab.iEnergy, (6002 % 7 + 1) % 5);

    std::vector<int32_t> training;
    std::vector<bool> enabled;
    for (const auto& r : Items->Get_ItemList(8))
        training.push_back(r->iItemNo), enabled.push_back(r->bEnable);
    // Order is part of the check: the 84xx items lead the list, and the rest follow by rising
    // number.
    EXPECT_EQ(training, (std::vector<int32_t>{8401, 8402, 8403, 8001, 8002, 8003, 8004, 8005, 8006, 8055,
                                              8101, 8102, 8103, 8104, 8105, 8106, 8150, 8160, 8203, 8304}));
    // Item 8160, at index 17, is disabled yet still listed, so callers of Get_ItemList have to
    // look at bEnable themselves.
    std::vector<bool> want(20, true);
    want[17] = false;  // 8160
    EXPECT_EQ(enabled, want);

    auto set = Items->Get_ItemSet(7001);
    ASSERT_TRUE(set) << "found through its eighth member";
    EXPECT_EQ(set->stName, "Racing Set");
    EXPECT_EQ(Items->Get_ItemSet(1001), set);
    EXPECT_EQ(Items->Get_ItemSet(0), nullptr) << "empty places do not match 0";

    auto star = Items->Get_ItemStar(1001);
    ASSERT_TRUE(star);
    // Get_Rate counts from 0, so index 16 reads r17. Indexes -1 and 30 lie just outside the thirty
    // rates and give 0 instead of reading past the ends.
    struct {
        int index, rate;
    } rates[] = {{-1, 0}, {0, 92}, {15, 47}, {16, 0}, {29, 5}, {30, 0}};
    for (auto c : rates) EXPECT_EQ(star->Get_Rate(c.index), c.rate) << c.index;
    EXPECT_EQ(Items->Get_ItemStar(1002)->Get_Rate(16), 44) << "only 1001 lacks r17";
    EXPECT_EQ(star->iM3, 9000);
    EXPECT_EQ(star->iStarRate2, 10);
    EXPECT_EQ(star->Ab2.iSpeed, 2);
    EXPECT_EQ(star->Get_Ab(0), nullptr);
    EXPECT_EQ(star->Get_Ab(6), nullptr);
}

TEST_F(TablesTest, AbilitiesAreSixteenBit) {
    const plat::Json j = {{"speed", 70000}, {"energy", -3}, {"genetic", 32767}};
    zrItemAbility a;
    // Values keep their low 16 bits: 70000 - 65536 = 4464. A key that is absent, such as mud,
    // reads as 0.
    a.Set_Data(&j);
    EXPECT_EQ(a.iSpeed, 4464);
    EXPECT_EQ(a.iEnergy, -3);
    EXPECT_EQ(a.iMud, 0);
    zrItemAbility one;
    one.iGenetic = 1, one.iEnergy = 5;
    a.Add_Ability(&one);
    a.Add_Ability(nullptr);
    // The sum wraps as well, 32767 + 1 becoming -32768, and adding a null ability changes nothing.
    EXPECT_EQ(a.iGenetic, -32768);
    EXPECT_EQ(a.iEnergy, 2);
}

TEST_F(TablesTest, ItemIcons) {
    // The equipment atlases of the bundle, as an interface load leaves them.
    for (int n : {1, 7}) {
        auto* a = H().engine().createNode("eq-" + std::to_string(n) + "000_atlas");
        a->addComponent<plat::UiAtlas>();
    }
    // ReLoad picks up the atlases that exist at that moment, so the nodes have to be created
    // first.
    Items->ReLoad();
    ASSERT_NE(Items->Get_MailIcon(), nullptr);
    auto* node = H().engine().createNode("icon");
    auto* s = node->addComponent<plat::UiSprite>();
    // Equipment takes its atlas from the thousands and its sprite from the full number, as 7012
    // does; 10500 is an exception and shows eq_10001 from the first atlas. Only number 5 depends
    // on param here: 12 gives icon_12, 0 a mail icon. Numbers without a rule, such as 12000 and
    // -1, end on mail_type_07.
    struct {
        int32_t no, param;
        const char *atlas, *sprite;
    } cases[] = {
        {105, 0, "Player_mail_icon_atlas", "mail_type_07"},
        {10500, 0, "eq-1000_atlas", "eq_10001"},
        {5, 12, "horse_icon_atlas", "icon_12"},
        {5, 0, "Player_mail_icon_atlas", "mail_type_06"},
        {100, 0, "Player_mail_icon_atlas", "mail_type_08"},
        {103, 0, "Player_mail_icon_atlas", "mail_type_08"},
        {101, 0, "Player_mail_icon_atlas", "mail_type_09"},
        {104, 0, "Player_mail_icon_atlas", "mail_type_09"},
        {102, 0, "Player_mail_icon_atlas", "mail_type_10"},
        {106, 0, "Player_mail_icon_atlas", "mail_type_11"},
        {7012, 0, "eq-7000_atlas", "eq_7012"},
        {8402, 0, "eq-8000_atlas_eng", "eq_8402"},
        {12000, 0, "Player_mail_icon_atlas", "mail_type_07"},
        {-1, 0, "Player_mail_icon_atlas", "mail_type_07"},
        {2001, 0, "", "eq_2001"},  // no sock atlas loaded: nothing to show
    };
    for (auto c : cases) {
        Items->Set_ItemIcon(s, c.no, c.param);
        EXPECT_EQ(s->atlas, c.atlas) << c.no;
        EXPECT_EQ(s->sprite, c.sprite) << c.no;
    }
    Items->Set_ItemIcon(s, 0, 0);
    EXPECT_EQ(s->sprite, "") << "0 clears the sprite";
    // No check follows: the call only has to return when there is no sprite to write to.
    Items->Set_ItemIcon(nullptr, 1001, 0);

    // Without the English training atlas the other one serves.
    H().engine().destroyImmediate(H().engine().find<plat::Node>("eq-8000_atlas_eng"));
    H().engine().createNode("eq-8000_atlas_chi")->addComponent<plat::UiAtlas>();
    Items->ReLoad();
    Items->Set_ItemIcon(s, 8001, 0);
    EXPECT_EQ(s->atlas, "eq-8000_atlas_chi");
    EXPECT_EQ(s->sprite, "eq_8001");
}

// One inventory row in the shape of the server's message. Speed is fixed at 2 so that ability
// checks have a known base.
Json Owned(int id, int no, int cnt, int horse, int star = 0) {
    return {{"id", id}, {"item_no", no}, {"cnt", cnt}, {"horse_id", horse}, {"star", star}, {"speed", 2}};
}

TEST_F(TablesTest, InventoryMessageReplacesTheListWhole) {
    ASSERT_TRUE(Inventory_Msg({{"item", {Owned(1, 1001, 1, 0), Owned(2, 2001, 3, 0)}}}));
    // Ids 1 and 2 are absent from this second message, so they must vanish; a merge would leave
    // four rows. Two rows share number 6001 to tell a lookup by item number from one by row id.
    ASSERT_TRUE(Inventory_Msg({{"item", {Owned(3, 6001, 1, 4), Owned(4, 6001, 2, 0)}}}));
    ASSERT_EQ(Inventory->Get_List().size(), 2u);
    EXPECT_EQ(Inventory->Get_PItem(1), nullptr);
    EXPECT_EQ(Inventory->Get_Item(6001)->id, 3) << "the first row of the number";
    EXPECT_EQ(Inventory->Get_PItem(4)->iCnt, 2);
    EXPECT_EQ(Inventory->Get_PItem(3)->Ab.iSpeed, 2);
    EXPECT_EQ(Inventory->Get_Item(0), nullptr);
    EXPECT_EQ(Inventory->Get_PItem(0), nullptr);

    // Texts that do not parse, or no text, change nothing; no "item" empties.
    for (std::string bad : {"{\"item\": [", "[1, 2]", "nonsense"}) {
        Errors.clear();
        EXPECT_TRUE(Recv(Common::ZRS_CHAR_ITEM, 0, bad));
        EXPECT_EQ(Inventory->Get_List().size(), 2u) << bad;
        EXPECT_FALSE(Errors.empty()) << bad;
    }
    // A message with no text at all also keeps the rows, in contrast to the empty array below,
    // which is a valid list and clears them.
    EXPECT_TRUE(Recv(Common::ZRS_CHAR_ITEM, 0, nullptr));
    EXPECT_EQ(Inventory->Get_List().size(), 2u);
    ASSERT_TRUE(Inventory_Msg({{"item", Json::array()}}));
    EXPECT_TRUE(Inventory->Get_List().empty());
}

TEST_F(TablesTest, Counts) {
    ASSERT_TRUE(Inventory_Msg(
        {{"item",
          {Owned(1, 8001, 250, 0), Owned(2, 8002, 255, 0), Owned(3, 8101, 2, 0), Owned(4, 8402, 0, 0)}}}));
    // Counts stay within 0 and 255. A change that overshoots is cut and succeeds, so 250 + 10
    // gives 255 and 2 - 3 gives 0, but one that starts at the limit is refused. A count of 255
    // cannot be lowered either. 65536 is refused both ways; its low 16 bits are all 0.
    struct {
        const char* what;
        bool add;
        int32_t no, amount;
        bool ok;
        int cnt;
    } cases[] = {
        {"250 + 10", true, 8001, 10, true, 255}, {"255 + 1", true, 8002, 1, false, 255},
        {"255 - 1", false, 8002, 1, false, 255}, {"2 - 3", false, 8101, 3, true, 0},
        {"0 - 1", false, 8402, 1, false, 0},     {"amount of 65536", true, 8402, 65536, false, 0},
        {"0 + 3", true, 8402, 3, true, 3},       {"amount of 65536 taken", false, 8402, 65536, false, 3},
        {"no row", true, 9001, 1, false, -1},    {"item 0", true, 0, 1, false, -1},
    };
    // The cases share one inventory and depend on their order: the 3 added to 8402 is what the
    // later refused subtraction must leave.
    for (auto c : cases) {
        EXPECT_EQ(c.add ? Inventory->Add_ItemCnt(c.no, c.amount) : Inventory->Sub_ItemCnt(c.no, c.amount),
                  c.ok)
            << c.what;
        // A cnt of -1 marks a number without a row, where Get_Item has no count to read.
        if (c.cnt >= 0) {
            EXPECT_EQ(Inventory->Get_Item(c.no)->iCnt, c.cnt) << c.what;
        }
    }
}

TEST_F(TablesTest, EquipmentPerHorse) {
    ASSERT_TRUE(Inventory_Msg(
        {{"item",
          {Owned(1, 6001, 1, 7), Owned(2, 6002, 1, 0), Owned(3, 6001, 1, 8), Owned(4, 1001, 0, 7),
           Owned(5, 8001, 5, 7), Owned(6, 9001, 1, 7), Owned(7, 9002, 1, 7)}}}));
    zrHorseEQ eq = Inventory->Get_HorseEQ(7);
    EXPECT_EQ(eq.iWhip, 6001);
    EXPECT_EQ(eq.iMask, 0) << "a count of 0 is not worn";
    EXPECT_EQ(eq.iOther, 9002) << "the later row wins";

    // Takes a row id, not an item number. Putting row 2 on horse 7 sets the horse's earlier whip,
    // row 1, back to horse 0, so a horse never ends up with two whips from this call.
    Inventory->Set_HorseItem(2, 7);
    EXPECT_EQ(Inventory->Get_PItem(2)->iHorseID, 7);
    EXPECT_EQ(Inventory->Get_PItem(1)->iHorseID, 0) << "one whip a horse";
    EXPECT_EQ(Inventory->Get_PItem(3)->iHorseID, 8) << "the other horse keeps its whip";
    EXPECT_EQ(Inventory->Get_PItem(5)->iHorseID, 7) << "another type stays";
    EXPECT_EQ(Inventory->Get_HorseEQ(7).iWhip, 6002);
    Errors.clear();
    Inventory->Set_HorseItem(99, 7);
    EXPECT_TRUE(Logged_Error("Set_HorseItem 99 error"));

    std::vector<int32_t> ids;
    // The arguments are count, type and horse. Row 2 is left out because horse 7 now wears it,
    // while row 1 was freed by the swap above.
    for (const auto& r : Inventory->Get_PItemList(1, 6, 8)) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3})) << "free or on horse 8";
    ids.clear();
    for (const auto& r : Inventory->Get_PItemList(6)) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(Inventory->Get_PItemList(2, 6, 8).empty()) << "counts of 1";

    // Horse 7 had two rows of type 9, and iOther can only reach 0 if both are freed. The second
    // call finds none left and returns false.
    EXPECT_TRUE(Inventory->Remove_EQ(9, 7));
    EXPECT_EQ(Inventory->Get_HorseEQ(7).iOther, 0);
    EXPECT_EQ(Inventory->Get_PItem(2)->iHorseID, 7);
    EXPECT_FALSE(Inventory->Remove_EQ(9, 7));
    // Type 0 stands for every type, so even the 8001 row comes off horse 7, while horse 8 is
    // untouched.
    EXPECT_TRUE(Inventory->Remove_EQ(0, 7));
    EXPECT_EQ(Inventory->Get_PItem(5)->iHorseID, 0);
    EXPECT_EQ(Inventory->Get_PItem(3)->iHorseID, 8);
}

TEST_F(TablesTest, ClearShirtRemovesTheGroupShirtsOnly) {
    ASSERT_TRUE(Inventory_Msg(
        {{"item",
          {Owned(1, 7900, 1, 0), Owned(2, 7901, 1, 3), Owned(3, 7999, 1, 0), Owned(4, 8000, 1, 0)}}}));
    // The numbers 7901 to 7999 go, even the one worn by horse 3; 7900 and 8000 mark the two edges
    // that stay. The result tells whether a row was removed, hence false the second time.
    EXPECT_TRUE(Inventory->Clear_Shirt());
    std::vector<int32_t> left;
    for (const auto& r : Inventory->Get_List()) left.push_back(r->iItemNo);
    EXPECT_EQ(left, (std::vector<int32_t>{7900, 8000}));
    EXPECT_FALSE(Inventory->Clear_Shirt());
}

TEST_F(TablesTest, StarLevelsAddTheirBonus) {
    Load_Content();
    auto star = Items->Get_ItemStar(1001);
    ASSERT_TRUE(star);
    zrPItemData item;
    // Dumping and parsing again turns the generator's Json into the plat::Json that Set_Data
    // reads.
    const auto j = plat::Json::parse(Owned(1, 1001, 1, 0, 13).dump());
    item.Set_Data(&j);
    item.Cal_Ability(star.get());
    // Star 13 falls in the second star level, so Ab2 is added to the row's own speed of 2. The row
    // has no genetic value, so that one comes from Ab2 alone.
    EXPECT_EQ(item.Ab.iSpeed, 2 + star->Ab2.iSpeed);
    EXPECT_EQ(item.Ab.iGenetic, star->Ab2.iGenetic);
    Errors.clear();
    item.iStar = 3;
    // Taken after the first bonus, so the comparison also shows that a failed call does not take
    // that bonus away. Star 3 is below the first level and gives level 0, which has no abilities.
    const zrItemAbility before = item.Ab;
    item.Cal_Ability(star.get());
    EXPECT_EQ(item.Ab, before);
    EXPECT_TRUE(Logged_Error("Cal_Ability star level 0 error"));
    item.Cal_Ability(nullptr);
    EXPECT_EQ(item.Ab, before);
}

TEST_F(TablesTest, LevelsAndJockeysByNumber) {
    Content("zrLevelInfo.bytes");
    auto* lm = OM->Get_LevelManager();
    lm->Load_Level();
    ASSERT_TRUE(lm->Get_LevelData(13));
    EXPECT_EQ(lm->Get_LevelData(12)->iMaxFriend, 30);
    EXPECT_EQ(lm->Get_LevelData(13)->iMaxFriend, 35);
    EXPECT_EQ(lm->Get_LevelData(13)->iSMud, 1);
    EXPECT_EQ(lm->Get_LevelData(12)->iSMud, 0);
    EXPECT_EQ(lm->Get_LevelData(100), nullptr);
    // The table now holds a row numbered 0, yet looking up 0 still finds nothing: zero is not a
    // usable level.
    Put("zrLevelInfo.bytes", Json::array({{{"level", 0}}}));
    lm->Load_Level();
    EXPECT_EQ(lm->Get_LevelData(0), nullptr);

    // Number 3 appears twice and the first row wins, as the name Max shows. Its price wraps to
    // 40000 - 65536 = -25536 and its point to 70000 - 65536 = 4464; both are logged, but the load
    // still succeeds.
    Put("zrJockey.bytes", Json::array({{{"j_no", 0}, {"price", 1}},
                                       {{"j_no", 3}, {"price", 40000}, {"point", 70000}, {"name_en", "Max"}},
                                       {{"j_no", 3}, {"price", 5}}}));
    auto* jm = OM->Get_JockeyManager();
    Errors.clear();
    EXPECT_EQ(jm->Load_Jockey(), 1);
    EXPECT_EQ(jm->Get_JockeyData(0), nullptr);
    auto j = jm->Get_JockeyData(3);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->iPrice, -25536);
    EXPECT_EQ(j->iPoint, 4464);
    EXPECT_EQ(j->stName, "Max");
    EXPECT_TRUE(Logged_Error("Jockey 3 price 40000 is out of range, read as -25536"));
    EXPECT_TRUE(Logged_Error("Jockey 3 point 70000 is out of range, read as 4464"));
}

TEST_F(TablesTest, TitlesReplaceWholeExceptWhenTheFileIsMissing) {
    auto* tm = OM->Get_TitleManager();
    Errors.clear();
    EXPECT_FALSE(tm->Load_Title());
    EXPECT_TRUE(Logged_Error("Load zrTitleInfo.bytes error"));
    EXPECT_EQ(tm->Get_Title(1000), nullptr);

    Content("zrTitleInfo.bytes");
    EXPECT_TRUE(tm->Load_Title());
    EXPECT_EQ(tm->Get_Name(1000), "Newcomer");
    EXPECT_EQ(zrPayload::Text(*tm->Get_Title(1000), "desc_en").value_or(""),
              "Every rider starts here.\\nWin to earn more.")
        << "a backslash and n, as stored";
    EXPECT_EQ(tm->Get_Name(0), "");
    EXPECT_EQ(tm->Get_Title(0), nullptr);

    Put("zrTitleInfo.bytes", Json::array({{{"title_no", 5}, {"title_tw", "X"}}}));
    EXPECT_TRUE(tm->Load_Title());
    // The row exists but holds only title_tw, so the name is empty; an empty name therefore does
    // not prove that a title is missing.
    EXPECT_EQ(tm->Get_Name(5), "");
    ASSERT_NE(tm->Get_Title(5), nullptr);
    EXPECT_EQ(tm->Get_Title(1000), nullptr) << "replaced whole";

    Remove("zrTitleInfo.bytes");
    EXPECT_FALSE(tm->Load_Title());
    EXPECT_NE(tm->Get_Title(5), nullptr) << "a missing file keeps the table";
    // Titles differ from the row tables here: a corrupt or empty file clears what was loaded.
    // False from Load_Title thus does not say whether the old titles are still there.
    Put("zrTitleInfo.bytes", std::vector<uint8_t>(40, 'x'));
    EXPECT_FALSE(tm->Load_Title());
    EXPECT_EQ(tm->Get_Title(5), nullptr) << "a corrupt file empties it";
    Content("zrTitleInfo.bytes");
    // Fills the table again so that the empty array has something to clear.
    ASSERT_TRUE(tm->Load_Title());
    Put("zrTitleInfo.bytes", Json::array());
    EXPECT_FALSE(tm->Load_Title());
    EXPECT_EQ(tm->Get_TitleCount(), 0u) << "[] empties it";
}

TEST_F(TablesTest, OfferRepliesThatDoNotParseAreNotCached) {
    auto* jm = OM->Get_JockeyManager();
    // The last three are valid JSON but unusable: an object without fields, an array around the
    // object, and a reply lacking r_no.
    for (std::string bad : {"nonsense", "{}", R"([{"h_id":1,"r_no":2}])", R"({"h_id":1})"}) {
        Errors.clear();
        EXPECT_TRUE(Recv(Common::ZRS_MATCH_JOCKEY, 0, bad));
        EXPECT_FALSE(Errors.empty()) << bad;
    }
    EXPECT_TRUE(Recv(Common::ZRS_MATCH_JOCKEY, 0, nullptr));
    EXPECT_TRUE(jm->Get_Buffer().empty());
    Take();
    // Had a bad reply been cached under zeros, this call would be answered from it; the request
    // being sent shows that nothing was stored.
    jm->Load_Jockey(0, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"send 520/0/0"})) << "nothing answers for race 0, horse 0";

    ASSERT_TRUE(Recv(Common::ZRS_MATCH_JOCKEY, 0, R"({"h_id":12,"r_no":7,"jockey":[1,2,3,4,5]})"));
    // A complete reply is passed on with its text unchanged.
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(rf 36/0 {"h_id":12,"r_no":7,"jockey":[1,2,3,4,5]})"}));
}

TEST_F(TablesTest, TheTopBarShowsTheTitleObject) {
    Content("zrTitleInfo.bytes");
    // Titles have to be loaded before On_Visible, which looks up the name and builds the sprite
    // name from n and the title number.
    ASSERT_TRUE(OM->Get_TitleManager()->Load_Title());
    auto* top = GUI->Get_Form(Common::ZR_FORM_MAIN_TOP);
    ASSERT_NE(top, nullptr);
    top->On_Visible();  // a player without a title wears 1000
    EXPECT_EQ(top->Find_Label(300)->getText(), "Newcomer");
    EXPECT_EQ(top->Find_Sprite(300)->sprite, "n1000");
}

}  // namespace
