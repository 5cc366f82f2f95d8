// The whole road against the local game server: a fresh start (inheritance
// check, server list, terms, patching, node list) or the login hand-over,
// into the interface, and the relogin after the server drops the line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/Common.h"
#include "core/zrDeploy.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiKinds.h"
#include "startup/zrLoginManager.h"
#include "startup/zrLoginSetup.h"
#include "startup/zrStartManager.h"
#include "tests/startup/StartFixture.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"
#include "tools/server/GameServer.h"
#include "tools/server/HttpStub.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace {

using C = Common;
namespace fs = std::filesystem;

class NetRoad : public ::testing::Test {
protected:
    void SetUp() override {
        zrMain::Register();
        plat::Ui_RegisterKinds();
        ASSERT_TRUE(Srv.start());
        // As the game server answers a login: the creation state, then the accepted login.
        Srv.onMessage(C::ZRC_CHAR_LOGIN,
                      zrtools::Reply::of({{.type = C::ZRS_CHAR_CREATE_STATE, .da1 = 3},
                                          {.type = C::ZRS_CHAR_LOGIN, .payload = "4242"}}));
        Srv.onMessage(C::ZRC_CHAR_RELOGIN, zrtools::Reply::of({{.type = C::ZRS_CHAR_RELOGIN}}));

        // The web side of the start road, with the game server's port in its server list.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Root = fs::path(::testing::TempDir()) / ("road-" + name);
        fs::remove_all(Root);
        zrcontent::Options o;
        o.port = Srv.port();
        o.nodePort = Srv.port();
        std::string err;
        ASSERT_TRUE(
            zrcontent::Write_Content(Root / "content", plat::test::repoRoot() + "/assets/textures", o, &err))
            << err;
        Web.setContentFolder(Root / "content");
        ASSERT_TRUE(Web.start());
        zrDeploy::Use(zr::test::Deploy_On(8081, Web.port()));

        // A documents folder of its own: the first run on this device.
        if (const char* p = std::getenv("ZR_PERSISTENT_PATH")) stOldPath = p;
        fs::create_directories(Root / "docs" / "files");
        setenv("ZR_PERSISTENT_PATH", (Root / "docs" / "files").c_str(), 1);

        H = std::make_unique<plat::test::Harness>();
        ASSERT_TRUE(H->boot("Start"));
        H->frame();
        OM = zrMain::Get_ObjMgr();
        ASSERT_NE(OM, nullptr);
    }
    void TearDown() override {
        H.reset();
        zrMain::Release_All();
        Srv.stop();
        Web.stop();
        zrDeploy::Load_Default();
        if (!stOldPath.empty()) setenv("ZR_PERSISTENT_PATH", stOldPath.c_str(), 1);
    }
    // Frames of game time, each with a little real time for the threads,
    // until pred holds; false after realSec of real time. For the road into
    // the map only, where game steps and web and socket replies interleave.
    bool Run(const std::function<bool()>& pred, double realSec = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSec);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            H->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Clicks a widget once it shows, as a player would: not within the
    // click window of the last click.
    void Press(plat::UiDriver& d, const std::string& name) {
        ASSERT_TRUE(Run([&] { return d.Shown(name); }, 15)) << name << " did not show";
        d.Wait(450);
        auto r = d.Click(name);
        ASSERT_TRUE(r) << name << ": " << r.stWhy;
    }
    bool Map_Shows() {
        auto* f = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIN_MAP);
        return OM->Get_Mode() == 2 && f && f->Get_Active();
    }
    std::vector<zrtools::Received> On(int conn) {
        std::vector<zrtools::Received> out;
        for (auto& r : Srv.received())
            if (r.connection == conn) out.push_back(r);
        return out;
    }
    // The types of `got` that are in `keep`, in order.
    static std::vector<uint16_t> Only(const std::vector<zrtools::Received>& got,
                                      const std::vector<uint16_t>& keep) {
        std::vector<uint16_t> out;
        for (auto& r : got)
            if (std::find(keep.begin(), keep.end(), r.message.type) != keep.end())
                out.push_back(r.message.type);
        return out;
    }
    void Check_Login_And_Relogin(const std::string& stDeviceKey);

    zrtools::GameServer Srv;
    zrtools::HttpStub Web;
    fs::path Root;
    std::string stOldPath;
    std::unique_ptr<plat::test::Harness> H;
    zrObjectManager* OM = nullptr;
    zrProfile Profile;
    zrLoginSetup::Parts Parts;
};

