// The training table loads through the data-table reader, and the stage horse of
// the stable screens stands on the ground of its kind or is cleared.
#include <gtest/gtest.h>

#include "breeding/zrTrainManager.h"
#include "core/zrFileManager.h"
#include "platform/engine/Node.h"
#include "platform/io/BZip2.h"
#include "tests/ui/FormFixture.h"

namespace {

class TrainTest : public zr::test::FormFixture {
protected:
    void SetUp() override {
        Train = OM->Get_TrainManager();
        ASSERT_NE(Train, nullptr);
    }
    zrTrainManager* Train = nullptr;
};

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
    Train->ReLoad();
    plat::Node* h1 = root->findChild("Horse1");
    struct Case {
        bool bRetire;
        const char* ground;
    } cases[] = {{false, "stage_01"}, {true, "stage_02"}};
    for (const auto& c : cases) {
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
    Train->Clear_Model();
    EXPECT_FALSE(h1->findChild("stage")->activeSelf());
    EXPECT_EQ(Train->Get_Ground(), "");
}

TEST_F(TrainTest, TableRowsAppendAndFailuresOnlyLog) {
    Train->Load_Train();
    EXPECT_TRUE(Train->Get_TrainList().empty());
    EXPECT_TRUE(Logged_Error("Load_Train error"));
    const std::string rows = R"([{"item_no":8001,"speed":2},7,{"item_no":8002}])";
    plat::BZip2 bz;
    auto packed = bz.compress({reinterpret_cast<const uint8_t*>(rows.data()), rows.size()});
    OM->Get_FileManager()->Write_File(packed, 0, "zrTrainInfo.bytes");
    Train->Load_Train();
    Train->Load_Train();  // appended, not replaced
    ASSERT_EQ(Train->Get_TrainList().size(), 4u);
    EXPECT_EQ(Train->Get_TrainList()[1]["item_no"], 8002);
}

}  // namespace
