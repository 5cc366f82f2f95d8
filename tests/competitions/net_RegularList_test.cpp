// Loopback with the local game server's world: from the main map through the
// season menu and a level button to the race list (501, 8005), its rows from the
// world's 502, and a row's details button to the race card with the world's
// runners; and the season figures the world keeps on its clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrFormRegularList.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/zrFileManager.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "race/zrPathList.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/RacesPart.h"
#include "tools/server/SeasonPart.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using zr::test::kWorldNow;

// Boots the stable world, logs in and records the header of each message sent afterwards, so the
// tests can check which requests a button press causes and how often.
class RegularNet : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the world and the managers are used.
        if (HasFatalFailure()) return;
        // The course catalogue the rows are drawn with, loaded with the other tables at login.
        std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
        const auto rows = zrcontent::Json::parse(
            std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_NO_FATAL_FAILURE(Login());
        OM->Get_MessageManager()->Close_Wait();
        // Installed after the login and the closing of the wait box, so the requests of the login
        // itself are not in Sent. An entry reads type/dwDa1/usData: "501/5/0" is message 501 with
        // dwDa1 5 and usData 0.
        OM->Get_SocketManager()->OnMessage = [this](bool bSent, const zrTCPHead& h) {
            if (bSent)
                Sent.push_back(std::to_string(h.usType) + "/" + std::to_string(h.dwDa1) + "/" +
                               std::to_string(h.usData));
        };
        D = std::make_unique<plat::UiDriver>(H->engine());
    }
    void TearDown() override {
        // The hook captures this fixture and writes to Sent, so it is taken off before the base
        // tears the game down. The null checks cover a SetUp that stopped early.
        if (OM && OM->Get_SocketManager()) OM->Get_SocketManager()->OnMessage = nullptr;
        StableNetFixture::TearDown();
    }
    bool Was_Sent(const std::string& m) const { return std::find(Sent.begin(), Sent.end(), m) != Sent.end(); }
    std::vector<std::string> Sent;
};

TEST_F(RegularNet, MainMapToTheCardOfARaceOfTheLevel) {
    auto* gui = OM->Get_GUIManager();
    auto* list = dynamic_cast<zrFormRegularList*>(gui->Get_Form(C::ZR_FORM_REGULAR_LIST));
    auto* card = dynamic_cast<zrFormMatchInfo*>(gui->Get_Form(C::ZR_FORM_MATCH_INFO));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(card, nullptr);
    // The reminders' list of level 0 first: its arrival rebuilds the rows shown.
    ASSERT_TRUE(
        Run([&] { return OM->Get_SMatchManager()->Get_RaceInfo(zrtools::RacesPart::kRideRace) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_01600"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_REGULAR_MENU); }));
    EXPECT_TRUE(Was_Sent("382/0/0"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_02002"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_REGULAR_LIST) && !Open(C::ZR_FORM_REGULAR_MENU); }));
    // Counted rather than looked up, since a second request for the same level would also be a
    // failure.
    EXPECT_EQ(std::count(Sent.begin(), Sent.end(), "501/5/0"), 1);
    EXPECT_TRUE(Was_Sent("8005/0/2100"));

    // The world's seven races of level 5, none trimmed: two of them are finished.
    ASSERT_TRUE(Run([&] { return list->Get_List().size() == 7; }));
    for (int k = 0; k < 7; ++k) EXPECT_EQ(list->Get_List()[size_t(k)].Get_ID(), 1500 + k) << k;
    plat::Node* first = list->Get_List()[0].Get_Object();
    EXPECT_EQ(list->Find_Sprite(2102, first)->sprite, "table_disactive");
    EXPECT_EQ(list->Find_Sprite(2102, list->Get_List()[6].Get_Object())->sprite, "table_active");

    // With no row selected the details button cannot be clicked. The press on WI_02101 below makes
    // row 1500 the target, and after that the same button works.
    auto refused = D->Click("BU_02102");
    EXPECT_FALSE(refused) << "the details are closed";
    ASSERT_NO_FATAL_FAILURE(Press("WI_02101"));
    // The target is tested for null first, because a missing target and a missing row would
    // otherwise compare equal and end the wait.
    ASSERT_TRUE(Run([&] { return list->Get_Target() && list->Get_Target() == list->Get_Row(1500); }));
    // Emptied so that the count of 505 below covers this press alone.
    Sent.clear();
    ASSERT_NO_FATAL_FAILURE(Press("BU_02102"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MATCH_INFO) && !Open(C::ZR_FORM_REGULAR_LIST); }));
    EXPECT_EQ(std::count(Sent.begin(), Sent.end(), "505/1500/0"), 1);
    EXPECT_EQ(card->Get_RaceNo(), 1500);
    // The card keeps level 5, the one chosen in the menu, as its mode.
    EXPECT_EQ(card->Get_Mode(), 5);
    auto text = [&](int id) {
        auto* l = card->Find_Label(id);
        return l ? l->getText() : std::string("<none>");
    };
    ASSERT_TRUE(Run([&] { return !text(13311).empty(); })) << "the sixth runner arrived";
    // The world numbers its runners race % 100 * 10 + slot, so race 1500 gives plain 0 to 5.
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(text(13306 + slot), "Runner " + std::to_string(slot));

    // Back from the card is the list, which asks again only in a new minute.
    ASSERT_NO_FATAL_FAILURE(Press("BU_13300"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_REGULAR_LIST); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_02100"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_REGULAR_MENU) && !Open(C::ZR_FORM_REGULAR_LIST); }));
}

// The same fixture on a world whose season has run out, which makes opening the menu fetch the
// next one.
class SeasonNet : public RegularNet {
protected:
    std::string World_Text() override {
        auto w = plat::parseJson(zrtools::StableWorld::seasonWorld());
        (*w)["season"]["rank"] = 17;
        return plat::dumpJson(*w);
    }
};

TEST_F(SeasonNet, AnEndedSeasonIsAskedForOnceAndTheNextOneCountsDown) {
    const zrSetting& s = OM->Get_ServerManager()->Get_Setting();
    const int64_t anchor = World.anchor();
    ASSERT_GT(anchor, 0);
    EXPECT_EQ(s.iReEndSec, anchor - 60) << "the login reply carries the season";
    ASSERT_NO_FATAL_FAILURE(Press("BU_01600"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_REGULAR_MENU); }));
    ASSERT_TRUE(Run([&] { return s.iReStSec == anchor; })) << "the next season";
    // The new season runs for seven days less one minute: 7 * 86400 - 60 = 604740 seconds after
    // the anchor.
    EXPECT_EQ(s.iReEndSec, anchor + 7 * 86400 - 60);
    // The waits above ran many frames with the menu open, so a count of one also shows that the
    // request is not repeated while the reply is on its way.
    EXPECT_EQ(std::count(Sent.begin(), Sent.end(), "380/0/0"), 1);
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_PData()->iRank == 17; }));
    auto* label = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_REGULAR_MENU)->Find_Label(2003);
    // 604740 seconds are 6 days, 23 hours and 59 minutes. The label drops the minutes, so the text
    // holds for the first 59 minutes after the anchor and does not depend on how long the steps
    // above took.
    ASSERT_TRUE(Run([&] { return label->getText() == "6 days 23 hours left"; })) << label->getText();
    // The server's own pair of start and end must equal what the client was told.
    EXPECT_EQ(World.season().season(), (std::pair<int64_t, int64_t>{anchor, anchor + 7 * 86400 - 60}));
}

}  // namespace
