// The bet races and their list: the trim of finished races, rows from the
// template, the deadline and its caption, the field counts, the minute poll,
// the race notices that the list takes and those it passes on, and the rows'
// buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "competitions/zrBetManager.h"
#include "competitions/zrFormBetList.h"
#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// The tests feed server messages in through Recv, let the bet manager and the list form react,
// then compare rows, labels and recorded events. Take() returns the events recorded so far and
// empties the record, so many tests call it and drop the result just before the step they measure.
class BetListTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        // Rows show a sprite of their course, so the catalogue is loaded before a list arrives. A
        // fatal failure inside Load_Courses ends SetUp here, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(Load_Courses());
        List = dynamic_cast<zrFormBetList*>(Form(C::ZR_FORM_BET_LIST));
        ASSERT_NE(List, nullptr);
        Bets = OM->Get_BetManager();
    }
    // A race object of map 2 way 1 (a layout of the catalogue).
    std::string Race(int no, const std::string& extra = "") {
        // The start lies 5000 s ahead, well outside the last 900 s, so a race is open unless extra
        // says otherwise. extra goes in last and may repeat a key: with "up":3 followed by "up":11
        // the later value counts, which the field count test relies on.
        return "{\"t\":1,\"no\":" + std::to_string(no) +
               ",\"m\":2,\"w\":1,\"ma\":12,\"up\":3,\"se\":" + std::to_string(Server_Now() + 5000) + extra +
               "}";
    }
    void Send_List(const std::vector<std::string>& races, uint16_t type = C::ZRS_BET_LIST) {
        // A failed ASSERT leaves this helper only; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(Recv(type, 0, Json_List("bet_list", races)));
    }
    std::vector<int> Numbers() {
        std::vector<int> out;
        for (const auto& d : Bets->Get_BetList()) out.push_back(d->RaceInfo->iRaceNo);
        return out;
    }
    // k counts rows in the order they were added, not in race number order, and must be below the
    // row count.
    plat::Node* Row(size_t k) { return List->Get_List()[k].Get_Object(); }
    // The race name, the field count and the course sprite sit under this inner node; the
    // deadline, its caption and the background are looked up on the row itself.
    plat::Node* Inner(size_t k) { return zrIFormBase::Find_Object(Row(k), "WI_13102"); }
    // Rows come from one template and share their label ids, so the search has to start at a given
    // row.
    std::string Text(int id, plat::Node* row) { return Label(C::ZR_FORM_BET_LIST, id, row); }
    zrFormBetList* List = nullptr;
    zrBetManager* Bets = nullptr;
};

