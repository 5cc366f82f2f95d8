// The group manager: the level table from its file (file order, first row of a
// level, failures), the info record replaced and patched in place, the group
// list, the logo change and the logo names.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "groups/zrFormGroupIcon.h"
#include "groups/zrGroupManager.h"
#include "platform/ui/UiSprite.h"
#include "tests/stable/StableFixture.h"
#include "tests/support/ShippedTable.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Checks the group manager by its getters, its log and the actions it raises, using table files
// written into a temporary folder and replies played in with Recv. The state builds up within a
// test: a record, list or table left by one step is what the next one replaces, patches or must
// leave alone, so the steps cannot be reordered. Take and Errors.clear mark where the measuring of
// a step begins.
class GroupManagerTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Use_Docs();
        GM = OM->Get_GroupManager();
        // The tests start from a manager without a group record, a state with answers of its own.
        GM->ReLoad();
        Take();
    }
    // The table file as shipped.
    void Put(const std::string& text, size_t cut = 0) {
        // A cut above 0 shortens the packed stream, to stand for a damaged file.
        OM->Get_FileManager()->Write_File(zr::test::Shipped_Table(text, cut), 0, "zrGroupInfo.bytes");
    }
    // A missing key reads -1, which keeps it apart from a stored 0. A record must be held, since
    // the pointer is used unchecked.
    int64_t Info(const char* key) { return GM->Get_GroupInfo()->value(key, int64_t(-1)); }
    zrGroupManager* GM = nullptr;
};

TEST_F(GroupManagerTest, LevelTablesInFileOrder) {
    struct Case {
        const char* name;
        const char* text;
        size_t rows;
        int32_t max;
    } cases[] = {
        {"unsorted", R"([{"level":1,"max_m":15},{"level":5,"max_m":35},{"level":2,"max_m":20}])", 3, 5},
        {"a duplicate level", R"([{"level":3,"cash":1},{"level":3,"cash":2},{"level":0,"point":7}])", 3, 3},
        {"empty", "[]", 0, 0},
    };
    // The highest level is the largest value found, not the last row's: levels 1, 5, 2 give 5.
    // Duplicates and a row of level 0 are kept in the list and count towards its size.
    for (const auto& c : cases) {
        Put(c.text);
        GM->Load_Group();
        EXPECT_EQ(GM->Get_DataList().size(), c.rows) << c.name;
        EXPECT_EQ(GM->Get_MaxLevel(), c.max) << c.name;
        EXPECT_EQ(GM->Get_GroupData(0), nullptr) << c.name << ": 0 names no row, even one of level 0";
    }
    Put(R"([{"level":3,"cash":1,"max_m":9,"point":4,"bonus":70},{"level":3,"cash":2}])");
    GM->Load_Group();
    const zrGroupData* d = GM->Get_GroupData(3);
    ASSERT_NE(d, nullptr);
    // Comparing addresses proves that the lookup returns the list's own first match, not a copy or
    // the second row.
    EXPECT_EQ(d, &GM->Get_DataList()[0]) << "the earlier of two rows";
    EXPECT_EQ(d->iMaxMember, 9);
    EXPECT_EQ(d->iPoint, 4);
    EXPECT_EQ(d->iBonus, 70);
    EXPECT_EQ(GM->Get_DataList()[1].iBonus, 0) << "a missing key reads 0";
    EXPECT_EQ(GM->Get_GroupData(4), nullptr);
}

