// A new player against the local game server's fresh world, through the UI
// driver: name, sex and silks, confirmation, a swiped and named first horse,
// the table loads and the interface; then a second login straight into the
// interface, and the horse choice pop-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiPanel.h"
#include "stable/zrCharManager.h"
#include "stable/zrCreateManager.h"
#include "stable/zrFormChooseHorse.h"
#include "stable/zrFormCreate.h"
#include "stable/zrRHorseManager.h"
#include "startup/zrLoginSetup.h"
#include "tests/startup/StartFixture.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"
#include "tools/server/CreationPart.h"
#include "tools/server/LocalContent.h"
#include "tools/server/LocalServer.h"
#include "tools/server/StableWorld.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
namespace fs = std::filesystem;

class NetCreation : public ::testing::Test {
protected:
    void SetUp() override {
        zrMain::Register();
        plat::uiRegisterKinds();
        ASSERT_TRUE(Local.start());
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Root = fs::path(::testing::TempDir()) / ("creation-" + name);
        fs::remove_all(Root);
        std::string err;
        ASSERT_TRUE(
            zrtools::makeContent(Local, Root / "content", plat::test::repoRoot() + "/assets/textures", &err))
            << err;
        zrDeploy::Use(zr::test::Deploy_On(8081, Local.http.port()));
        if (const char* p = std::getenv("ZR_PERSISTENT_PATH")) stOldPath = p;
        fs::create_directories(Root / "docs" / "files");
        setenv("ZR_PERSISTENT_PATH", (Root / "docs" / "files").c_str(), 1);
        ASSERT_TRUE(World.load(zrtools::StableWorld::freshWorld(), &err)) << err;
        World.attach(Local.tcp);
        Boot();
    }
    void TearDown() override {
        Stop();
        Local.stop();
        zrDeploy::Load_Default();
        if (!stOldPath.empty()) setenv("ZR_PERSISTENT_PATH", stOldPath.c_str(), 1);
    }
    void Boot() {
        H = std::make_unique<plat::test::Harness>();
        ASSERT_TRUE(H->boot("Start"));
        H->frame();
        OM = zrMain::Get_ObjMgr();
        ASSERT_NE(OM, nullptr);
        Driver = std::make_unique<plat::UiDriver>(H->engine());
        Driver->StepFrame = [this] { H->frame(); };
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") Errors.push_back(s);
        };
    }
    void Stop() {
        zrObjectManager::Tap = {};
        Driver.reset();
        H.reset();
        zrMain::Release_All();
    }
    void Login() {
        // The emoji list the start road would have patched in.
        OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Emoji_Rows()), 0, "zrEmoji.bytes");
        OM->Get_EmojiManager()->Load_Emoji();
        Profile = std::make_unique<zrProfile>();
        Profile->Set_DeviceKey("DK1");
        Parts = zrLoginSetup::Install(*OM, Profile.get(), "127.0.0.1", Local.tcp.port());
        zrMain::Get_Instance()->Login();
    }
    bool Run(const std::function<bool()>& pred) { return H->roadUntil(pred, H->framesFor(60)); }
    bool Open(int32_t id) {
        auto* f = OM->Get_CreateManager()->Get_Form(id);
        return f && f->Get_Active();
    }
    // A click after the entry component's 400 ms window.
    void Click(const std::string& name) {
        Driver->Wait(450);
        ASSERT_TRUE(Driver->Click(name)) << name;
    }
    std::optional<zrtools::Message> Got(uint16_t type) { return Local.tcp.waitForType(type); }
    // The interface: mode 2 with the main map open.
    bool In_Interface() {
        auto* f = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIN_MAP);
        return OM->Get_Mode() == 2 && f && f->Get_Active();
    }
    // True when the failed loads of these tables (a fresh folder holds none) were logged in this
    // order: "Load <file> error", or the line given for a file without one.
    bool Loaded_In_Order(const std::vector<std::string>& files) {
        long last = -1;
        for (const auto& f : files) {
            const std::string line = f.find(' ') != std::string::npos ? f : "Load " + f + " error";
            auto it = std::find_if(Errors.begin(), Errors.end(),
                                   [&](const std::string& e) { return e.rfind(line, 0) == 0; });
            if (it == Errors.end() || it - Errors.begin() <= last) {
                ADD_FAILURE() << f << " out of order or not loaded";
                return false;
            }
            last = it - Errors.begin();
        }
        return true;
    }

    zrtools::LocalServer Local;
    zrtools::StableWorld World;
    fs::path Root;
    std::string stOldPath;
    std::unique_ptr<plat::test::Harness> H;
    std::unique_ptr<plat::UiDriver> Driver;
    zrObjectManager* OM = nullptr;
    std::unique_ptr<zrProfile> Profile;
    zrLoginSetup::Parts Parts;
    std::vector<std::string> Errors;
};