// Newest goes by race number, not by arrival. In the first case 5, 3, 1, 4, 2 are finished, so 4
// and 5 stay, and the open 7 and 6 follow in sorted order. With two finished races or fewer
// nothing is dropped.
TEST_F(BetListTest, FullListKeepsTheTwoNewestFinishedRaces) {
    const struct {
        std::vector<int> finished, open;
        std::vector<int> kept;
    } cases[] = {
        {{5, 3, 1, 4, 2}, {7, 6}, {4, 5, 6, 7}},
        {{1, 2}, {3}, {1, 2, 3}},
        {{1, 2, 3}, {}, {2, 3}},
        {{}, {9, 8}, {8, 9}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> races;
        for (int n : c.finished) races.push_back(Race(n, ",\"f\":true"));
        for (int n : c.open) races.push_back(Race(n));
        Take();
        Send_List(races);
        EXPECT_EQ(Numbers(), c.kept);
        EXPECT_EQ(Take(), V{"rf 24/0"});
        // The maximum covers finished races too: in the third case no race is open and it is still
        // 3.
        EXPECT_EQ(Bets->Get_MaxRaceNo(), c.kept.back());
        // Raw pointers are compared, so a copy with equal contents would fail: a notice that
        // changes the header must be visible through both managers.
        EXPECT_EQ(Bets->Get_RaceData(c.kept.front())->RaceInfo.get(),
                  OM->Get_SMatchManager()->Get_RaceInfo(c.kept.front()).get())
            << "the lookup hands out the bet list's own header";
    }
    // A reply without the bet_list key counts as an empty list and clears what the previous case
    // left behind.
    ASSERT_TRUE(Recv(C::ZRS_BET_LIST, 0, "{}"));
    EXPECT_TRUE(Bets->Get_BetList().empty());
    EXPECT_EQ(Take(), V{"rf 24/0"}) << "an empty list is broadcast too";
    EXPECT_EQ(Bets->Get_MaxRaceNo(), 0);
    EXPECT_EQ(Bets->Get_RaceData(4), nullptr);
}

TEST_F(BetListTest, RowsFromTheTemplateAndNewRacesBelowThem) {
    Show(C::ZR_FORM_BET_LIST, true);
    EXPECT_EQ(Take(), (V{"send 871/0/0", "send 8005/0/2100"}));
    Send_List({Race(12), Race(10, ",\"f\":true"), Race(11)});
    ASSERT_EQ(List->Get_List().size(), 3u);
    // Drops the full list's refresh code, so that the later check for no events speaks of the
    // ZRS_BET_CHECK reply alone.
    Take();
    // A check reply adds to the held list instead of replacing it. The manager sorts the additions
    // in, while the form appends rows as they arrive, so at index 3 the list holds race 13 and the
    // form shows race 14.
    Send_List({Race(14), Race(13), Race(11)}, C::ZRS_BET_CHECK);
    EXPECT_EQ(Numbers(), (std::vector<int>{10, 11, 12, 13, 14}));
    ASSERT_EQ(List->Get_List().size(), 5u) << "a race already held gets no second row";
    const int order[] = {10, 11, 12, 14, 13};  // additions in arrival order
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(List->Get_List()[k].Get_ID(), order[k]);
        EXPECT_EQ(Row(k)->name(), "WI_13101");
        EXPECT_TRUE(Row(k)->activeSelf());
        EXPECT_FLOAT_EQ(Row(k)->localPosition().x, -143);
        // Rows are 146 apart going down from 100, so the fifth one sits at -484.
        EXPECT_FLOAT_EQ(Row(k)->localPosition().y, 100 - 146 * float(k));
        EXPECT_EQ(Text(13104, Inner(k)), "Race " + std::to_string(order[k]));
    }
    EXPECT_EQ(Take(), V{}) << "a check raises no refresh code";
    EXPECT_EQ(Text(13101, Row(0)).back(), 'm');
    EXPECT_EQ(Text(13102, Row(0)), Msg().Get_Message(42));
    // Row 0 is race 10, sent as finished; row 1 is race 11, still open.
    EXPECT_EQ(Form(C::ZR_FORM_BET_LIST)->Find_Sprite(13101, Row(0))->sprite, "table_disactive");
    EXPECT_EQ(Form(C::ZR_FORM_BET_LIST)->Find_Sprite(13101, Row(1))->sprite, "table_active");
    // The sprite name is built from map 2 and way 1 of the race object.
    EXPECT_EQ(Form(C::ZR_FORM_BET_LIST)->Find_Sprite(13105, Inner(1))->sprite, "path2_1");
}

TEST_F(BetListTest, DeadlineFifteenMinutesBeforeTheStart) {
    // Midnight less 15 minutes is -15, which wraps to 1425 minutes, or 23:45. A start at 00:15
    // gives exactly 0 and must not wrap.
    EXPECT_EQ(zrFormBetList::Deadline(0, 0), "23:45");
    EXPECT_EQ(zrFormBetList::Deadline(0, 10), "23:55");
    EXPECT_EQ(zrFormBetList::Deadline(10, 5), "09:50");
    EXPECT_EQ(zrFormBetList::Deadline(0, 15), "00:00");
    // At 900 s or more before the start the row shows caption 287 with the deadline; from 899 s
    // on, and after the start as well, it shows caption 288 with the start time itself.
    const struct {
        int lead;
        int caption;
        const char* time;
    } cases[] = {{901, 287, "09:50"}, {900, 287, "09:50"}, {899, 288, "10:05"}, {-10, 288, "10:05"}};
    for (const auto& c : cases) {
        // The shown time comes from "h" and "mi", fixed at 10:05 here, while "se" decides which
        // caption and time are chosen. That is why the lead can vary without changing the clock
        // texts.
        Send_List({"{\"t\":1,\"no\":1,\"m\":2,\"w\":1,\"ma\":12,\"h\":10,\"mi\":5,\"se\":" +
                   std::to_string(Server_Now() + c.lead) + "}"});
        ASSERT_EQ(List->Get_List().size(), 1u);
        EXPECT_EQ(Text(13107, Row(0)), Msg().Get_Message(c.caption)) << c.lead;
        EXPECT_EQ(Text(13103, Row(0)), c.time) << c.lead;
    }
}

