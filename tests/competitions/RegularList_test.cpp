// The regular race list: one list request per level and server minute, rows
// from the match manager, the state of a row by time and flags, the new-race
// poll, rows added while one is open, the race pushes, the buttons and the way
// back, and the stable page's entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrFormRegularList.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPlayTween.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/PeripheryFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using plat::Node;

// A multiple of 60, so kT0 + n falls on second n % 60: kT0 + 62 is second 2 of the next minute.
constexpr int64_t kT0 = 1'800'000'000;  // hh:mm:00

// Broadcasts through GUI->On_Action set the level and the way back, Recv feeds the match manager
// and the rows, and Tap and Press stand in for the player. Events holds what was sent and
// broadcast until Take empties it, so Sent counts from the last Take.
class RegularListTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Set_Clock(kT0 + 30);
        // Rows take their length and course picture from the catalogue, so it has to be loaded
        // before a list arrives. The wrapper is needed because a failed ASSERT inside the helper
        // would leave the helper alone.
        ASSERT_NO_FATAL_FAILURE(Load_Courses());
        List = dynamic_cast<zrFormRegularList*>(Form(C::ZR_FORM_REGULAR_LIST));
        ASSERT_NE(List, nullptr);
    }
    // Course 2 way 1, 3 of 12 signed up, start shown as 09:05. The start used for the state comes
    // separately as "se" through extra, which must begin with a comma.
    static std::string Race(int no, int level, const std::string& extra = "") {
        return "{\"no\":" + std::to_string(no) + ",\"lv\":" + std::to_string(level) +
               ",\"m\":2,\"w\":1,\"up\":3,\"ma\":12,\"h\":9,\"mi\":5" + extra + "}";
    }
    // d is counted from the server time at the moment of the call, so set the clock before
    // building the race. A negative d is a race that has already started.
    std::string Se(int d) { return ",\"se\":" + std::to_string(Server_Now() + d); }
    // The list of a level as the server sends it.
    void Races(int level, const std::vector<std::string>& races, uint16_t type = C::ZRS_RACE_LIST) {
        // With the default type the message replaces the rows; with ZRS_MATCH_CHECK it adds to
        // them.
        ASSERT_TRUE(Recv(type, level, Json_List("s_race", races)));
    }
    // The list opened on a level, as the season menu does it.
    void Open_List(int level) {
        // The level broadcast is what sends request 501, even while the list is hidden. The return
        // mode 0 makes the back button lead to the season menu.
        GUI->On_Action(C::ZRA_RF_MATCH_MODE, level, nullptr);
        GUI->On_Action(C::ZRA_RF_MATCH_RETURN_MODE, 0, nullptr);
        Show(C::ZR_FORM_REGULAR_LIST, true);
    }
    int Sent(const std::string& what) {
        return int(std::count(Events.begin(), Events.end(), "send " + what));
    }
    // k is the position in the list, not the race number, and is not range-checked here, so tests
    // assert the size first. A pointer taken before a new list arrives must not be kept, as the
    // rows are replaced.
    Node* Row(int k) { return List->Get_List()[size_t(k)].Get_Object(); }
    std::string Sprite(int id, Node* row) {
        auto* s = List->Find_Sprite(id, row);
        return s ? s->sprite : "<none>";
    }
    Node* Details(Node* row) { return zrIFormBase::Find_Object(row, "WI_02102"); }
    // A tap on a row: the toolkit plays its opening, then the list hears of it.
    void Tap(Node* row) {
        auto* t = row->getComponent<plat::UiPlayTween>();
        ASSERT_NE(t, nullptr);
        t->Play(true);
        ASSERT_TRUE(GUI->On_TweenPlay(2101, t));
        H().advance(300);
    }
    bool Press(int id, Node* row) {
        H().advance(450);
        bool bSound = false;
        // Without a row the handler gets a null button. That is enough for back, 2100, while the
        // two row buttons then find no index and log -1.
        Node* n =
            row ? zrIFormBase::Find_Object(row, "WI_02102/WI_02103/BU_0" + std::to_string(id)) : nullptr;
        auto* b = n ? n->getComponent<plat::UiButton>() : nullptr;
        return List->On_ButtonClick(b, id, bSound);
    }
    zrFormRegularList* List = nullptr;
};