// From the main map: what the server saw of the login and the first
// opening, then a dropped line and the relogin.
void NetRoad::Check_Login_And_Relogin(const std::string& stDeviceKey) {
    ASSERT_TRUE(Run([&] { return Map_Shows(); })) << "mode " << OM->Get_Mode();
    // Keep-alives: one at once, the next once more than twelve whole device
    // seconds have passed. Game time moves only between the waits for the
    // server to see them.
    ASSERT_TRUE(H->settle([&] { return Srv.countOfType(C::ZRC_LIFT_MARK) > 0; }, 30));
    const size_t n0 = Srv.countOfType(C::ZRC_LIFT_MARK);
    const int64_t s0 = H->engine().clock().epochSeconds();
    ASSERT_TRUE(H->runUntil([&] { return H->engine().clock().epochSeconds() > s0 + 12; }));
    ASSERT_TRUE(H->settle([&] { return Srv.countOfType(C::ZRC_LIFT_MARK) > n0; }, 30));
    EXPECT_EQ(Srv.countOfType(C::ZRC_LIFT_MARK), n0 + 1);

    auto got = On(1);
    ASSERT_FALSE(got.empty());
    const auto& login = got[0].message;
    EXPECT_EQ(login.type, C::ZRC_CHAR_LOGIN);
    EXPECT_EQ(login.da1, 3);
    EXPECT_EQ(login.data, 85);
    EXPECT_EQ(login.count, 0);
    auto j = nlohmann::ordered_json::parse(login.payload);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"DeviceSN", "DeviceKey", "DeviceModel", "ver", "cpu", "gpu",
                                              "memory"}));
    EXPECT_EQ(j["ver"], "7.0.9");
    EXPECT_EQ(j["DeviceKey"], stDeviceKey);

    const std::vector<uint16_t> first = {C::ZRC_CHAR_ITEM,
                                         C::ZRC_RACE_HORSE,
                                         C::ZRC_BREED_HORSE,
                                         C::ZRC_CHAR_LEVEL_UP,
                                         C::ZRC_CUP_LIST,
                                         C::ZRC_DERBY_LIST,
                                         C::ZRC_CROWN_LIST,
                                         C::ZRC_HONOR_LIST,
                                         C::ZRC_BATTLE_LIST,
                                         C::ZRC_GROUP_BATTLE_LIST,
                                         C::ZRC_FRIEND_LIST,
                                         C::ZRC_FRIEND_CONFIRM_LIST,
                                         C::ZRC_FB_FRIEND_INVITE_LIST,
                                         C::ZRC_FRIEND_INVITE_RAND_LIST,
                                         C::ZRC_CHAT_WORLD_ALL,
                                         C::ZRC_CHAT_GROUP_ALL,
                                         C::ZRC_PRODUCT_DATA,
                                         C::ZRC_MAIN_MODE};
    EXPECT_EQ(Only(got, first), first);
    bool bMode = false;
    for (auto& r : got)
        if (r.message.type == C::ZRC_MAIN_MODE) bMode = r.message.data == 1600;
    EXPECT_TRUE(bMode);
    EXPECT_EQ(Parts.Login->Get_LoginTag(), 4242);

    // The server drops the line: the client reconnects and relogs first.
    Srv.clearLog();
    Srv.dropConnections();
    ASSERT_TRUE(H->settle([&] { return Srv.countOfType(C::ZRC_GROUP_BATTLE_LIST) > 0; }, 30));
    auto again = On(2);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0].message.type, C::ZRC_CHAR_RELOGIN);
    EXPECT_EQ(Only(again, {C::ZRC_CHAR_RELOGIN, C::ZRC_CHAR_LOGIN}),
              std::vector<uint16_t>{C::ZRC_CHAR_RELOGIN});
    auto rj = nlohmann::json::parse(again[0].message.payload);
    EXPECT_EQ(rj["login_tag"], 4242);
    const std::vector<uint16_t> relog = {C::ZRC_CHAR_ITEM,        C::ZRC_RACE_HORSE, C::ZRC_BREED_HORSE,
                                         C::ZRC_CHAR_LEVEL_UP,    C::ZRC_CUP_LIST,   C::ZRC_DERBY_LIST,
                                         C::ZRC_HONOR_LIST,       C::ZRC_CROWN_LIST, C::ZRC_BATTLE_LIST,
                                         C::ZRC_GROUP_BATTLE_LIST};
    EXPECT_EQ(Only(again, relog), relog);
    EXPECT_TRUE(Parts.Login->Is_Login());
}

