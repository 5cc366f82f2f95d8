// Loopback with the local game server's world: the challenge form from the main
// map (651 once), a race entered through the horse choice (653 with its text,
// 654 into the course load with the player's slot), a run race's result (656,
// 657, the result page), and the race card swiped by the UI driver (503, the
// world's 504 with its rows; a second swipe during the slide does nothing).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "competitions/zrCMatchManager.h"
#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrSocketManager.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrFormHorseSelect.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/DarePart.h"
#include "tools/server/RacesPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;
using zrtools::DarePart;
using zrtools::RacesPart;

// Helpers for driving the game by button name and reading its labels, shared by the tests that
// start from the challenge form and the one that opens the race card directly.
class DareNet : public zr::test::StableNetFixture {
protected:
    // Leaves the challenge form open with its first row showing. A fatal assertion returns from
    // this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Open_Dare() {
        ASSERT_NO_FATAL_FAILURE(Login());
        OM->Get_MessageManager()->Close_Wait();
        // The shipped layout catalogue, as the content download stores it.
        std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json");
        const auto rows = zrcontent::Json::parse(std::string(std::istreambuf_iterator<char>(f), {}));
        // The table has to be on disk under the path list's file name before Load_PathInfo runs.
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
        ASSERT_NO_FATAL_FAILURE(Press("BU_01604"));
        // An open form may not have its rows yet, so the wait also asks for the first row's
        // widget.
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MATCH_DARE) && D->Shown("WI_02601"); }));
    }
    // Finds the button of one particular row, since a press by name takes the first row. It gives
    // null while the row or its object is not there, so it also serves as the condition of a wait.
    static plat::UiButton* Row_Button(const std::vector<zrHObject>& l, int32_t id) {
        for (auto& r : l)
            if (r.Get_ID() == id && r.Get_Object()) return r.Get_Object()->getComponent<plat::UiButton>();
        return nullptr;
    }
    std::string Text(zrIFormBase* f, int id) {
        auto* l = f->Find_Label(id);
        return l ? l->getText() : "<none>";
    }
};

TEST_F(DareNet, EnterARaceIntoTheCourse) {
    ASSERT_NO_FATAL_FAILURE(Open_Dare());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_CL_RACE_LIST), 1u) << "asked once, by the main map";
    auto* dare = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MATCH_DARE);
    EXPECT_EQ(Text(dare, 2601), "Challenge 1");
    // Row labels step by 4, so 2609 = 2601 + 2 * 4 is the third row. It holds Challenge 4 because
    // a race left out leaves no gap.
    EXPECT_EQ(Text(dare, 2609), "Challenge 4") << "the type-2 race is not listed";
    EXPECT_EQ(Text(dare, 2613), "Challenge 5");

    ASSERT_NO_FATAL_FAILURE(Press("BU_02601"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HORSE_SELECT); }));
    // The first row is the tired horse: message 218 and nothing sent.
    ASSERT_NO_FATAL_FAILURE(Press("BU_02402"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_02400"));
    auto* msg = OM->Get_MessageManager();
    ASSERT_TRUE(Run([&] { return msg->Is_Message2(); }));
    EXPECT_EQ(msg->Get_Text(), msg->Get_Message(218));
    msg->Answer_Message2(20300);
    // A count of zero proves nothing until whatever was sent earlier has reached the server's log,
    // so the marker goes first.
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_CL_RACE_START), 0u);
    // Then the first race horse, which may race.
    ASSERT_NO_FATAL_FAILURE(Press("BU_02601"));
    auto* hs = dynamic_cast<zrFormHorseSelect*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_HORSE_SELECT));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HORSE_SELECT) && Row_Button(hs->Get_List(), 1); }));
    bool bSound = false;
    // Clears the action lock before the form's handler is called directly.
    D->Wait(450);
    // Calls the handler with row 1's own button, as pressing BU_02402 by name would pick the tired
    // horse again.
    ASSERT_TRUE(hs->On_ButtonClick(Row_Button(hs->Get_List(), 1), 2402, bSound));
    ASSERT_NO_FATAL_FAILURE(Press("BU_02400"));
    ASSERT_TRUE(Run([&] { return Local.tcp.countOfType(C::ZRC_CL_RACE_START) > 0; }, 10)) << msg->Get_Text();
    auto start = Local.tcp.waitForType(C::ZRC_CL_RACE_START);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->da1, DarePart::kDareRace);
    EXPECT_EQ(plat::parseJson(start->payload), plat::parseJson(R"({"h_id":1,"j_no":0})"));
    ASSERT_TRUE(Run([&] { return OM->Get_Mode() == 3; }, 60)) << "the course loads";
    auto* rm = OM->Get_RaceManager();
    EXPECT_EQ(OM->Get_SceneLoader()->Get_MapNo(), 4);
    EXPECT_EQ(rm->Get_RaceLoc(), DarePart::kDareSlot);
    EXPECT_FALSE(rm->Get_Viewer());
    ASSERT_NE(rm->Get_RaceData(), nullptr);
    EXPECT_EQ(rm->Get_RaceData()->Get_RaceNo(), DarePart::kDareRace);
    EXPECT_TRUE(rm->Get_RaceData()->RaceInfo->bClServer);
    // A non-empty start date in the challenge record marks the race as entered; the next test
    // waits on the same field.
    EXPECT_FALSE(OM->Get_CMatchManager()->Get_CRace(DarePart::kDareRace)->RaceInfo->stStartDate.empty());
}

