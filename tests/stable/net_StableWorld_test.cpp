// The client against the local game server's stable world: login into the
// interface, the player record and both horse lists in parts, and pushed
// messages reaching the records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Common.h"
#include "core/zrDeploy.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/ui/UiKinds.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "startup/zrLoginSetup.h"
#include "tests/stable/HorseFixture.h"
#include "tests/startup/StartFixture.h"
#include "tests/support/Harness.h"
#include "tools/server/LocalContent.h"
#include "tools/server/LocalServer.h"
#include "tools/server/StableWorld.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

using C = Common;
namespace fs = std::filesystem;

constexpr int64_t kWorldNow = 1'800'000'000;

struct Codes : zrIFormBase {
    Codes() : zrIFormBase(9990) {}
    void On_Action(int32_t code, int32_t, const std::string*) override { got.push_back(code); }
    int Count(int32_t code) const { return static_cast<int>(std::count(got.begin(), got.end(), code)); }
    std::vector<int32_t> got;
};

class NetStableWorld : public ::testing::Test {
protected:
    void SetUp() override {
        zrMain::Register();
        plat::uiRegisterKinds();
        ASSERT_TRUE(Local.start());
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Root = fs::path(::testing::TempDir()) / ("world-" + name);
        fs::remove_all(Root);
        std::string err;
        ASSERT_TRUE(
            zrtools::makeContent(Local, Root / "content", plat::test::repoRoot() + "/assets/textures", &err))
            << err;
        zrDeploy::Use(zr::test::Deploy_On(8081, Local.http.port()));
        if (const char* p = std::getenv("ZR_PERSISTENT_PATH")) stOldPath = p;
        fs::create_directories(Root / "docs" / "files");
        setenv("ZR_PERSISTENT_PATH", (Root / "docs" / "files").c_str(), 1);

        // Five horses a list, two a part: three parts each.
        plat::Json full = zr::test::Full_Horse();
        full["work_time"] = -600;
        plat::Json w = {{"create_state", 3},
                        {"login_tag", 4242},
                        {"part_size", 2},
                        {"char",
                         {{"user_id", 77},
                          {"name", "Rider"},
                          {"level", 12},
                          {"cash", "9007199254740993"},
                          {"point", 320},
                          {"free_point", 30},
                          {"g_pos", 2},
                          {"group_name", "Oaks"}}},
                        {"rhorse",
                         {zr::test::Horse(1, 30), full, zr::test::Horse(3, 50), zr::test::Horse(4, 20),
                          zr::test::Horse(5, 60)}},
                        {"bhorse",
                         {zr::test::Horse(15), zr::test::Horse(11), zr::test::Horse(13), zr::test::Horse(12),
                          zr::test::Horse(14)}}};
        ASSERT_TRUE(World.load(w.dump(), &err)) << err;
        World.setClock([] { return kWorldNow; });
        World.attach(Local.tcp);

        H = std::make_unique<plat::test::Harness>();
        ASSERT_TRUE(H->boot("Start"));
        H->frame();
        OM = zrMain::Get_ObjMgr();
        ASSERT_NE(OM, nullptr);
    }
    void TearDown() override {
        H.reset();
        zrMain::Release_All();
        Local.stop();
        zrDeploy::Load_Default();
        if (!stOldPath.empty()) setenv("ZR_PERSISTENT_PATH", stOldPath.c_str(), 1);
    }
    // Frames (with a little real time for the threads) until pred holds.
    bool Run(const std::function<bool()>& pred, double realSec = 30) { return H->roadUntil(pred, realSec); }
    // Logs in with the world and waits for the main map and both lists.
    void Login() {
        Listener = static_cast<Codes*>(OM->Get_GUIManager()->Add_Form(std::make_unique<Codes>()));
        Profile.Set_DeviceKey("DK1");
        Parts = zrLoginSetup::Install(*OM, &Profile, "127.0.0.1", Local.tcp.port());
        zrMain::Get_Instance()->Login();
        ASSERT_TRUE(Run([&] {
            auto* f = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIN_MAP);
            return OM->Get_Mode() == 2 && f && f->Get_Active() && Listener->Count(C::ZRA_RF_RACE_HORSE) &&
                   Listener->Count(C::ZRA_RF_BREED_HORSE);
        })) << "mode "
            << OM->Get_Mode();
    }

    zrtools::LocalServer Local;
    zrtools::StableWorld World;
    fs::path Root;
    std::string stOldPath;
    std::unique_ptr<plat::test::Harness> H;
    zrObjectManager* OM = nullptr;
    zrProfile Profile;
    zrLoginSetup::Parts Parts;
    Codes* Listener = nullptr;
};

std::vector<int> Ids(const zrHorseList& l) {
    std::vector<int> out;
    for (const auto& h : l.Get_HorseList()) out.push_back(h->Get_ID());
    return out;
}

TEST_F(NetStableWorld, LoginFillsTheRecordAndBothListsInParts) {
    ASSERT_NO_FATAL_FAILURE(Login());
    const zrCharData* d = OM->Get_CharManager()->Get_PData();
    EXPECT_EQ(d->stName, "Rider");
    EXPECT_EQ(d->iLevel, 12);
    EXPECT_EQ(d->iCash64, 9007199254740993LL);
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 350);
    EXPECT_EQ(d->stGroupName, "Oaks");
    EXPECT_EQ(OM->Get_Profile()->Get_UID(), "77");

    // Sorted by age (the profile's sort 0); the breeding list keeps the world's order.
    auto* rm = OM->Get_RHorseManager();
    EXPECT_EQ(Ids(*rm), (std::vector<int>{4, 1, 3, 5, 501}));
    EXPECT_EQ(Ids(*OM->Get_BHorseManager()), (std::vector<int>{15, 11, 13, 12, 14}));
    EXPECT_EQ(Listener->Count(C::ZRA_RF_RACE_HORSE), 1);
    EXPECT_EQ(Listener->Count(C::ZRA_RF_BREED_HORSE), 1);
    std::vector<int32_t> flags;
    for (auto& r : World.raceParts()) flags.push_back(r.da1);
    EXPECT_EQ(flags, (std::vector<int32_t>{0, 1, 2}));

    const zrHorseData* h = rm->Get_HorseByID(501)->Get_HorseData();
    EXPECT_EQ(h->iAge, 4464);
    EXPECT_EQ(h->iLvPower, 3);
    EXPECT_EQ(h->fPower, 3.0f);
    EXPECT_EQ(h->iWorkTime, kWorldNow - 600);  // written against the world's clock
    EXPECT_EQ(h->stHorseName, "Blue Wind");
    EXPECT_EQ(h->ItemEQ.iOther, 9002);
    EXPECT_EQ(h->stParentFFFF, "P-ffff");
    EXPECT_EQ(h->fMaxEnergy, 100.5f);
}

TEST_F(NetStableWorld, PushedMessagesReachTheRecords) {
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_TRUE(World.push(C::ZRS_CHAR_CASH_POINT, 0, R"({"cash":"10","free_cash":5,"point":1})"));
    ASSERT_TRUE(World.push(C::ZRS_HORSE_TRAIN, 1, R"({"train":1,"tr_speed":55.5})"));
    ASSERT_TRUE(World.push(C::ZRS_WPOINT_VALUE, 640));
    auto* rm = OM->Get_RHorseManager();
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_PData()->iWPoint == 640; }));
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 15);
    EXPECT_EQ(rm->Get_HorseByID(1)->Get_HorseData()->fTrSpeed, 55.5f);
}

}  // namespace