TEST_F(GroupManagerTest, AMissingOrBrokenFileLogsAndLeavesWhatCouldBeRead) {
    // A good table is loaded first, so that the empty list after the failed load shows the old
    // rows were dropped.
    Put(R"([{"level":1}])");
    GM->Load_Group();
    std::filesystem::remove(H().tempDir() + "/docs/zrGroupInfo.bytes");
    Errors.clear();
    GM->Load_Group();
    EXPECT_TRUE(GM->Get_DataList().empty()) << "each load starts from an empty table";
    EXPECT_TRUE(Logged_Error("Load zrGroupInfo.bytes error"));

    // Longer than one bzip2 block: the cut stream is logged, its whole rows are kept.
    std::string text = "[";
    // Levels run from 1 without gaps, so if the first n rows survive the cut, the highest level is
    // n. The text is about 1.1 million characters, more than the 900000 bytes a bzip2 block can
    // take, so a full block comes before the cut.
    for (int i = 0; i < 40000; ++i)
        text += "{\"level\":" + std::to_string(i + 1) + ",\"cash\":" + std::to_string(i) + "},";
    // Turns the last row's comma into the closing bracket, leaving valid JSON before the cut.
    text.back() = ']';
    Put(text, 40);
    Errors.clear();
    GM->Load_Group();
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.front().rfind("Load zrGroupInfo.bytes error: ", 0), 0u) << Errors.front();
    const size_t n = GM->Get_DataList().size();
    EXPECT_GT(n, 0u);
    EXPECT_LT(n, 40000u);
    EXPECT_EQ(GM->Get_MaxLevel(), int32_t(n));

    // This text fits in a single block, so the cut spoils all of it and no row can be recovered.
    Put("[{\"level\":1}]", 20);  // nothing whole comes out
    Errors.clear();
    GM->Load_Group();
    EXPECT_TRUE(GM->Get_DataList().empty());
    EXPECT_TRUE(Logged_Error("Load zrGroupInfo.bytes error"));
}

TEST_F(GroupManagerTest, TheInfoRecordKeepsItsTotalBonusUntilOneIsSent) {
    // Without a record the level reads 1, but a record that lacks the key reads 0, as checked
    // below.
    EXPECT_EQ(GM->Get_Level(), 1) << "no record yet";
    EXPECT_EQ(GM->Get_ItemBonus(), 0);
    EXPECT_TRUE(Recv(C::ZRS_GROUP_INFO, 0, R"({"level":2,"sum_bo":57,"item_bo":8})"));
    EXPECT_EQ(Take(), V{"rf 62/0"});
    EXPECT_EQ(GM->Get_ItemBonus(), 8);
    // A new record replaces the old one, and only the total bonus is carried over when absent: the
    // level 2 is gone while 57 stays.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_INFO, 0, R"({"aim":"x"})"));
    EXPECT_EQ(Info("sum_bo"), 57) << "absent: the old total stays";
    EXPECT_EQ(GM->Get_Level(), 0) << "a record without a level";
    Errors.clear();
    EXPECT_TRUE(Recv(C::ZRS_GROUP_INFO, 0, R"({"level":1, "sum_bo"})"));
    EXPECT_EQ(Info("sum_bo"), 57) << "a text that does not parse keeps the record";
    EXPECT_EQ(Errors.size(), 1u);
    // The key's presence decides, not its value; a test for nonzero would wrongly keep 57.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_INFO, 0, R"({"sum_bo":0})"));
    EXPECT_EQ(Info("sum_bo"), 0) << "a total sent is used, 0 included";
    EXPECT_TRUE(Recv(C::ZRS_GROUP_INFO, 0, nullptr));
    EXPECT_EQ(Info("sum_bo"), 0) << "no payload: ignored";
}