TEST_F(DareNet, ARunRaceShowsItsResult) {
    ASSERT_NO_FATAL_FAILURE(Open_Dare());
    // The second race entered elsewhere, then the list asked again: it comes back run.
    auto* sock = OM->Get_SocketManager();
    // Sent past the form, so the form has no entry of its own under way when the 654 arrives, and
    // a message box comes up instead of a course load.
    sock->Send(C::ZRC_CL_RACE_START, DarePart::kDareRace + 1, 0, R"({"h_id":2,"j_no":0})");
    ASSERT_TRUE(Local.tcp.waitForType(C::ZRC_CL_RACE_START));
    ASSERT_TRUE(Run([&] { return OM->Get_MessageManager()->Is_Message1(); }))
        << "a 654 for no race of the form: 200";
    OM->Get_MessageManager()->Answer_Message1(20100);
    zrFormSteps::Send(C::ZRC_CL_RACE_LIST);
    auto* cm = OM->Get_CMatchManager();
    // The record is looked up afresh on each poll, because a new list can replace the one held
    // before.
    ASSERT_TRUE(Run([&] { return !cm->Get_CRace(DarePart::kDareRace + 1)->RaceInfo->stStartDate.empty(); }));
    // Goes out to the main map and back in, so the rows are checked as the form shows them on
    // opening with the new list.
    ASSERT_NO_FATAL_FAILURE(Press("BU_02600"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIN_MAP); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_01604"));
    ASSERT_TRUE(Run([&] { return D->Shown("BU_02604"); })) << "the result button on reopening";
    EXPECT_FALSE(D->Shown("BU_02603"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_02604"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MATCH_RESULT); }));
    EXPECT_EQ(Local.tcp.waitForType(C::ZRC_CL_RACE_RESULT)->da1, DarePart::kDareRace + 1);
    const zrRaceData& res = OM->Get_SMatchManager()->Get_RaceResult();
    EXPECT_EQ(res.Get_RaceNo(), DarePart::kDareRace + 1);
    EXPECT_EQ(res.ResLoc[0], DarePart::kDareSlot);
}

TEST_F(DareNet, SwipeDrivenByTheUiDriver) {
    ASSERT_NO_FATAL_FAILURE(Login());
    OM->Get_MessageManager()->Close_Wait();
    auto* sm = OM->Get_SMatchManager();
    const int32_t race = RacesPart::kRideRace;
    // The race after it must be listed too: from the newest race a swipe to the next sends no
    // request.
    ASSERT_TRUE(Run([&] { return sm->Get_RaceInfo(race) && sm->Get_RaceInfo(race + 1); }));
    auto* gui = OM->Get_GUIManager();
    auto* card = dynamic_cast<zrFormMatchInfo*>(gui->Get_Form(C::ZR_FORM_MATCH_INFO));
    ASSERT_NE(card, nullptr);
    // Opens the card by hand: ask for its rows, tell it the race number, then display it.
    zrFormSteps::Send(C::ZRC_MATCH_INFO, race, 0);
    gui->On_Action(C::ZRA_RF_RACE_NO, race, nullptr);
    gui->Display(C::ZR_FORM_MATCH_INFO, true);
    ASSERT_TRUE(Run([&] { return !Text(card, 13311).empty(); })) << "the card's own rows";
    // This test has pressed no button by name, so the driver may not exist yet.
    if (!D) D = std::make_unique<plat::UiDriver>(H->engine());
    D->Wait(700);

    // The drag is 600 - 900 = -300, past the 50 a release needs, and leftward means the next race.
    // The press at (900, 300) lies inside the card's band, which starts at x 80 and runs from y
    // 160 to 496.
    ASSERT_TRUE(D->Swipe(900, 300, 600, 300));
    EXPECT_TRUE(card->Get_Moving());
    ASSERT_TRUE(D->Swipe(900, 300, 600, 300)) << "the driver swipes; the card refuses it";
    ASSERT_TRUE(Run([&] { return Local.tcp.countOfType(C::ZRC_MATCH_INFO_EX) > 0; }));
    auto ask = Local.tcp.waitForType(C::ZRC_MATCH_INFO_EX);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->da1, race + 1);
    EXPECT_EQ(ask->data, 0);
    EXPECT_EQ(plat::parseJson(ask->payload), plat::parseJson(R"({"right":true,"min":0})"));
    // Moving stays true through the slide out, the wait for the reply and the slide in. It also
    // ends when a broken reply brings the old race back, so the number is checked next.
    ASSERT_TRUE(Run([&] { return !card->Get_Moving(); })) << "slid in with the world's race";
    EXPECT_EQ(card->Get_RaceNo(), race + 1);
    EXPECT_EQ(Text(card, 13303), "Race " + std::to_string(race + 1));
    // Name labels start at 13306 for slot 0, so 13307 is slot 1 and 13311 is slot 5.
    EXPECT_EQ(Text(card, 13307), "Runner 41");
    EXPECT_EQ(Text(card, 13311), "Runner 45");
    // Gives the cover time to finish its closing tween, during which it still counts as open, and
    // a second request time to show up in the count.
    D->Wait(300);
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_MATCH_INFO_EX), 1u) << "the second swipe did nothing";
    EXPECT_FALSE(Open(C::ZR_FORM_BLANK));
}

}  // namespace