TEST_F(RegularListTest, OneListRequestPerLevelAndServerMinute) {
    Open_List(3);
    EXPECT_EQ(Sent("501/3/0"), 1);
    EXPECT_EQ(Sent("8005/0/2100"), 1);
    Show(C::ZR_FORM_REGULAR_LIST, false);
    Open_List(3);
    EXPECT_EQ(Sent("501/3/0"), 1) << "the same level within the minute";
    EXPECT_EQ(Sent("8005/0/2100"), 2) << "every showing";
    // Level 9 is not one of this list's levels: the mode stays 3 and no 501 goes out for it.
    GUI->On_Action(C::ZRA_RF_MATCH_MODE, 9, nullptr);
    EXPECT_EQ(List->Get_Mode(), 3) << "other race kinds share the code";
    GUI->On_Action(C::ZRA_RF_MATCH_MODE, 4, nullptr);
    // The last level asked for is remembered, not each level with its own minute, so going 3, 4, 3
    // asks for level 3 twice.
    GUI->On_Action(C::ZRA_RF_MATCH_MODE, 3, nullptr);
    EXPECT_EQ(Sent("501/3/0"), 2) << "another level came between";
    // The clock was at second 30 before, so 31 seconds have passed. What counts is the change of
    // the minute, not 60 seconds since the last request.
    Set_Clock(kT0 + 61);
    GUI->On_Action(C::ZRA_RF_MATCH_MODE, 3, nullptr);
    EXPECT_EQ(Sent("501/3/0"), 3) << "the next minute";
    EXPECT_EQ(Sent("501/4/0"), 1);
    EXPECT_EQ(Sent("501/9/0"), 0);
}

TEST_F(RegularListTest, RowsOfTheLevelFromTheList) {
    Open_List(2);
    // The races come out of order and with a stranger: 201 must end up before 205, and 302 is
    // dropped because its level is 3.
    Races(2, {Race(205, 2, Se(900)), Race(201, 2, Se(300)), Race(302, 3, Se(300))});
    ASSERT_EQ(List->Get_List().size(), 2u);
    EXPECT_EQ(List->Get_List()[0].Get_ID(), 201);
    EXPECT_EQ(List->Get_List()[1].Get_ID(), 205);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(Row(k)->localPosition().x, 0) << k;
        // Rows are 64 apart starting at -2, so the second sits at -66. Copies of the template
        // WI_02101P go by the name WI_02101.
        EXPECT_FLOAT_EQ(Row(k)->localPosition().y, -2 - 64 * k) << k;
        EXPECT_EQ(Row(k)->name(), "WI_02101");
        EXPECT_TRUE(Row(k)->activeSelf());
    }
    // Labels 2103 and 2104 and sprite 2106 are looked up under the details panel, the others under
    // the row itself.
    Node* info = Details(Row(0));
    EXPECT_EQ(Label(2100, 2100, Row(0)), "1600");
    EXPECT_EQ(Label(2100, 2101, Row(0)), zrFormSteps::Message(42));
    EXPECT_EQ(Label(2100, 2102, Row(0)), "09:05");
    EXPECT_EQ(Label(2100, 2103, info), "Race 201");
    EXPECT_EQ(Sprite(2106, info), "path2_1");
    EXPECT_EQ(Sprite(2199, nullptr), "race_title_011");

    // Course 9 is not in the catalogue. The race still gets its row, so the row count stays in
    // step with the races held.
    Races(2, {"{\"no\":210,\"lv\":2,\"m\":9,\"w\":1,\"ma\":12" + Se(900) + "}"});
    ASSERT_EQ(List->Get_List().size(), 1u) << "a new list replaces the rows";
    EXPECT_EQ(Label(2100, 2100, Row(0)), "") << "a course the catalogue lacks leaves the row blank";
}