TEST_F(GroupManagerTest, LevelUpsPatchTheRecordAndAlwaysRefresh) {
    // A level-up cannot create a record, it only patches one, but the refresh is raised either
    // way.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_LEVEL_UP, 0, R"({"level":4})"));
    EXPECT_EQ(Take(), V{"rf 62/0"}) << "no record: still 62";
    EXPECT_EQ(GM->Get_GroupInfo(), nullptr);
    Recv(C::ZRS_GROUP_INFO, 0, R"({"level":3,"lv_bo":900,"max_m":25,"num_m":7})");
    Take();
    EXPECT_TRUE(Recv(C::ZRS_GROUP_LEVEL_UP, 0, R"({"level":4})"));
    EXPECT_EQ(Take(), (V{"send 330/0/0", "rf 62/0"}))
        << "the roster asks for the 7 members the record counts";
    // The reply has only a level, so lv_bo and max_m, which it should also bring, are set to 0.
    // num_m is not part of a level-up and keeps its 7.
    EXPECT_EQ(Info("level"), 4);
    EXPECT_EQ(Info("lv_bo"), 0);
    EXPECT_EQ(Info("max_m"), 0);
    EXPECT_EQ(Info("num_m"), 7) << "patched in place";
    // Success without a usable payload: the record stays, the wait box closes, 62 follows.
    const struct {
        const char* name;
        const char* text;
    } kept[] = {{"none", nullptr}, {"empty", ""}, {"cut", "[1,"}, {"not an object", "[1]"}};
    for (auto c : kept) {
        // A wait box is put up for each case so that its closing can be seen. A missing payload
        // and an empty text are separate cases.
        OM->Get_MessageManager()->Show_Wait(103);
        const std::string text = c.text ? c.text : "";
        EXPECT_TRUE(Recv(C::ZRS_GROUP_LEVEL_UP, 0, c.text ? &text : nullptr)) << c.name;
        EXPECT_FALSE(OM->Get_MessageManager()->Is_Wait()) << c.name;
        EXPECT_EQ(Take(), (V{"send 330/0/0", "rf 62/0"})) << c.name;
        EXPECT_EQ(Info("level"), 4) << c.name;
        EXPECT_EQ(Info("lv_bo"), 0) << c.name;
    }
    // With a refusal code the payload is ignored, so level 9 is not stored; there is a message and
    // no refresh.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_LEVEL_UP, 1306, R"({"level":9})"));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Info("level"), 4);
    EXPECT_TRUE(OM->Get_MessageManager()->Is_Message2());
}

TEST_F(GroupManagerTest, TheListIsReplacedAndALogoChangeStoresThePickersLogo) {
    EXPECT_TRUE(Recv(C::ZRS_GROUP_LIST, 0, R"({"group_list":[{"id":1}]})"));
    ASSERT_NE(GM->Get_GroupList(), nullptr);
    EXPECT_EQ(GM->Get_GroupList()->size(), 1u);
    // A valid reply without the list drops the list held and still refreshes. One that does not
    // parse, further down, raises nothing.
    EXPECT_TRUE(Recv(C::ZRS_GROUP_LIST, 0, R"({"other":1})"));
    EXPECT_EQ(GM->Get_GroupList(), nullptr);
    EXPECT_EQ(Take(), (V{"rf 64/0", "rf 64/0"}));
    EXPECT_TRUE(Recv(C::ZRS_GROUP_LIST, 0, "{\"group_list\":"));
    EXPECT_TRUE(Take().empty());

    Recv(C::ZRS_GROUP_INFO, 0, R"({"icon":2})");
    bool bSound = false;
    // Button 11819 picks logo 9, 11810 plus 9. The server's reply has no payload, so the manager
    // must take the number from the picker.
    GUI->Get_Form(C::ZR_FORM_GROUP_ICON)->On_ButtonClick(nullptr, 11819, bSound);
    Take();
    EXPECT_TRUE(Recv(C::ZRS_GROUP_ICON, 0, nullptr));
    EXPECT_EQ(Take(), V{"rf 58/9"});
    EXPECT_EQ(Info("icon"), 9);
}

TEST_F(GroupManagerTest, LogoNamesAndNumbersOutOfRange) {
    EXPECT_EQ(zrGroupManager::Logo_Name(7), "logo_0007");
    plat::UiSprite s;
    ASSERT_NE(GM->Get_GroupIcon(), nullptr) << "the atlas of the interface scene";
    // The two ends of the valid range, both of which must exist in the atlas.
    for (int32_t n : {1, 27}) {
        zrGroupManager::Set_Logo(&s, n);
        EXPECT_TRUE(GM->Get_GroupIcon()->Has(s.sprite)) << n;
        EXPECT_EQ(s.atlas, zrGroupManager::LOGO_ATLAS);
    }
    // A bad number clears the sprite name. On the first pass that replaces logo_0027 from the loop
    // above, so an old logo does not stay on show.
    for (int32_t n : {0, 28, -1}) {
        Errors.clear();
        zrGroupManager::Set_Logo(&s, n);
        EXPECT_EQ(s.sprite, "") << n;
        EXPECT_EQ(Errors, V{"Set_Logo icon=" + std::to_string(n) + " error"});
    }
}

}  // namespace
