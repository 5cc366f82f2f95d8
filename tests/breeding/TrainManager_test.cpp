// The training table: its file with the disguised stream header, rows in file
// order, the first row of a number, appending loads, a stream that breaks off; and
// the stage horse of the stable screens on the ground of its kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "breeding/zrTrainManager.h"
#include "core/zrFileManager.h"
#include "platform/engine/Node.h"
#include "tests/support/ShippedTable.h"
#include "tests/ui/FormFixture.h"

namespace {

// Loads training tables from a directory of the test's own and builds the stage nodes where a test
// needs them.
class TrainTest : public zr::test::FormFixture {
protected:
    void SetUp() override {
        Train = OM->Get_TrainManager();
        const std::string docs = H().tempDir() + "/docs";
        std::filesystem::create_directories(docs);
        // The file manager is replaced by one that works in the temporary directory, so Put writes
        // to the place the load reads from and a test starts without a table file.
        OM->Replace_Manager(zrObjectManager::SLOT_File,
                            std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, docs));
        ASSERT_NE(Train, nullptr);
    }
    // The table file as shipped.
    void Put(const std::string& text, size_t cut = 0) {
        // A cut of 0 keeps the whole stream; any other value makes one that breaks off before its
        // end.
        OM->Get_FileManager()->Write_File(zr::test::Shipped_Table(text, cut), 0, "zrTrainInfo.bytes");
    }
    zrTrainManager* Train = nullptr;
};

TEST_F(TrainTest, RowsLoadInFileOrderAndLookupsTakeTheFirst) {
    Put(R"([{"type":0,"train_no":0,"price":9},{"type":1,"train_no":8001,"price":1000,"point":2,
            "speed":2.5,"energy":1,"power":-1,"temper":0.5,"grass":3,"mud":4,"fatigue":50,"weight":-0.5},
            7,{"train_no":8401,"fatigue":-120},{"train_no":8001,"price":1},{"train_no":8799}])");
    // The result tells whether rows were taken: 1 here, 0 for a missing file or a text without
    // rows.
    EXPECT_EQ(Train->_Load_TrainInfo(), 1);
    ASSERT_EQ(Train->Get_TrainList().size(), 5u) << "the number 7 is no row";
    // The table does hold a row numbered 0, so this null comes from the rule for the number and
    // not from a failed search.
    EXPECT_EQ(Train->Get_TrainData(0), nullptr) << "0 names no row, even one numbered 0";
    EXPECT_EQ(Train->Get_TrainData(8002), nullptr);
    const zrTrainData* r = Train->Get_TrainData(8001);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iType, 1);
    EXPECT_EQ(r->iPrice, 1000) << "the first of two rows numbered 8001";
    EXPECT_EQ(r->iPoint, 2);
    EXPECT_FLOAT_EQ(r->fSpeed, 2.5f);
    EXPECT_FLOAT_EQ(r->fPower, -1);
    EXPECT_FLOAT_EQ(r->fFatigue, 50);
    EXPECT_FLOAT_EQ(r->fWeight, -0.5f);
    const zrTrainData* food = Train->Get_TrainData(8401);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->iPrice, 0) << "a missing key reads 0";
    // Of the five rows only 8401 and 8799 count as food. The list keeps file order, so 8799 is
    // second.
    ASSERT_EQ(Train->Get_FoodList().size(), 2u);
    EXPECT_EQ(Train->Get_FoodList()[1]->iTrainNo, 8799);

    // A second load appends; lookups keep the first rows.
    EXPECT_EQ(Train->_Load_TrainInfo(), 1);
    EXPECT_EQ(Train->Get_TrainList().size(), 10u);
    // The same pointer as before the second load: rows already handed out stay valid when the
    // table grows.
    EXPECT_EQ(Train->Get_TrainData(8001), r);

    // Totals into a zeroed row: type and number stay.
    zrTrainData sum;
    r->Add_Data(sum);
    food->Add_Data(sum);
    EXPECT_EQ(sum.iTrainNo, 0);
    EXPECT_EQ(sum.iType, 0);
    EXPECT_EQ(sum.iPrice, 1000);
    // The sums take signs into account: 50 from row 8001 and -120 from row 8401 make -70.
    EXPECT_FLOAT_EQ(sum.fFatigue, -70);
    EXPECT_FLOAT_EQ(sum.fMud, 4);
}