TEST_F(RegularListTest, StateByTimeAndFlags) {
    // d is start minus now. Entry is open down to 65 and closed from 64; from -421 on the race is
    // over, even with "s" set. Before that a flag wins over the time, as 600 seconds ahead would
    // otherwise be open. A closed race shows its maximum, 12/12, though the message said 3.
    const struct {
        int d;
        const char* flags;
        const char *row, *icon, *count;
    } cases[] = {
        {66, "", "table_active", "join_icon", "[ffffff]03/12[-]"},
        {65, "", "table_active", "join_icon", "[ffffff]03/12[-]"},
        {64, "", "table_result", "end_icon", "[ff0000]12/12[-]"},
        {600, ",\"a\":true", "table_result", "end_icon", "[ff0000]12/12[-]"},
        {600, ",\"s\":true", "table_start", "start_icon", "[ff0000]12/12[-]"},
        {600, ",\"f\":true", "table_disactive", "result_icon", "[ff0000]12/12[-]"},
        {-420, "", "table_result", "end_icon", "[ff0000]12/12[-]"},
        {-420, ",\"s\":true", "table_start", "start_icon", "[ff0000]12/12[-]"},
        {-421, ",\"s\":true", "table_disactive", "result_icon", "[ff0000]12/12[-]"},
    };
    Open_List(0);
    for (auto& c : cases) {
        const std::string what = std::to_string(c.d) + c.flags;
        Races(0, {Race(100, 0, Se(c.d) + c.flags)});
        ASSERT_EQ(List->Get_List().size(), 1u) << what;
        EXPECT_EQ(Sprite(2102, Row(0)), c.row) << what;
        EXPECT_EQ(Sprite(2101, Row(0)), c.icon) << what;
        EXPECT_EQ(Label(2100, 2104, Details(Row(0))), c.count) << what;
        // Drawing a closed row also writes the maximum into the manager's race, so other users of
        // that header see 12 instead of 3. The red colour at the start of the text marks the
        // closed cases.
        EXPECT_EQ(OM->Get_SMatchManager()->Get_RaceInfo(100)->iSignUp,
                  std::string(c.count).rfind("[ff0000]", 0) == 0 ? 12 : 3)
            << what << ": the shared header";
    }
}

// The state has to come out right without overflowing int: now + 65 would pass the limit at
// INT32_MAX - 10, and start - 65 would at INT32_MIN. The gaps of 10, 100 and 0 seconds must give
// closed, open and closed.
TEST(RegularListState, StartsNearTheIntLimits) {
    zrRaceInfo r;
    r.iStSec = INT32_MAX;
    EXPECT_STREQ(zrFormRegularList::Get_State(r, INT32_MAX - 10).stRow, "table_result");
    EXPECT_STREQ(zrFormRegularList::Get_State(r, INT32_MAX - 100).stRow, "table_active");
    r.iStSec = INT32_MIN;
    EXPECT_STREQ(zrFormRegularList::Get_State(r, INT32_MIN).stRow, "table_result");
    EXPECT_STREQ(zrFormRegularList::Get_State(r, 0).stRow, "table_disactive");
}

TEST_F(RegularListTest, PollAtSecondTwoOfEachNewMinuteWithTheHighestNumber) {
    Set_Clock(kT0 + 1);
    Open_List(1);
    // Counts 507 requests whatever their numbers, so a poll with an unexpected race number or
    // level is noticed as well.
    const auto polls = [&] {
        return int(std::count_if(Events.begin(), Events.end(),
                                 [](const std::string& e) { return e.rfind("send 507/", 0) == 0; }));
    };
    // Second 2 is when a poll is due, but the list was requested at second 1 of the same minute.
    Set_Clock(kT0 + 2);
    GUI->Update();
    EXPECT_EQ(polls(), 0) << "the list asked for in this minute stands for its poll";
    Set_Clock(kT0 + 62);
    GUI->Update();
    EXPECT_EQ(polls(), 1);
    EXPECT_EQ(Sent("507/0/1"), 1) << "no race held";
    // Race 990 belongs to level 2 and must not raise the number sent. The highest of level 1 is
    // 152, placed in the middle so that neither the first nor the last race would do.
    Races(1, {Race(140, 1, Se(600)), Race(152, 1, Se(900)), Race(147, 1, Se(700)), Race(990, 2, Se(600))});
    // Seconds 1, 2, 2 and 3 of one minute: just the first update at second 2 may poll, and the
    // repeats must not send again.
    Set_Clock(kT0 + 121);
    GUI->Update();
    Set_Clock(kT0 + 122);
    GUI->Update();
    GUI->Update();
    Set_Clock(kT0 + 123);
    GUI->Update();
    EXPECT_EQ(Sent("507/152/1"), 1) << "once, at second 2";
    EXPECT_EQ(polls(), 2);

    Set_Clock(kT0 + 181);
    // The list arrives at second 1 without having been asked for in this minute, so its arrival
    // alone has to cancel the poll.
    Races(1, {Race(160, 1, Se(600))});
    Set_Clock(kT0 + 182);
    GUI->Update();
    EXPECT_EQ(polls(), 2) << "a list that arrived in the minute stands for its poll";

    Show(C::ZR_FORM_REGULAR_LIST, false);
    Set_Clock(kT0 + 242);
    GUI->Update();
    EXPECT_EQ(polls(), 2) << "not while hidden";
}