TEST_F(NetRoad, FreshStartThroughTermsAndPatchingIntoTheMainMapThenRelogin) {
    Parts = zrLoginSetup::Install(*OM, nullptr, "127.0.0.1", 1);  // the server list names the real port
    plat::UiDriver d(H->engine());
    d.StepFrame = [this] { H->frame(); };
    Press(d, "BU_00001");
    Press(d, "BU_20601");  // the terms box
    Press(d, "BU_20600");
    Press(d, "BU_00105");  // download what the patch list names
    ASSERT_NO_FATAL_FAILURE(Check_Login_And_Relogin(OM->Get_Profile()->Get_DeviceKey()));

    // What the start road left: terms accepted, server 1 of the list, the
    // downloaded tables in the documents folder.
    EXPECT_TRUE(OM->Get_Profile()->Get_License());
    EXPECT_EQ(OM->Get_Profile()->Get_SerID(), 1);
    EXPECT_EQ(OM->Get_StartManager()->Get_PortNo(), Srv.port());
    EXPECT_FALSE(OM->Get_Profile()->Get_DeviceKey().empty());
    EXPECT_TRUE(fs::exists(Root / "docs" / "zrLanguage.bytes") ||
                fs::exists(Root / "docs" / "files" / "zrLanguage.bytes"));
    std::vector<std::string> paths;
    for (auto& r : Web.requests()) paths.push_back(r.path);
    for (const char* p : {"/inherit/sn", "/patch/zrPatch.php", "/nodelist"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
}

TEST_F(NetRoad, FreshStartBoxIsAnsweredOnTheStartScreens) {
    // One patch file fails once: the retry box shows on the start screens and
    // the player's OK downloads again.
    auto list = nlohmann::json::parse(std::ifstream(Root / "content" / "patch" / "zrPatch.php"));
    const std::string first = list["Patch"][0]["name"].get<std::string>();
    std::ifstream in(Root / "content" / "patch" / first, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Web.routeSequence("/patch/" + first, {{.status = 500}, {.body = bytes}});
    Parts = zrLoginSetup::Install(*OM, nullptr, "127.0.0.1", 1);
    plat::UiDriver d(H->engine());
    d.StepFrame = [this] { H->frame(); };
    Press(d, "BU_00001");
    Press(d, "BU_20601");
    Press(d, "BU_20600");
    Press(d, "BU_00105");
    Press(d, "BU_20100");  // the OK of the download-failed box
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), OM->Get_MessageManager()->Get_Message(10));
    EXPECT_TRUE(Run([&] { return Map_Shows(); })) << "mode " << OM->Get_Mode();
}

TEST_F(NetRoad, LoginHandOverIntoTheMainMapThenRelogin) {
    Profile.Set_DeviceKey("DK1");
    Parts = zrLoginSetup::Install(*OM, &Profile, "127.0.0.1", Srv.port());
    zrMain::Get_Instance()->Login();
    Check_Login_And_Relogin("DK1");
}

TEST_F(NetRoad, ExitSendsTheLogoutBeforeQuitting) {
    Parts = zrLoginSetup::Install(*OM, &Profile, "127.0.0.1", Srv.port());
    zrMain::Get_Instance()->Login();
    ASSERT_TRUE(Run([&] { return Parts.Login->Is_Login(); }));
    OM->Exit();
    EXPECT_TRUE(H->engine().app().quitRequested);
    EXPECT_TRUE(Srv.waitForType(C::ZRC_CHAR_LOGOUT).has_value());
}

}  // namespace
