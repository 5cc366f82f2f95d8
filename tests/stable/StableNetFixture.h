// Fixture of the loopback stable tests: the local game server with a stable
// world on a fixed clock and its generated content, a booted client, and the
// login into the main map with both horse lists.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "breeding/zrFormMarketProduct.h"
#include "breeding/zrIAPManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrDeploy.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiKinds.h"
#include "startup/zrLoginSetup.h"
#include "tests/startup/StartFixture.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"
#include "tools/server/LocalContent.h"
#include "tools/server/LocalServer.h"
#include "tools/server/StableWorld.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace zr::test {

inline constexpr int64_t kWorldNow = 1'800'000'000;

struct Codes : zrIFormBase {
    Codes() : zrIFormBase(9990) {}
    void On_Action(int32_t code, int32_t, const std::string*) override { got.push_back(code); }
    int Count(int32_t code) const { return static_cast<int>(std::count(got.begin(), got.end(), code)); }
    std::vector<int32_t> got;
};

class StableNetFixture : public ::testing::Test {
protected:
    // The world the server starts with.
    virtual std::string World_Text() { return zrtools::StableWorld::defaultWorld(); }
    void SetUp() override {
        zrMain::Register();
        plat::uiRegisterKinds();
        ASSERT_TRUE(Local.start());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = std::filesystem::path(::testing::TempDir()) /
               (std::string("world-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(Root);
        std::string err;
        ASSERT_TRUE(
            zrtools::makeContent(Local, Root / "content", plat::test::repoRoot() + "/assets/textures", &err))
            << err;
        zrDeploy::Use(zr::test::Deploy_On(8081, Local.http.port()));
        if (const char* p = std::getenv("ZR_PERSISTENT_PATH")) stOldPath = p;
        std::filesystem::create_directories(Root / "docs" / "files");
        setenv("ZR_PERSISTENT_PATH", (Root / "docs" / "files").c_str(), 1);

        ASSERT_TRUE(World.load(World_Text(), &err)) << err;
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
    // Frames (with a little real time for the threads) until pred holds; false
    // after gameSec of game time (real work has kRealWorkSec).
    bool Run(const std::function<bool()>& pred, double gameSec = 60) {
        return H->roadUntil(pred, H->framesFor(gameSec));
    }
    // Logs in with the world and waits for the main map and both lists.
    void Login() {
        Listener = static_cast<Codes*>(OM->Get_GUIManager()->Add_Form(std::make_unique<Codes>()));
        Profile.Set_DeviceKey("DK1");
        Parts = zrLoginSetup::Install(*OM, &Profile, "127.0.0.1", Local.tcp.port());
        zrMain::Get_Instance()->Login();
        ASSERT_TRUE(Run([&] {
            auto* f = OM->Get_GUIManager()->Get_Form(Common::ZR_FORM_MAIN_MAP);
            return OM->Get_Mode() == 2 && f && f->Get_Active() &&
                   Listener->Count(Common::ZRA_RF_RACE_HORSE) && Listener->Count(Common::ZRA_RF_BREED_HORSE);
        })) << "mode "
            << OM->Get_Mode();
    }

    // Waits until the named widget shows, then presses it as a player would.
    void Press(const std::string& name) {
        if (!D) D = std::make_unique<plat::UiDriver>(H->engine());
        ASSERT_TRUE(Run([&] { return D->Shown(name); }, 15))
            << name << " did not show: " << D->whyNotClickable(D->Find(name));
        D->Wait(450);
        auto r = D->Click(name);
        ASSERT_TRUE(r) << name << ": " << r.why;
    }
    bool Open(int32_t id) { return OM->Get_GUIManager()->Get_Form(id)->Get_Active(); }
    // A keep-alive of its own number sent now and waited for at the world, in
    // frames that do not move game time: one line, in order, so whatever the
    // client queued before it has arrived once it has.
    void Sent_Marker() {
        const int32_t mark = ++iMarks;
        ASSERT_TRUE(OM->Get_SocketManager()->Send(Common::ZRC_LIFT_MARK, mark, 0));
        ASSERT_TRUE(H->settle(
            [&] {
                for (const auto& r : Local.tcp.received())
                    if (r.message.type == Common::ZRC_LIFT_MARK && r.message.da1 == mark) return true;
                return false;
            },
            plat::test::kRealWorkSec))
            << "the marker did not arrive";
    }
    // The world's answer to a keep-alive of its own number, handled on the main
    // thread, then Sent_Marker: whatever the world sent before the answer has
    // been handled, and whatever the client asked on it has reached the world.
    void Line_Marker() {
        const int32_t mark = ++iMarks;
        zrSocketManager* sm = OM->Get_SocketManager();
        const auto before = sm->OnMessage;
        bool back = false;
        sm->OnMessage = [&](bool bSent, const zrTCPHead& h) {
            if (before) before(bSent, h);
            if (!bSent && h.usType == Common::ZRS_LIFT_MARK && h.dwDa1 == mark) back = true;
        };
        ASSERT_TRUE(sm->Send(Common::ZRC_LIFT_MARK, mark, 0));
        const bool ok = H->settle([&] { return back; }, plat::test::kRealWorkSec);
        sm->OnMessage = before;
        ASSERT_TRUE(ok) << "the world's answer did not come";
        ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    }
    // From the main map into the shop menu.
    void Open_Market() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_00202"));
        ASSERT_TRUE(Run([&] { return Open(Common::ZR_FORM_MARKET_MENU); }));
    }
    // From the shop menu into the points store with its three rows and an
    // initialised store, once `lists` product lists have been asked.
    void Open_Points_Store(size_t lists) {
        ASSERT_NO_FATAL_FAILURE(Press("BU_03003"));
        auto* f =
            static_cast<zrFormMarketProduct*>(OM->Get_GUIManager()->Get_Form(Common::ZR_FORM_MARKET_PRODUCT));
        ASSERT_TRUE(Run([&] {
            return Open(Common::ZR_FORM_MARKET_PRODUCT) && f->Get_List().size() == 3 &&
                   Local.tcp.countOfType(Common::ZRC_PRODUCT_DATA) == lists &&
                   OM->Get_IAPManager()->Get_Init();
        }));
    }
    // From the main map through the stable menu to the first race horse's page
    // (bBreed: the breeding tab's first horse's page).
    void Open_HorsePage(bool bBreed) {
        ASSERT_NO_FATAL_FAILURE(Press("BU_00201"));
        ASSERT_TRUE(Run([&] { return Open(Common::ZR_FORM_STALL_MENU); }));
        if (bBreed) {
            ASSERT_NO_FATAL_FAILURE(Press("BU_08001"));
        }
        ASSERT_NO_FATAL_FAILURE(Press(bBreed ? "WI_08051" : "WI_08002"));
        const int32_t page = bBreed ? Common::ZR_FORM_STALL_RETIRE : Common::ZR_FORM_STALL_ACTIVE;
        ASSERT_TRUE(Run([&] { return Open(page) && !Open(Common::ZR_FORM_STALL_MENU); }));
    }

    zrtools::LocalServer Local;
    zrtools::StableWorld World;
    std::filesystem::path Root;
    std::string stOldPath;
    std::unique_ptr<plat::test::Harness> H;
    zrObjectManager* OM = nullptr;
    zrProfile Profile;
    zrLoginSetup::Parts Parts;
    Codes* Listener = nullptr;
    std::unique_ptr<plat::UiDriver> D;
    int32_t iMarks = 0;
};

}  // namespace zr::test