TEST_F(RegularListTest, NewRacesGoLowerWhileARowIsOpen) {
    Open_List(4);
    Races(4, {Race(401, 4, Se(600)), Race(402, 4, Se(900))});
    // A check message adds to the rows: 403 becomes the third row while 401 and 402 stay.
    Races(4, {Race(403, 4, Se(1200))}, C::ZRS_MATCH_CHECK);
    ASSERT_EQ(List->Get_List().size(), 3u);
    EXPECT_FLOAT_EQ(Row(2)->localPosition().y, -2 - 64 * 2);

    Tap(Row(0));
    EXPECT_EQ(List->Get_Target(), Row(0));
    EXPECT_TRUE(Details(Row(0))->activeSelf());
    Races(4, {Race(404, 4, Se(1500)), Race(405, 4, Se(1800))}, C::ZRS_MATCH_CHECK);
    ASSERT_EQ(List->Get_List().size(), 5u);
    // An open details panel takes 78 more, so the fourth row goes to -2 - 192 - 78 = -272 instead
    // of -194, and the fifth to -336.
    EXPECT_FLOAT_EQ(Row(3)->localPosition().y, -2 - 64 * 3 - 78);
    EXPECT_FLOAT_EQ(Row(4)->localPosition().y, -2 - 64 * 4 - 78);

    Tap(Row(1));
    EXPECT_EQ(List->Get_Target(), Row(1));
    EXPECT_FALSE(Details(Row(0))->activeSelf()) << "the row open before closed";
    EXPECT_TRUE(Details(Row(1))->activeSelf());

    auto* t = Row(1)->getComponent<plat::UiPlayTween>();
    // The row is closed through its tween, and the test does not report that to the list. The next
    // row must still leave out the 78 and land at -322.
    t->Play(false);
    H().advance(300);
    ASSERT_FALSE(Details(Row(1))->activeSelf());
    Races(4, {Race(406, 4, Se(2100))}, C::ZRS_MATCH_CHECK);
    EXPECT_FLOAT_EQ(Row(5)->localPosition().y, -2 - 64 * 5) << "all rows closed";

    Errors.clear();
    // The template has the same tween as a row but is not in the list, so its index is -1. The
    // event still counts as handled.
    auto* tpl = zrObjectManager::FindEx("WI_02101P", plat::Handle<Node>(List->Get_FormNode())).get();
    EXPECT_TRUE(GUI->On_TweenPlay(2101, tpl->getComponent<plat::UiPlayTween>()));
    EXPECT_TRUE(Logged_Error("Click_Tween index = -1"));
}