TEST_F(BetListTest, FieldCountsWhiteBelowTheMaximumRedAtItOrOnceClosed) {
    // The flags "s", "a" and "f" each close the field: the row then shows the maximum, 12/12 in
    // red, although 3 runners signed up. Without a flag, 11 stays white and 12 turns red.
    const struct {
        const char* extra;
        const char* count;
    } cases[] = {
        {",\"up\":11", "[ffffff]11/12[-]"},           {",\"up\":12", "[ff0000]12/12[-]"},
        {",\"up\":3,\"s\":true", "[ff0000]12/12[-]"}, {",\"up\":3,\"a\":true", "[ff0000]12/12[-]"},
        {",\"up\":3,\"f\":true", "[ff0000]12/12[-]"},
    };
    for (const auto& c : cases) {
        Send_List({Race(1, c.extra)});
        EXPECT_EQ(Text(13105, Inner(0)), c.count) << c.extra;
    }
    // More than 420 s past its start counts as over.
    Send_List({"{\"t\":1,\"no\":1,\"m\":2,\"w\":1,\"ma\":12,\"up\":2,\"se\":" +
               std::to_string(Server_Now() - 421) + "}"});
    // No flag is set and 2 runners signed up, so the full red count comes from the elapsed time
    // alone.
    EXPECT_EQ(Text(13105, Inner(0)), "[ff0000]12/12[-]");
    EXPECT_EQ(Form(C::ZR_FORM_BET_LIST)->Find_Sprite(13101, Row(0))->sprite, "table_disactive");
}

TEST_F(BetListTest, ChecksAtSecondTwoOfEachNewMinute) {
    // Rounds down to a whole minute and adds one, giving 1800000060, so the offsets below can be
    // read as seconds of the minute.
    Set_Clock(1'800'000'000 - 1'800'000'000 % 60 + 60);  // second 0 of a minute
    Show(C::ZR_FORM_BET_LIST, true);
    Take();
    // The check reads the clock's second at each update: frames at the engine's cap.
    const int64_t coarse = H().maxFrameMicros();
    // The clock now stands at second 1.5, one second short of the poll.
    H().advance(1500, coarse);
    List->Update();
    EXPECT_EQ(Take(), V{}) << "second 1";
    // Now at 2.5 s. Two updates fall in the same second and must still yield a single request.
    H().advance(1000, coarse);
    List->Update();
    List->Update();
    EXPECT_EQ(Take(), V{"send 884/0/0"}) << "an empty list asks from 0, once";
    Send_List({Race(7), Race(5)});
    Take();
    // A whole minute later it is second 2 again. The request carries the highest held number, 7,
    // though 5 arrived last.
    H().advance(60000, coarse);
    List->Update();
    EXPECT_EQ(Take(), V{"send 884/7/0"});
    Show(C::ZR_FORM_BET_LIST, false);
    H().advance(60000, coarse);
    List->Update();
    EXPECT_EQ(Take(), V{}) << "only while shown";
}

TEST_F(BetListTest, NoticesOfItsOwnRacesOnly) {
    // Race 1001 goes to the regular side and race 1 to the bet list, so the same notice types can
    // be sent to either.
    ASSERT_TRUE(Recv(C::ZRS_RACE_LIST, 0, "{\"s_race\":[{\"no\":1001,\"lv\":0,\"ma\":12}]}"));
    Send_List({Race(1)});
    auto* card = dynamic_cast<zrFormMatchInfo*>(Form(C::ZR_FORM_MATCH_INFO));
    // Mode and race number are set before the card is shown; it then stands on race 1 in bet mode,
    // and its bet button 13307 reveals whether a notice reached it.
    GUI->On_Action(C::ZRA_RF_MATCH_MODE, C::ZR_MODE_BET, nullptr);
    GUI->On_Action(C::ZRA_RF_RACE_NO, 1, nullptr);
    Show(C::ZR_FORM_MATCH_INFO, true);
    auto r = OM->Get_SMatchManager()->Get_RaceInfo(1);

    // A regular race's notices are passed on to the regular side; the bet rows keep theirs.
    auto regular = OM->Get_SMatchManager()->Get_RaceInfo(1001);
    const std::string before = Text(13105, Inner(0));
    Recv(C::ZRS_MATCH_SIGNUP_NUM, 1001, nullptr, 5);
    EXPECT_EQ(regular->iSignUp, 5) << "a regular race is passed on";
    Recv(C::ZRS_MATCH_CREATE_AI, 1001, nullptr, 12);
    EXPECT_TRUE(regular->bCreateAi);
    EXPECT_EQ(Text(13105, Inner(0)), before);
    EXPECT_TRUE(Recv(C::ZRS_MATCH_SIGNUP_NUM, 1, nullptr, 12));
    EXPECT_EQ(r->iSignUp, 12);
    EXPECT_EQ(Text(13105, Inner(0)), "[ff0000]12/12[-]");
    // The count may also fall: the colour returns to white and the number is padded to two digits.
    EXPECT_TRUE(Recv(C::ZRS_MATCH_SIGNUP_NUM, 1, nullptr, 4));
    EXPECT_EQ(Text(13105, Inner(0)), "[ffffff]04/12[-]");

    EXPECT_FALSE(card->Find_Button(13307)->node()->activeSelf()) << "no field yet: no bets";
    // The last sign-up count was 4 and this notice carries 9, yet the row shows 12/12, because a
    // formed field displays the maximum.
    EXPECT_TRUE(Recv(C::ZRS_MATCH_CREATE_AI, 1, nullptr, 9));
    EXPECT_TRUE(r->bCreateAi);
    EXPECT_EQ(Text(13105, Inner(0)), "[ff0000]12/12[-]") << "a formed field is full";
    EXPECT_TRUE(card->Find_Button(13307)->node()->activeSelf() && card->Find_Button(13307)->clickable)
        << "the card was refreshed";
    EXPECT_TRUE(Recv(C::ZRS_MATCH_READY, 1, nullptr));
    EXPECT_TRUE(r->bStart);
    EXPECT_TRUE(Recv(C::ZRS_MATCH_FINISH, 1, nullptr));
    EXPECT_TRUE(r->bFinish);
    EXPECT_EQ(Form(C::ZR_FORM_BET_LIST)->Find_Sprite(13101, Row(0))->sprite, "table_disactive");
}

