// The whole road against the local game server: a fresh start (inheritance
// check, server list, terms, patching, node list) or the login hand-over,
// into the interface, and the relogin after the server drops the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrDeploy.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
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
#include "tools/server/RelayNode.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
namespace fs = std::filesystem;

class NetRoad : public ::testing::Test {
protected:
    void SetUp() override {
        zrMain::Register();
        plat::uiRegisterKinds();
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
    // until pred holds; false after gameSec of game time. For the road into
    // the map only, where game steps and web and socket replies interleave.
    bool Run(const std::function<bool()>& pred, double gameSec = 60) {
        return H->roadUntil(pred, H->framesFor(gameSec));
    }
    // Clicks a widget once it shows, as a player would: not within the
    // click window of the last click.
    void Press(plat::UiDriver& d, const std::string& name) {
        ASSERT_TRUE(Run([&] { return d.Shown(name); }, 15)) << name << " did not show";
        d.Wait(450);
        auto r = d.Click(name);
        ASSERT_TRUE(r) << name << ": " << r.why;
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
    // Ends the client and starts it again on the same documents folder.
    void Restart() {
        H.reset();
        zrMain::Release_All();
        H = std::make_unique<plat::test::Harness>();
        ASSERT_TRUE(H->boot("Start"));
        H->frame();
        OM = zrMain::Get_ObjMgr();
        ASSERT_NE(OM, nullptr);
    }
    // Reports that reached the web side with this text.
    size_t Reports(const std::string& text) const {
        size_t n = 0;
        for (auto& r : Web.requests())
            n += r.query.find("&error=" + zrObjectManager::Encode_Query(text) + "&") != std::string::npos;
        return n;
    }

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
    // The interface load ends with the race release, which asks for the items again.
    auto firstThenItems = first;
    firstThenItems.push_back(C::ZRC_CHAR_ITEM);
    EXPECT_EQ(Only(got, first), firstThenItems);
    bool bMode = false;
    for (auto& r : got)
        if (r.message.type == C::ZRC_MAIN_MODE) bMode = r.message.data == 1600;
    EXPECT_TRUE(bMode);
    EXPECT_EQ(Parts.Login->Get_LoginTag(), 4242);

    // The server drops the line: the client reconnects and relogs first.
    Srv.clearLog();
    Srv.dropConnections();
    // Game time stands while the write thread reconnects, so no timed poll
    // queues a request meanwhile, however long the machine takes.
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

// A server list that marks this version as trial leads the connect to the
// trial host's first IPv6 address, and the attempt is reported.
TEST_F(NetRoad, TrialServerListConnectsToTheFirstIpv6AddressAndReportsIt) {
    zrtools::GameServer v6;
    if (!v6.start(0, "::1")) GTEST_SKIP() << "no IPv6 loopback address on this machine";
    v6.onMessage(C::ZRC_CHAR_LOGIN, zrtools::Reply::of({{.type = C::ZRS_CHAR_LOGIN, .payload = "7"}}));
    auto list = zrcontent::Server_List({});
    list["trialan_check"] = "1";
    list["trialan_ver"] = "7.0.9";
    list["trial_host"] = "::1";
    list["port"] = v6.port();
    Web.route("/trial/patch/zrServer.php", {.body = list.dump()});
    fs::copy(Root / "content" / "patch", Root / "content" / "trial" / "patch", fs::copy_options::recursive);
    fs::copy(Root / "content" / "nodelist", Root / "content" / "trial" / "nodelist");

    Parts = zrLoginSetup::Install(*OM, nullptr, "127.0.0.1", 1);
    plat::UiDriver d(H->engine());
    d.StepFrame = [this] { H->frame(); };
    Press(d, "BU_00001");
    Press(d, "BU_20601");
    Press(d, "BU_20600");
    Press(d, "BU_00105");
    ASSERT_TRUE(Run([&] { return v6.countOfType(C::ZRC_CHAR_LOGIN) > 0; })) << "no login on ::1";
    EXPECT_TRUE(OM->Get_Profile()->Get_TrialServer());
    EXPECT_EQ(Srv.acceptedCount(), 0);
    const std::string connect = "Connect ::1 port " + std::to_string(v6.port());
    const std::vector<std::string> reports = {"Connect Game server !", connect,
                                              "!!!!!!! Find ip6 addr = ::1"};
    ASSERT_TRUE(Run(
        [&] { return std::all_of(reports.begin(), reports.end(), [&](auto& r) { return Reports(r) > 0; }); },
        10));
    for (const auto& r : reports) EXPECT_EQ(Reports(r), 1u) << r;

    // The trial host gone: a failed attempt is reported too (the write thread
    // tries again as well).
    v6.stop();
    OM->Get_SocketManager()->Close_Socket();
    zrMain::Get_Instance()->Login();
    EXPECT_EQ(zrMain::Get_Instance()->Get_Count(), 1);
    ASSERT_TRUE(Run(
        [&] {
            for (auto& r : Web.requests())
                if (r.query.find("&error=Socket%20error%20") != std::string::npos)
                    return Reports(connect) >= 2;
            return false;
        },
        10));
}

// node_enable from the game server's settings message decides whether the
// read thread takes a race's relay-node datagrams.
TEST_F(NetRoad, SettingsMessageSwitchesTheRelayNodesOnForTheReadThread) {
    zrtools::RelayNode node;
    ASSERT_TRUE(node.start());
    Parts = zrLoginSetup::Install(*OM, nullptr, "127.0.0.1", Srv.port());
    zrMain::Get_Instance()->Login();
    ASSERT_TRUE(Run([&] { return Map_Shows(); }));
    zrSocketManager* sm = OM->Get_SocketManager();
    zrServerManager* server = OM->Get_ServerManager();
    // A server race with both nodes open, as the course's set-up opens them.
    OM->Set_Mode(3);
    sm->Set_Nodes("127.0.0.1", node.port(), "127.0.0.1", node.port());
    sm->UDP_Connect(12, 1);
    ASSERT_TRUE(node.waitForDatagrams(2));
    const int32_t before = server->Get_DTime();
    ASSERT_TRUE(node.sendToLast(
        zrtools::encode({.type = C::ZRS_SERVER_TIME, .da1 = zrObjectManager::Get_Second() - 125})));

    // Nodes off by default: the datagram waits unread. Two messages on the line after
    // it, the second sent once the first was handled: the read step that took the
    // first has had its turn at the datagram by the time the second is in.
    int32_t marks = 0;
    sm->OnMessage = [&](bool bSent, const zrTCPHead& h) {
        if (!bSent && h.usType == C::ZRS_LIFT_MARK) marks = h.dwDa1;
    };
    struct Unhook {
        zrSocketManager* sm;
        ~Unhook() { sm->OnMessage = nullptr; }
    } unhook{sm};
    for (int32_t mark : {1, 2}) {
        ASSERT_TRUE(Srv.send({.type = C::ZRS_LIFT_MARK, .da1 = mark}));
        ASSERT_TRUE(H->settle([&] { return marks == mark; }, plat::test::kRealWorkSec)) << mark;
    }
    EXPECT_EQ(server->Get_DTime(), before);

    ASSERT_TRUE(Srv.send({.type = C::ZRS_SETTING, .payload = R"({"node_enable":1})"}));
    ASSERT_TRUE(Run([&] { return server->Get_DTime() >= 125; }, 10)) << "the datagram was not read";
    EXPECT_EQ(OM->Get_Setting()->iNodeEnable.load(), 1);
    sm->UDP_Close();
    OM->Set_Mode(2);
    node.stop();
}

// The debug display the server switched on is saved and holds from the next
// start: the frame counter, debug logging and the clock-difference line.
TEST_F(NetRoad, SavedDebugDisplayHoldsFromTheNextStart) {
    std::mutex mu;
    std::vector<std::string> lines;
    zrObjectManager::Tap.Line = [&](const char*, const std::string& s) {
        std::lock_guard<std::mutex> g(mu);
        lines.push_back(s);
    };
    struct Unhook {
        ~Unhook() { zrObjectManager::Tap = {}; }
    } unhook;
    auto diffLines = [&] {
        std::lock_guard<std::mutex> g(mu);
        return std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("Diff=", 0) == 0; });
    };
    // A server clock `behind` seconds behind the device's, until the client has taken it.
    auto serverTime = [&](int32_t behind) {
        ASSERT_TRUE(Srv.send({.type = C::ZRS_SERVER_TIME, .da1 = zrObjectManager::Get_Second() - behind}));
        ASSERT_TRUE(Run([&] {
            const int32_t d = OM->Get_ServerManager()->Get_DTime();
            return d >= behind && d < behind + 100;
        }));
    };
    Parts = zrLoginSetup::Install(*OM, nullptr, "127.0.0.1", Srv.port());
    zrMain::Get_Instance()->Login();
    ASSERT_TRUE(Run([&] { return Parts.Login->Is_Login(); }));
    ASSERT_NO_FATAL_FAILURE(serverTime(125));
    EXPECT_EQ(diffLines(), 0);
    EXPECT_FALSE(zrMain::Get_Log());

    ASSERT_TRUE(Srv.send({.type = C::ZRS_DISPLAY_FPS, .da1 = 1}));
    ASSERT_TRUE(Run([&] { return zrMain::Get_Log(); }));
    ASSERT_NO_FATAL_FAILURE(serverTime(300));
    EXPECT_EQ(diffLines(), 1);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(zrMain::Get_Log());
    EXPECT_NE(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_FPS), nullptr);
    Parts = zrLoginSetup::Install(*OM, nullptr, "127.0.0.1", Srv.port());
    zrMain::Get_Instance()->Login();
    ASSERT_TRUE(Run([&] { return Parts.Login->Is_Login(); }));
    ASSERT_NO_FATAL_FAILURE(serverTime(500));
    EXPECT_EQ(diffLines(), 2);
}

}  // namespace