TEST_F(RegularListTest, PushesUpdateTheRowAndTheCardShowingTheRace) {
    Open_List(0);
    Races(0, {Race(100, 0, Se(600)), Race(101, 0, Se(900))});
    auto* sm = OM->Get_SMatchManager();
    auto* card = dynamic_cast<zrFormMatchInfo*>(Form(C::ZR_FORM_MATCH_INFO));
    // The card is put on race 100, so pushes for 101 must change the row alone, and pushes for 100
    // both row and card.
    GUI->On_Action(C::ZRA_RF_RACE_NO, 100, nullptr);
    Show(C::ZR_FORM_MATCH_INFO, true);
    ASSERT_TRUE(card->Get_Active());
    const auto cardSprite = [&] { return card->Find_Sprite(13310)->sprite; };
    const auto cardShows = [&] { return card->Find_Sprite(13310)->node()->activeSelf(); };

    ASSERT_TRUE(Recv(C::ZRS_MATCH_SIGNUP_NUM, 101, nullptr, 7));
    EXPECT_EQ(sm->Get_RaceInfo(101)->iSignUp, 7);
    EXPECT_EQ(Label(2100, 2104, Details(Row(1))), "[ffffff]07/12[-]");

    ASSERT_TRUE(Recv(C::ZRS_MATCH_READY, 101, nullptr));
    EXPECT_EQ(Sprite(2102, Row(1)), "table_start");
    EXPECT_FALSE(cardShows()) << "the card shows another race";

    // The 9 that comes with the push does not become the count: closing the race shows 12/12 in
    // the row and on the card.
    ASSERT_TRUE(Recv(C::ZRS_MATCH_CREATE_AI, 100, nullptr, 9));
    EXPECT_TRUE(sm->Get_RaceInfo(100)->bCreateAi);
    EXPECT_EQ(Sprite(2101, Row(0)), "end_icon");
    EXPECT_EQ(Label(13300, 13305), "[ff0000]12/12[-]") << "the card redrew the closed race";

    ASSERT_TRUE(Recv(C::ZRS_MATCH_FINISH, 100, nullptr));
    EXPECT_EQ(Sprite(2102, Row(0)), "table_disactive");
    EXPECT_TRUE(cardShows());
    EXPECT_EQ(cardSprite(), "end");

    // True means the message was handled. A push for a race not held must be consumed without
    // needing a row.
    for (uint16_t type :
         {C::ZRS_MATCH_SIGNUP_NUM, C::ZRS_MATCH_CREATE_AI, C::ZRS_MATCH_READY, C::ZRS_MATCH_FINISH})
        EXPECT_TRUE(Recv(type, 777, nullptr, 1)) << type << ": an unknown race is taken too";
    Show(C::ZR_FORM_REGULAR_LIST, false);
    EXPECT_TRUE(Recv(C::ZRS_MATCH_SIGNUP_NUM, 101, nullptr, 4)) << "taken while hidden";
    EXPECT_EQ(Label(2100, 2104, Details(Row(1))), "[ffffff]04/12[-]");

    // The header is changed directly, with no message, so the broadcast has to read the manager's
    // race again rather than a number kept in the row.
    sm->Get_RaceInfo(101)->iSignUp = 8;
    GUI->On_Action(C::ZRA_RF_RACE_SIGNUP, 101, nullptr);
    EXPECT_EQ(Label(2100, 2104, Details(Row(1))), "[ffffff]08/12[-]") << "code 15 redraws the count";
}

TEST_F(RegularListTest, SignedUpBadge) {
    Open_List(0);
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3,
                     plat::dumpJson(plat::Json{{"rhorse", plat::Json::array({zr::test::Horse(1)})}})));
    // The horse's race number is set before the list arrives, because the badge is decided from
    // the horses held when the rows are drawn.
    OM->Get_RHorseManager()->Get_HorseByID(1)->Get_HorseData()->iRaceNo = 101;
    Races(0, {Race(100, 0, Se(600)), Race(101, 0, Se(900))});
    auto shown = [&](int k) { return List->Find_Sprite(2107, Row(k))->node()->activeSelf(); };
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1)) << "a race horse is entered";
}

TEST_F(RegularListTest, DetailsOpenTheCardAndPrizesTheRewardForm) {
    Open_List(5);
    Races(5, {Race(500, 5, Se(600)), Race(501, 5, Se(900))});
    // Drains the requests made by opening the list, leaving the events of the press.
    Take();
    ASSERT_TRUE(Press(2102, Row(1)));
    H().advance(300);
    const V ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "send 505/501/0"), 1);
    EXPECT_NE(std::find(ev.begin(), ev.end(), "rf 14/501"), ev.end());
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_INFO));
    EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_LIST));
    auto* card = dynamic_cast<zrFormMatchInfo*>(Form(C::ZR_FORM_MATCH_INFO));
    EXPECT_EQ(card->Get_RaceNo(), 501);
    EXPECT_EQ(card->Get_Mode(), 5) << "the level broadcast before";
    Show(C::ZR_FORM_MATCH_INFO, false);

    Show(C::ZR_FORM_REGULAR_LIST, true);
    // Showing the list sends 8005 again, which would spoil the count of exactly one send below, so
    // it is dropped here.
    Take();
    ASSERT_TRUE(Press(2101, Row(0)));
    H().advance(300);
    const V prize = Take();
    EXPECT_NE(std::find(prize.begin(), prize.end(), "rf 14/500"), prize.end());
    EXPECT_EQ(std::count(prize.begin(), prize.end(), "send 528/500/0"), 1)
        << "the prize form asks for its table";
    // The single send is the prize form's 528; unlike the details button, this one must not
    // request 505.
    EXPECT_EQ(std::count_if(prize.begin(), prize.end(), [](auto& e) { return e.rfind("send ", 0) == 0; }), 1);
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_REWARD));
    EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_LIST)) << "the prizes open over the list";

    Errors.clear();
    // A press without a row is handled and logged, but may not go on to use the index -1.
    ASSERT_TRUE(Press(2102, nullptr));
    ASSERT_TRUE(Press(2101, nullptr));
    EXPECT_TRUE(Logged_Error("On_Detail index = -1"));
    EXPECT_TRUE(Logged_Error("On_Reward index = -1"));
    EXPECT_EQ(Take(), V{}) << "nothing sent or broadcast";
}