TEST_F(BetListTest, DetailsOpenTheCardInBetModeAndPrizesTheirForm) {
    Show(C::ZR_FORM_BET_LIST, true);
    Send_List({Race(3), Race(4)});
    Take();
    bool bSound = false;
    auto* list = Form(C::ZR_FORM_BET_LIST);
    // The form works out the race from the row that holds the button: row 1 is race 4, the number
    // in both events.
    ASSERT_TRUE(list->On_ButtonClick(list->Find_Button(13101, Row(1)), 13101, bSound));
    EXPECT_EQ(Take(), (V{"rf 14/4", "send 528/4/0"})) << "the prize form asks for its table";
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_REWARD));
    EXPECT_TRUE(Open(C::ZR_FORM_BET_LIST)) << "the prizes open over the list";
    // Details ask for the race, then announce the mode before the race number, and close the list,
    // unlike the prizes.
    ASSERT_TRUE(list->On_ButtonClick(list->Find_Button(13102, Row(1)), 13102, bSound));
    H().advance(300);
    EXPECT_EQ(Take(), (V{"send 505/4/0", "rf 13/7", "rf 14/4"}));
    auto* card = dynamic_cast<zrFormMatchInfo*>(Form(C::ZR_FORM_MATCH_INFO));
    EXPECT_TRUE(card->Get_Active());
    EXPECT_EQ(card->Get_Mode(), C::ZR_MODE_BET);
    EXPECT_FALSE(list->Get_Active());

    // A null button belongs to no row. The click still counts as handled, but the index becomes
    // -1, an error is logged and no race is opened.
    ASSERT_TRUE(list->On_ButtonClick(nullptr, 13102, bSound));
    EXPECT_TRUE(Logged_Error("On_Detail index = -1"));
    ASSERT_TRUE(list->On_ButtonClick(nullptr, 13101, bSound));
    EXPECT_TRUE(Logged_Error("On_Reward bet index = -1"));
}

TEST_F(BetListTest, BackAndEscapeGoToTheMainMap) {
    Show(C::ZR_FORM_BET_LIST, true);
    Take();
    // Starts as true so that the check below proves the handler cleared it.
    bool bSound = true;
    ASSERT_TRUE(List->On_ButtonClick(nullptr, 13100, bSound));
    H().advance(300);
    EXPECT_FALSE(bSound);
    EXPECT_FALSE(List->Get_Active());
    EXPECT_TRUE(Open(C::ZR_FORM_MAIN_MAP));
    EXPECT_FALSE(List->On_Escape()) << "hidden";
    Show(C::ZR_FORM_BET_LIST, true);
    Take();
    EXPECT_TRUE(List->On_Escape());
    // Escape takes the same way out as the back button and records a sound of its own.
    EXPECT_EQ(Take(), (V{"send 8005/0/1600", "sound 1"}));
}

}  // namespace