TEST_F(NetCreation, FreshCharacterThroughTheFormsIntoTheInterface) {
    Login();
    ASSERT_TRUE(Run([&] { return OM->Get_Mode() == 1 && Open(C::ZR_FORM_CREATE_NAME); }));
    auto spec = Got(C::ZRC_CHAR_SPEC);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->payload, zrCreateManager::Get_Spec());
    EXPECT_EQ(spec->payload.rfind("{\"model\":", 0), 0u) << spec->payload;

    // A taken name is refused and the form stays; a free one moves on.
    ASSERT_TRUE(Driver->Type("ED_00400", "Rider", false));
    Click("BU_00400");
    ASSERT_TRUE(Run([&] { return OM->Get_MessageManager()->Is_Message1(); }));
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), OM->Get_MessageManager()->Get_Message(280));
    OM->Get_MessageManager()->Answer_Message1(20100);
    ASSERT_TRUE(Driver->Type("ED_00400", "Jockey One", false));
    Click("BU_00400");
    ASSERT_TRUE(Run([&] {
        return Open(C::ZR_FORM_CREATE_CAP) && Open(C::ZR_FORM_CREATE_SEX) && !Open(C::ZR_FORM_CREATE_NAME);
    }));

    // Sex, pattern and colours, next three times.
    Click("BU_01001");
    Click("BU_00503");
    Click("BU_00540");
    Click("BU_00575");
    Click("BU_00591");
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CREATE_SHIRT) && !Open(C::ZR_FORM_CREATE_CAP); }));
    Click("BU_00620");
    Click("BU_00691");
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CREATE_SLEEVE); }));
    Click("BU_00741");
    Click("BU_00791");
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CREATE_CONFIRM); }));
    const zrTextureData& t = OM->Get_CharManager()->Get_PData()->TexData;
    EXPECT_EQ(t.iSex, 1);
    EXPECT_EQ(t.iPaCap, 3);
    EXPECT_EQ(t.iBgCap, 10);
    EXPECT_EQ(t.iCoCap, 15);
    EXPECT_EQ(t.iPaShirt, 20);
    EXPECT_EQ(t.iBgSleeve, 11);
    EXPECT_EQ(Driver->Text("LA_00800"), "Jockey One");
    EXPECT_EQ(Driver->Sprite("PN_00809"), "female");
    EXPECT_EQ(Driver->Sprite("PN_00800"), "cap_pattern_003");
    EXPECT_EQ(Driver->Sprite("PN_00803"), "shirt_pattern_020");

    Click("BU_00810");
    auto host = Got(C::ZRC_CHAR_CREATE_HOST);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->payload, zrFormCreateConfirm::Get_Silks(t));
    ASSERT_TRUE(
        Run([&] { return Open(C::ZR_FORM_CREATE_HORSE) && OM->Get_CreateManager()->Get_CLength() == 3; }));

    // A swipe to the second horse, its name, send.
    auto& in = H->engine().input();
    in.injectPointerDown(600, 300);
    H->frame();
    in.injectPointerUp(500, 300);
    H->frame();
    auto* horse = OM->Get_CreateManager()->Get_Form<zrFormCreateHorse>();
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->Get_Index(), 1);
    ASSERT_TRUE(H->runUntil([&] { return !horse->Get_Sliding(); }, 60));
    ASSERT_TRUE(Driver->Type("ED_00900", "Second Best", false));
    Errors.clear();
    Click("BU_00903");
    auto chosen = Got(C::ZRC_CHAR_CREATE_HORSE);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->da1, 902);
    EXPECT_EQ(chosen->payload, "Second Best");

    // 107: the loads, the loading form, and the interface 0.3 s later.
    ASSERT_TRUE(H->settle([&] {
        auto* f = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_LOADING);
        return OM->Get_First() && f && f->Get_FormNode() && f->Get_FormNode()->activeSelf();
    }));
    // Course layouts before jockeys here.
    EXPECT_TRUE(
        Loaded_In_Order({"zrItemInfo.bytes", "zrGroupInfo.bytes", "zrTrainInfo.bytes", "zrLevelInfo.bytes",
                         "zrTitleInfo.bytes", "zrPathInfo.bytes", "zrJockey.bytes", "zrTutorial.bytes"}));
    EXPECT_EQ(OM->Get_Mode(), 1);
    H->advance(250);
    EXPECT_EQ(OM->Get_Mode(), 1);  // not before 0.3 s
    ASSERT_TRUE(Run([&] { return In_Interface(); }));
    EXPECT_EQ(World.creation().createState(), 3);
    ASSERT_TRUE(Run([&] {
        auto* h = OM->Get_RHorseManager()->Get_HorseByID(902);
        return h && h->Get_HorseData()->stHorseName == "Second Best";
    }));

    // A second login: state 3, the tables, then the interface.
    Stop();
    Errors.clear();
    Boot();
    Login();
    ASSERT_TRUE(Run([&] { return OM->Get_CreateManager()->Get_CrState() == 3; }));
    ASSERT_TRUE(Run([&] { return In_Interface(); }));
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->stName, "Jockey One");
    EXPECT_TRUE(
        Loaded_In_Order({"zrItemInfo.bytes", "zrGroupInfo.bytes", "zrTrainInfo.bytes", "zrLevelInfo.bytes",
                         "zrTitleInfo.bytes", "zrJockey.bytes", "zrPathInfo.bytes", "zrTutorial.bytes"}));

    // The horse choice: pushed, held while a wait box is up, shown once a pop-up may open,
    // chosen. The event list closes the first entry's box 19; the choice comes under it again.
    // The world's reminders are emptied, so no ride prompt comes between, and the
    // event list's calendar, which pops up first, is closed.
    const std::string none = R"({"remind":[]})";
    OM->On_RecvMsg(C::ZRS_REMIND_RACE_LIST, 0, 0, &none);
    OM->On_RecvMsg(C::ZRS_REMIND_VIEW_LIST, 0, 0, &none);
    ASSERT_TRUE(Run([&] { return !OM->Get_MessageManager()->Is_Wait(); }));
    auto* calendar = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_EVENT_TYPE_1);
    ASSERT_TRUE(Run([&] { return calendar->Get_Active(); }));
    OM->Get_GUIManager()->Display(C::ZR_FORM_EVENT_TYPE_1, false);
    ASSERT_TRUE(Run([&] { return !calendar->Get_Active(); }));
    OM->Get_MessageManager()->Show_Wait(19);
    ASSERT_TRUE(World.creation().pushChoice());
    auto* choose = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_CHOOSE_HORSE);
    ASSERT_TRUE(Run([&] { return dynamic_cast<zrFormChooseHorse*>(choose)->Get_Pending(); }));
    H->advance(500);
    EXPECT_FALSE(choose->Get_Active());
    OM->Get_MessageManager()->Close_Wait();
    ASSERT_TRUE(Run([&] { return choose->Get_Active(); }));
    Click("BU_17902");
    Click("BU_17900");
    ASSERT_TRUE(Run([&] { return OM->Get_MessageManager()->Is_Message1(); }));
    EXPECT_EQ(OM->Get_MessageManager()->Get_Text(), "Take Moon Gift into your stable?");
    OM->Get_MessageManager()->Answer_Message1(20101);
    auto pick = Got(C::ZRC_PRO_CHOOSE_HORSE);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->da1, 952);
    ASSERT_TRUE(Run([&] { return !choose->Get_Active() && OM->Get_RHorseManager()->Get_HorseByID(952); }));
}

}  // namespace