TEST_F(RegularListTest, BackLeadsToTheMenuOrTheStablePage) {
    // Both ways back are tried with both ways of leaving. Button and escape must reach the same
    // page, while the sound event is expected from escape alone.
    for (int ret : {0, 1}) {
        for (bool escape : {false, true}) {
            GUI->On_Action(C::ZRA_RF_MATCH_RETURN_MODE, ret, nullptr);
            Show(C::ZR_FORM_REGULAR_LIST, true);
            Take();
            if (escape)
                ASSERT_TRUE(List->On_Escape());
            else
                ASSERT_TRUE(Press(2100, nullptr));
            H().advance(300);
            const V ev = Take();
            const int page = ret ? C::ZR_FORM_STALL_ACTIVE : C::ZR_FORM_REGULAR_MENU;
            EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_LIST));
            EXPECT_TRUE(Open(page)) << ret << escape;
            EXPECT_EQ(std::count(ev.begin(), ev.end(), "sound 1"), escape ? 1 : 0);
            // The page is hidden again so that the next round cannot find it open from this one.
            Show(page, false);
        }
    }
    // False leaves the key to whoever else wants it, since a hidden list has nothing to close.
    EXPECT_FALSE(List->On_Escape()) << "hidden";
}

TEST_F(RegularListTest, StablePageEntersTheListOfTheHorsesLevelAndBackLeadsThere) {
    auto h = zr::test::Horse(7, 36, 50, 1000, Server_Now() - 400, 1);
    // Level 4 is what the entry has to pick up from the selected horse: it shows in request
    // 501/4/0 and in the list's mode.
    h["level"] = 4;
    ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3, plat::dumpJson(plat::Json{{"rhorse", plat::Json::array({h})}})));
    OM->Get_RHorseManager()->Set_SelID(7);
    // Starts from 0 so that the 1 found later can come only from the stable page's entry.
    GUI->On_Action(C::ZRA_RF_MATCH_RETURN_MODE, 0, nullptr);
    Show(C::ZR_FORM_STALL_ACTIVE, true);
    Take();
    H().advance(450);
    ASSERT_TRUE(Click(C::ZR_FORM_STALL_ACTIVE, 8109));
    H().advance(300);
    EXPECT_EQ(Sent("501/4/0"), 1);
    EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_LIST));
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_ACTIVE));
    EXPECT_EQ(List->Get_Mode(), 4);
    EXPECT_EQ(List->Get_RetMode(), 1);
    ASSERT_TRUE(Press(2100, nullptr));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_ACTIVE));
    EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_LIST));
}

TEST_F(RegularListTest, MissingTemplateIsLoggedAndLeavesNoRows) {
    auto* tpl = zrObjectManager::FindEx("WI_02101P", plat::Handle<Node>(List->Get_FormNode())).get();
    ASSERT_NE(tpl, nullptr);
    // The template must be gone before the first list arrives, since rows are made from it.
    // Immediate destruction makes the very next lookup fail.
    tpl->engine()->destroyImmediate(tpl);
    Open_List(0);
    Races(0, {Race(100, 0, Se(600))});
    EXPECT_TRUE(Logged_Error("Refresh_Season p == null"));
    // Adding rows takes its own path and looks the template up itself, hence a second message with
    // different text. Both paths leave the list empty rather than holding entries without a node.
    Races(0, {Race(101, 0, Se(900))}, C::ZRS_MATCH_CHECK);
    EXPECT_TRUE(Logged_Error("Add_RaceList WI_02101P == null"));
    EXPECT_TRUE(List->Get_List().empty());
}

}  // namespace
