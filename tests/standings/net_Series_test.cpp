// The series and the personal battle against the local game server: the crown
// frame, menu, race list and a crown race's card with its runners and back; the
// battle frame and menu with the world's standing and its banner from the HTTP
// stub, or a banner the stub does not have.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "competitions/zrFormMatchInfo.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "platform/io/Http.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTexture.h"
#include "standings/zrBattleManager.h"
#include "standings/zrCrownManager.h"
#include "standings/zrFormBattleMenu.h"
#include "standings/zrFormCrownList.h"
#include "standings/zrFormCrownTitle.h"
#include "tests/stable/StableNetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tools/server/SeriesPart.h"

namespace {

namespace C = Common;

class SeriesNet : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        World.attachWeb(Local.http);
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            std::lock_guard lk(Mu);
            if (std::string(type) == "ERROR") Errors.push_back(s);
        };
    }
    void TearDown() override {
        zrObjectManager::Tap = {};
        StableNetFixture::TearDown();
    }
    // Error lines that contain part.
    int Errors_With(const std::string& part) {
        std::lock_guard lk(Mu);
        int n = 0;
        for (const auto& e : Errors) n += e.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    size_t Banner_Requests() {
        size_t n = 0;
        for (const auto& r : Local.http.requests()) n += r.path == zrtools::SeriesPart::kBannerPath ? 1 : 0;
        return n;
    }
    zrIFormBase* Form(int32_t id) { return OM->Get_GUIManager()->Get_Form(id); }
    // Every download the client started has reached the stub and been taken.
    void Http_Idle() {
        ASSERT_TRUE(plat::test::httpIdle(*H, *OM->Get_Http())) << "a download still in flight";
    }
    void Open_Battle() {
        ASSERT_TRUE(Run([&] { return OM->Get_BattleManager()->Get_Battle() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_01609"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_BATTLE_MENU) && Open(C::ZR_FORM_BATTLE_BG); }));
    }
    std::mutex Mu;
    std::vector<std::string> Errors;
};

TEST_F(SeriesNet, CrownMenuListCardAndBackToTheList) {
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* crown = OM->Get_CrownManager();
    ASSERT_TRUE(Run([&] { return crown->Get_CrownList().size() == 5; })) << "the world's 862 after login";
    ASSERT_NO_FATAL_FAILURE(Press("BU_01613"));
    ASSERT_TRUE(
        Run([&] { return Open(C::ZR_FORM_CROWN_MENU) && Local.tcp.countOfType(C::ZRC_CROWN_FIRST) == 1; }));
    ASSERT_TRUE(Run([&] {
        return zrObjectManager::Find<plat::Node>("CA_08004") &&
               zrObjectManager::Find<plat::Node>("CA_08004")->activeSelf();
    })) << "the leader's 866 switches the icon camera on";

    ASSERT_NO_FATAL_FAILURE(Press("BU_04503"));
    auto* list = dynamic_cast<zrFormSeriesList*>(Form(C::ZR_FORM_CROWN_LIST));
    ASSERT_TRUE(Run(
        [&] { return list->Get_Active() && list->Get_List().size() == 5 && !Open(C::ZR_FORM_CROWN_MENU); }));
    EXPECT_EQ(list->Get_List()[0].Get_ID(), zrtools::SeriesPart::kCrownRace);

    // The third race (open) on the card in crown mode; the frame closes.
    plat::Node* row = list->Get_List()[2].Get_Object();
    bool b = false;
    ASSERT_TRUE(list->On_ButtonClick(list->Find_Button(4902, row), 4902, b));
    auto* card = dynamic_cast<zrFormMatchInfo*>(Form(C::ZR_FORM_MATCH_INFO));
    ASSERT_TRUE(Run([&] { return card->Get_Active() && !Open(C::ZR_FORM_CROWN_TITLE); }));
    EXPECT_EQ(card->Get_Mode(), C::ZR_MODE_CROWN);
    EXPECT_EQ(card->Get_RaceNo(), zrtools::SeriesPart::kCrownRace + 2);
    // The world's runner rows (506) fill the card, the last slot too.
    ASSERT_TRUE(Run([&] { return D->Text("LA_13317").value_or("") == "Crown runner 212"; }))
        << D->Text("LA_13317").value_or("<none>");
    EXPECT_EQ(D->Text("LA_13306").value_or(""), "Crown runner 201");

    // Back: code 80 and the frame, which shows the list again.
    ASSERT_TRUE(card->On_ButtonClick(nullptr, 13300, b));
    ASSERT_TRUE(
        Run([&] { return Open(C::ZR_FORM_CROWN_TITLE) && list->Get_Active() && !card->Get_Active(); }));
    EXPECT_FALSE(Open(C::ZR_FORM_CROWN_MENU));

    // Closed and reopened from the main map: the menu, and no second 865 within a minute.
    ASSERT_NO_FATAL_FAILURE(Press("BU_04400"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIN_MAP) && !Open(C::ZR_FORM_CROWN_TITLE); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_01613"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CROWN_MENU); }));
    EXPECT_FALSE(list->Get_Active());
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_CROWN_FIRST), 1u);
}

TEST_F(SeriesNet, BattleMenuStandingAndBanner) {
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Battle());
    auto* menu = dynamic_cast<zrFormBattleMenu*>(Form(C::ZR_FORM_BATTLE_MENU));
    auto* tex = menu->Find_Texture(17101);
    ASSERT_NE(tex, nullptr);
    ASSERT_TRUE(Run([&] { return menu->Get_Banner().Get_Picture() != nullptr; })) << "the stub's banner PNG";
    EXPECT_EQ(tex->getMainTexture(), menu->Get_Banner().Get_Picture());
    ASSERT_TRUE(Run([&] { return OM->Get_BattleManager()->iPT == 1250; })) << "the world's 124";
    EXPECT_EQ(menu->Find_Label(17101)->getText(), "7");
    EXPECT_EQ(menu->Find_Label(17107)->getText(),
              "Race between 0:00 and 23:59 every day.\nEvery place earns points.");
    EXPECT_TRUE(menu->Find_Button(17105)->clickable);

    // Shown again within the minute: no second request, no second download.
    bool b = false;
    ASSERT_TRUE(Form(C::ZR_FORM_BATTLE_BG)->On_ButtonClick(nullptr, 17000, b));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIN_MAP) && !Open(C::ZR_FORM_BATTLE_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_01609"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_BATTLE_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    ASSERT_NO_FATAL_FAILURE(Http_Idle());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_BATTLE_CHAR), 1u);
    EXPECT_EQ(Banner_Requests(), 1u);
    EXPECT_EQ(Errors_With(zrtools::SeriesPart::kBannerPath), 0);
}

TEST_F(SeriesNet, MissingBannerLogsOneLineAndKeepsTheTexture) {
    Local.http.removeRoute(zrtools::SeriesPart::kBannerPath);
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Battle());
    auto* menu = dynamic_cast<zrFormBattleMenu*>(Form(C::ZR_FORM_BATTLE_MENU));
    plat::Object* before = menu->Find_Texture(17101)->getMainTexture();
    ASSERT_TRUE(Run([&] { return Errors_With(zrtools::SeriesPart::kBannerPath) > 0; }));
    ASSERT_NO_FATAL_FAILURE(Http_Idle());
    EXPECT_EQ(Errors_With(zrtools::SeriesPart::kBannerPath), 1);
    EXPECT_EQ(menu->Find_Texture(17101)->getMainTexture(), before);
    EXPECT_EQ(menu->Get_Banner().Get_Picture(), nullptr);
    EXPECT_EQ(Banner_Requests(), 1u);
}

TEST_F(SeriesNet, BannerArrivingAfterItsPanelWentTouchesNothing) {
    Local.http.route(zrtools::SeriesPart::kBannerPath, {.body = "not a picture", .delayMs = 400});
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(Open_Battle());
    auto* menu = dynamic_cast<zrFormBattleMenu*>(Form(C::ZR_FORM_BATTLE_MENU));
    menu->Delete();  // the panel and its texture widget go while the download runs
    ASSERT_TRUE(Run([&] { return Banner_Requests() == 1; }));
    ASSERT_NO_FATAL_FAILURE(Http_Idle());
    EXPECT_EQ(menu->Get_Banner().Get_Picture(), nullptr);
    EXPECT_EQ(Errors_With("Set_Banner picture error"), 0) << "the widget was gone: the body is not read";
}

}  // namespace
