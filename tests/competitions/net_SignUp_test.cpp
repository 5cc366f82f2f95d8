// Loopback with the local game server's world: a rested, trained horse signed
// up on the card for a race its owner rides, answered "yes", sends exactly its
// id and no jockey, and the reply leaves the horse engaged and a ride reminder;
// a finished race's result reaches the result page with its places, and the
// level check after a race goes out once.
#include <gtest/gtest.h>

#include <string>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrFormMatchResult.h"
#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrFormHorseSelect.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/RacesPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using zrtools::RacesPart;

class SignUpNet : public zr::test::StableNetFixture {
protected:
    // Logs in, asks for a level's races and opens the card on one, as a race list does.
    void Open_Card(int level, int32_t race) {
        ASSERT_NO_FATAL_FAILURE(Login());
        OM->Get_MessageManager()->Close_Wait();
        auto* sm = OM->Get_SMatchManager();
        zrFormSteps::Send(C::ZRC_RACE_LIST, level, 0);
        ASSERT_TRUE(Run([&] { return sm->Get_RaceInfo(race) != nullptr; }));
        auto* gui = OM->Get_GUIManager();
        Card = dynamic_cast<zrFormMatchInfo*>(gui->Get_Form(C::ZR_FORM_MATCH_INFO));
        ASSERT_NE(Card, nullptr);
        gui->On_Action(C::ZRA_RF_MATCH_MODE, level, nullptr);
        zrFormSteps::Send(C::ZRC_MATCH_INFO, race, 0);
        gui->On_Action(C::ZRA_RF_RACE_NO, race, nullptr);
        gui->Display(C::ZR_FORM_MATCH_INFO, true);
        ASSERT_TRUE(Run([&] { return Card->Get_Active(); }));
    }
    // A card button, pressed once the action lock has let go.
    void Press(int32_t id) {
        auto* gui = OM->Get_GUIManager();
        H->runUntil([] { return false; }, 15);  // half a second of game time
        bool bSound = false;
        ASSERT_TRUE(gui->Get_Form(C::ZR_FORM_MATCH_INFO)->On_ButtonClick(nullptr, id, bSound));
    }
    zrFormMatchInfo* Card = nullptr;
};

TEST_F(SignUpNet, RestedHorseInARiddenRaceAnsweredYes) {
    const int32_t race = RacesPart::kSignupRace;
    ASSERT_NO_FATAL_FAILURE(Open_Card(1, race));
    auto* gui = OM->Get_GUIManager();
    auto* mm = OM->Get_MessageManager();
    Press(13302);
    auto* hs = dynamic_cast<zrFormHorseSelect*>(gui->Get_Form(C::ZR_FORM_HORSE_SELECT));
    ASSERT_TRUE(Run([&] { return hs->Get_Active(); }));
    // The race is of level 1: Blue Wind (1), rested and trained, is the one listed.
    plat::UiButton* cell = nullptr;
    for (const auto& o : hs->Get_List())
        if (o.Get_ID() == 1 && o.Get_Object()) cell = o.Get_Object()->getComponent<plat::UiButton>();
    ASSERT_NE(cell, nullptr);
    bool bSound = false;
    ASSERT_TRUE(hs->On_ButtonClick(cell, 2402, bSound));
    ASSERT_TRUE(hs->On_ButtonClick(nullptr, 2400, bSound));
    ASSERT_TRUE(Run([&] { return mm->Is_Message1(); })) << "the ride question";
    EXPECT_EQ(mm->Get_Text(), mm->Get_Message(197));

    Local.tcp.clearLog();
    mm->Answer_Message1(20101);
    auto req = Local.tcp.waitForType(C::ZRC_MATCH_SIGNUP);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->da1, race);
    EXPECT_EQ(req->data, 0);
    EXPECT_EQ(req->payload, R"({"h_id":1,"j_no":0})");

    zrHorseData* h = OM->Get_RHorseManager()->Get_HorseByID(1)->Get_HorseData();
    ASSERT_TRUE(Run([&] { return h->iTrain == 0; }));
    EXPECT_TRUE(Run([&] { return !mm->Is_Wait(); })) << "the wait box closes";
    EXPECT_EQ(h->iRaceNo, race);
    EXPECT_EQ(h->iWorkTime, OM->Get_SMatchManager()->Get_RaceInfo(race)->iStSec);
    bool ride = false;
    for (const auto& r : OM->Get_RemindManager()->Get_RList()) ride |= r.iRaceNo == race && r.iHorID == 1;
    EXPECT_TRUE(ride) << "a ride reminder";
    ASSERT_EQ(World.races().signups().size(), 1u);
    EXPECT_EQ(World.races().signups()[0].horse, 1);
}

TEST_F(SignUpNet, FinishedRaceResultAndTheLevelCheckOnce) {
    const int32_t race = 1000;  // the oldest race of level 0, long finished
    ASSERT_NO_FATAL_FAILURE(Open_Card(0, race));
    auto* gui = OM->Get_GUIManager();
    auto* page = dynamic_cast<zrFormMatchResult*>(gui->Get_Form(C::ZR_FORM_MATCH_RESULT));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Run([&] { return Card->Find_Button(13306)->node()->activeSelf(); })) << "the result button";
    page->Set_CheckLevel(true);  // as the race scene sets it when the player leaves his race
    Local.tcp.clearLog();
    Press(13306);
    auto req = Local.tcp.waitForType(C::ZRC_MATCH_RESULT);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->da1, race);
    ASSERT_TRUE(Run([&] { return page->Get_Active(); }));
    auto text = [&](int id) { return page->Find_Label(id)->getText(); };
    // The world's runners finish from slot 5 down.
    EXPECT_EQ(text(2501), "Runner 5");
    EXPECT_EQ(text(2502), "Owner 5");
    EXPECT_EQ(text(2503), "01:23:45");
    EXPECT_EQ(text(2501 + 15), "Runner 0");
    EXPECT_EQ(text(2501 + 18), "");
    EXPECT_EQ(page->Find_Sprite(2501)->sprite, "num_6");
    EXPECT_TRUE(Local.tcp.waitForType(C::ZRC_MAIN_MODE));

    bool bSound = false;
    ASSERT_TRUE(page->On_ButtonClick(nullptr, 2502, bSound));
    ASSERT_TRUE(Local.tcp.waitForType(C::ZRC_CHAR_LEVEL_UP));
    // Opened again (from the card, as a mail would), closing sends nothing more.
    Press(13306);
    ASSERT_TRUE(Run([&] { return page->Get_Active() && page->_RaceResult.Get_RaceNo() == race; }));
    ASSERT_TRUE(page->On_ButtonClick(nullptr, 2502, bSound));
    ASSERT_TRUE(Local.tcp.waitUntil([](const std::vector<zrtools::Received>& log) {
        size_t n = 0;
        for (const auto& r : log) n += r.message.type == Common::ZRC_MATCH_RESULT;
        return n >= 2;
    }));
    // A second of game time for a late one, then the marker.
    Run([] { return false; }, 1.0);
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_CHAR_LEVEL_UP), 1u);
}

}  // namespace