TEST_F(TrainTest, FailuresLogAndKeepTheTable) {
    // Nothing has been written yet, so this is the missing file, the one failure here that must
    // log an error.
    EXPECT_EQ(Train->_Load_TrainInfo(), 0);
    EXPECT_TRUE(Logged_Error("Load zrTrainInfo.bytes error"));
    // An empty array, an object in place of an array and a text that is no JSON all unpack well
    // but give no rows. The load returns 0 and logs nothing.
    for (const char* text : {"[]", "{\"train_no\":8001}", "not json"}) {
        Errors.clear();
        Put(text);
        EXPECT_EQ(Train->_Load_TrainInfo(), 0) << text;
        EXPECT_TRUE(Errors.empty()) << text << ": " << Errors.front();
    }
    EXPECT_TRUE(Train->Get_TrainList().empty());
}

TEST_F(TrainTest, AStreamThatBreaksOffKeepsItsWholeRows) {
    // Longer than one 900 kB bzip2 block: the first block unpacks whole, the cut second one not.
    std::string text = "[";
    // The numbers repeat every 700 rows, but the price is the row's position, which lets the last
    // loop check the order. The text comes to about 1.27 million characters.
    for (int i = 0; i < 40000; ++i)
        text += "{\"train_no\":" + std::to_string(8000 + i % 700) + ",\"price\":" + std::to_string(i) + "},";
    text.back() = ']';
    Put(text, 40);
    Errors.clear();
    // A partial load still returns 1, because rows were taken; only the logged error shows that
    // the stream was cut.
    EXPECT_EQ(Train->_Load_TrainInfo(), 1);
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.front().rfind("Load zrTrainInfo.bytes error: ", 0), 0u) << Errors.front();
    const size_t n = Train->Get_TrainList().size();
    EXPECT_GT(n, 0u);
    EXPECT_LT(n, 40000u);
    // Prices running 0, 1, 2 without a gap prove that the kept rows are the unbroken start of the
    // file.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Train->Get_TrainList()[i]->iPrice, int32_t(i));
}

TEST_F(TrainTest, StandingHorseOnTheGroundOfItsKindThenCleared) {
    plat::Node* root = Build(
        "node Model3D tag=Model3D\n"
        "  node Horse1 active=false\n"
        "    node belt01\n"
        "    node jockey_male_mid\n"
        "    node horse_shadow\n"
        "    node stage active=false\n"
        "  node Horse2\n");
    ASSERT_NE(root, nullptr);
    // The stage nodes have to exist before this call. Horse1 and its stage start hidden and Horse2
    // visible, so the checks below see each of them change.
    Train->ReLoad();
    plat::Node* h1 = root->findChild("Horse1");
    struct Case {
        bool bRetire;
        const char* ground;
    } cases[] = {{false, "stage_01"}, {true, "stage_02"}};
    for (const auto& c : cases) {
        // Runs twice on the same model without clearing it, so the second pass also shows that the
        // ground changes from stage_01 to stage_02.
        Train->Set_Train(0, c.bRetire);
        EXPECT_TRUE(h1->activeSelf());
        EXPECT_NEAR(h1->localEulerAngles().y, 250.0f, 0.01f);  // -110 degrees
        EXPECT_TRUE(h1->findChild("stage")->activeSelf());
        for (const char* off : {"belt01", "jockey_male_mid", "horse_shadow"})
            EXPECT_FALSE(h1->findChild(off)->activeSelf()) << off;
        EXPECT_FALSE(root->findChild("Horse2")->activeSelf());
        EXPECT_EQ(Train->Get_Ground(), c.ground);
        EXPECT_EQ(Train->Get_Pose(), "horse_wait");
    }
    Train->Set_Train(9, false);  // no such state: nothing shows
    EXPECT_FALSE(h1->activeSelf());
    // Clearing has to hide the stage node itself and forget the ground's name, since hiding the
    // horse alone left both.
    Train->Clear_Model();
    EXPECT_FALSE(h1->findChild("stage")->activeSelf());
    EXPECT_EQ(Train->Get_Ground(), "");
}

}  // namespace
