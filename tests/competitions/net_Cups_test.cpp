// Loopback with the local game server's world: the small-cup button opens the
// cup card on the next small cup, its details open the race card in small-cup
// mode whose runner rows name the cup record's runners, and the card returns to
// the cup card, which keeps its race through the main map's next cup list; the derby button opens the frame
// and menu, the bettable heat's card offers betting, one W-point stake goes through the world, and the prizes
// ask for both tables once per interface load.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "competitions/zrCupManager.h"
#include "competitions/zrFormDerbyBet.h"
#include "competitions/zrFormMatchCup.h"
#include "competitions/zrFormMatchInfo.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "tests/stable/StableNetFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

class CupsNet : public zr::test::StableNetFixture {
protected:
    bool Click(int32_t form, int32_t id) {
        H->advance(450);  // past the shared action lock
        bool b = false;
        return OM->Get_GUIManager()->Get_Form(form)->On_ButtonClick(nullptr, id, b);
    }
    int Sent(uint16_t type) { return int(Local.tcp.countOfType(type)); }
};

TEST_F(CupsNet, CupCardDerbyBetAndPrizes) {
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* gui = OM->Get_GUIManager();
    auto* msg = OM->Get_MessageManager();
    auto* cups = OM->Get_CupManager();
    msg->Close_Wait();
    ASSERT_TRUE(Run([&] { return cups->Get_CupList().size() == 7 && cups->Get_DerbyList().size() == 5; }));

    // Small cup: the next one ahead is 4001.
    ASSERT_TRUE(Click(C::ZR_FORM_MAIN_MAP, 1602));
    auto* cup = dynamic_cast<zrFormMatchCup*>(gui->Get_Form(C::ZR_FORM_MATCH_CUP));
    ASSERT_TRUE(Run([&] { return cup->Get_Active(); }));
    ASSERT_NE(cup->Get_RaceData(), nullptr);
    EXPECT_EQ(cup->Get_RaceData()->RaceInfo->iRaceNo, 4001);
    EXPECT_EQ(cup->Find_Label(13600)->getText(), "Small Cup");

    // Details: the race card in mode 8, its rows written into the cup record.
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_CUP, 13602));
    auto* card = dynamic_cast<zrFormMatchInfo*>(gui->Get_Form(C::ZR_FORM_MATCH_INFO));
    ASSERT_TRUE(
        Run([&] { return card->Get_Active() && cups->Get_RaceData(4001)->HorseData[11].stHorseName != ""; }));
    EXPECT_EQ(card->Get_Mode(), C::ZR_MODE_SCUP);
    EXPECT_EQ(cups->Get_RaceData(4001)->HorseData[0].stHorseName, "Cup runner 10");
    EXPECT_EQ(cups->Get_RaceData(4001)->HostData[3].stHostName, "Owner 3");
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_INFO, 13300));
    ASSERT_TRUE(Run([&] { return cup->Get_Active() && !card->Get_Active(); }));

    // Closed to the main map, whose 60 s poll brings a new cup list: every record
    // is new (no runner names), and the hidden card finds race 4001 again by number.
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_CUP, 13600));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIN_MAP) && !cup->Get_Active(); }));
    const int asked = Sent(851);
    ASSERT_TRUE(Run(
        [&] {
            const zrRaceData* d = cups->Get_RaceData(4001);
            return Sent(851) > asked && d && d->HorseData[0].stHorseName.empty();
        },
        75));
    cups->Get_RaceData(4001)->RaceInfo->iSignUp = 7;
    gui->On_Action(C::ZRA_RF_RACE_SIGNUP, 4001, nullptr);
    EXPECT_EQ(cup->Find_Label(13602)->getText().substr(0, 4), "7 / ") << "refresh 15 while hidden";
    EXPECT_EQ(cup->Get_RaceData(), cups->Get_RaceData(4001));
    gui->Display(C::ZR_FORM_MATCH_CUP, true);
    ASSERT_TRUE(Run([&] { return cup->Get_Active(); }));
    EXPECT_EQ(cup->Find_Label(13600)->getText(), "Small Cup");

    // The derby: frame and menu, then the bettable heat 2 (race 4202).
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_CUP, 13600));
    ASSERT_TRUE(Click(C::ZR_FORM_MAIN_MAP, 1612));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_DERBY_TITLE) && Open(C::ZR_FORM_DERBY_MENU); }));
    ASSERT_TRUE(Click(C::ZR_FORM_DERBY_MENU, 18802));
    ASSERT_TRUE(Run([&] { return card->Get_Active() && card->Get_RaceNo() == 4202; }));
    EXPECT_EQ(card->Get_Mode(), C::ZR_MODE_DERBY);
    auto* betButton = card->Find_Button(13307);
    // The card's runners (one 506 each) are in before the bet form copies their names.
    ASSERT_TRUE(Run([&] {
        const zrRaceData* d = cups->Get_RaceData(4202);
        return betButton->node()->activeSelf() && betButton->clickable && d &&
               d->HorseData[11].stHorseName != "";
    }));
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_INFO, 13307));
    auto* bet = dynamic_cast<zrFormDerbyBet*>(gui->Get_Form(C::ZR_FORM_DERBY_BET));
    ASSERT_TRUE(
        Run([&] { return bet->Get_Active() && Sent(591) == 1 && Sent(819) == 1 && !msg->Is_Wait(); }));
    EXPECT_EQ(bet->Find_Label(19112)->getText(), "Cup runner 21") << "the names the card wrote";
    ASSERT_TRUE(Run([&] { return bet->Find_Label(19103)->getText() == "40"; })) << "592's W points";
    ASSERT_TRUE(Click(C::ZR_FORM_DERBY_BET, 19112));
    ASSERT_TRUE(Run([&] { return bet->Find_Label(19132)->iValue == 10 && !msg->Is_Wait(); }));
    auto sent = Local.tcp.waitForType(817);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->da1, 4202);
    EXPECT_EQ(sent->data, 1);
    EXPECT_EQ(bet->Find_Label(19132)->getText(), "[ffff00]10[-]");
    EXPECT_EQ(bet->Find_Label(19101)->getText(), "10");

    // Prizes: both tables, asked once per interface load.
    gui->Display(C::ZR_FORM_DERBY_BET, false);
    gui->Display(C::ZR_FORM_DERBY_REWARD, true);
    ASSERT_TRUE(Run([&] { return Sent(813) == 2; }));
    gui->Display(C::ZR_FORM_DERBY_REWARD, false);
    H->advance(300);
    gui->Display(C::ZR_FORM_DERBY_REWARD, true);
    H->advance(300);
    // A later request on the same line: anything sent before it has arrived by then.
    zrFormSteps::Send(C::ZRC_DERBY_RECORD);
    ASSERT_TRUE(Run([&] { return Sent(815) == 1; }));
    EXPECT_EQ(Sent(813), 2);
}

}  // namespace
