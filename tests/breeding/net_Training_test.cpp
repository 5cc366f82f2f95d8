// Training over loopback against the local server's stable world: from the race
// horse's page into the request, one food and one exercise picked, the request the
// world receives, its reply, the run and the result, the horse trained on both sides.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "breeding/zrFormTrainSelect.h"
#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "platform/ui/UiDriver.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableNetFixture.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

class NetTraining : public zr::test::StableNetFixture {
protected:
    // The default world with its first card's horse (4) not trained yet; training horse 2 is refused.
    std::string World_Text() override {
        plat::Json w = plat::Json::parse(zrtools::StableWorld::defaultWorld());
        for (auto& h : w["rhorse"])
            if (h["id"] == 4) h["train"] = 0;
        w["refuse"]["631"] = {{"id", 2}, {"code", 1507}};
        return w.dump();
    }
    void SetUp() override {
        StableNetFixture::SetUp();
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        // The item and training tables as the patch set ships them (this login skips the patch road).
        auto tables = zrcontent::Table_Rows();
        for (const char* t : {"zrItemInfo.bytes", "zrTrainInfo.bytes"})
            ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables[t]), 0, t));
        ASSERT_EQ(OM->Get_ItemManager()->_Load_ItemInfo(), 1);
        ASSERT_EQ(OM->Get_TrainManager()->_Load_TrainInfo(), 1);
        ASSERT_TRUE(Run([&] { return Count(8401) == 4; })) << "the inventory";
        D = std::make_unique<plat::UiDriver>(H->engine());
        ASSERT_NO_FATAL_FAILURE(Open_HorsePage(false));
        ASSERT_EQ(RM()->Get_SelID(), 4);
    }
    zrRHorseManager* RM() { return OM->Get_RHorseManager(); }
    int Count(int no) {
        const zrPItemData* p = OM->Get_ChItemManager()->Get_Item(no);
        return p ? p->iCnt : -1;
    }
    // Into the request, then a food from tab 0 and an exercise from tab 1, then the request.
    void Train() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_08101"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TRAIN_SELECT); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_09113"));  // 8401, the first cell of tab 0
        ASSERT_NO_FATAL_FAILURE(Press("BU_09104"));
        ASSERT_NO_FATAL_FAILURE(Press("BU_09113"));  // 8101, the first of tab 1
        auto* f = static_cast<zrFormTrainSelect*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TRAIN_SELECT));
        ASSERT_EQ(f->Request_Text(), R"({"train":[8101,0,0,0,8401]})");
        Local.tcp.clearLog();
        ASSERT_NO_FATAL_FAILURE(Press("BU_09101"));
    }
};

TEST_F(NetTraining, TheWorldTrainsTheHorseAndTheRunOpens) {
    const int64_t cash = OM->Get_CharManager()->Get_Cash();
    ASSERT_NO_FATAL_FAILURE(Train());
    auto req = Local.tcp.waitForType(C::ZRC_TRAIN_EXEC);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->da1, 4);
    EXPECT_EQ(req->payload, R"({"train":[8101,0,0,0,8401]})");
    ASSERT_TRUE(Run([&] {
        return Open(C::ZR_FORM_TRAIN_EXEC) && !Open(C::ZR_FORM_TRAIN_SELECT) &&
               !OM->Get_MessageManager()->Is_Wait();
    }));
    EXPECT_EQ(RM()->Get_HorseByID(4)->Get_HorseData()->iTrain, 1);
    EXPECT_EQ(Count(8101), 2);
    EXPECT_EQ(Count(8401), 3);
    // The world's record: trained, with the grass training of 8101 at 95 %.
    bool seen = false;
    for (const auto& part : World.raceParts()) {
        const plat::Json list = plat::Json::parse(part.payload);
        for (const auto& h : list["rhorse"])
            if (h["id"] == 4) {
                seen = true;
                EXPECT_EQ(h["train"], 1);
                EXPECT_DOUBLE_EQ(h["tr_grass"].get<double>(), 9.5);
            }
    }
    EXPECT_TRUE(seen);
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_Cash() == cash - 1300; }))
        << "the price of 8101 and 8401, through the result form: " << OM->Get_CharManager()->Get_Cash();
    // One scene per item, then the result.
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TRAIN_RESULT) && !Open(C::ZR_FORM_TRAIN_EXEC); }));
}

TEST_F(NetTraining, ARefusalGivesTheItemsBack) {
    RM()->Set_SelID(2);
    OM->Get_GUIManager()->On_Action(C::ZRA_RF_RHORSE_DATA, 2, nullptr);
    ASSERT_NO_FATAL_FAILURE(Train());
    ASSERT_TRUE(Run([&] { return OM->Get_MessageManager()->Is_Message1(); }));
    EXPECT_TRUE(Open(C::ZR_FORM_TRAIN_SELECT));
    EXPECT_EQ(Count(8101), 3);
    EXPECT_EQ(Count(8401), 4);
    EXPECT_EQ(RM()->Get_HorseByID(2)->Get_HorseData()->iTrain, 0);
}

}  // namespace
