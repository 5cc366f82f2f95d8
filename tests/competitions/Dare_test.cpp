// Challenge races: the day's list and the main map's badge, the rows of form
// 2600 and their enter or result button, the horse's checks before 653, the
// start reply 654 into the course and its failures, and the result 656 / 657.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrCMatchManager.h"
#include "competitions/zrFormMatchDare.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "events/zrTutorialManager.h"
#include "race/zrRaceManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/PeripheryFixture.h"
#include "tests/support/ErrorLines.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
// The roster entry sent by Horse, the argument of On_Signup and the lookup in Record all use this
// id, so they have to stay the same horse.
constexpr int kHorse = 7;

// A test sends a server reply through Recv, drives the form with Show and Click, then reads
// labels, sprites and the event log. Take returns the log and empties it, so a bare Take() marks
// the point from which the next check counts.
class DareTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        OM->Set_Mode(2);
        // This is 2027-01-15 08:00:00 UTC, which is 16:00:00 in the server's UTC+8 time. The date
        // expected after a start in StartReplyIntoTheCourse is derived from it, so the two must
        // change together.
        Set_Clock(1'800'000'000);
        // Race() writes map 4 and way 2, so its rows find the first layout and show 1200m and
        // path4_2. A race whose map and way are not in this table gets no row.
        Put("zrPathInfo.bytes", zrcontent::Json::array({{{"map_no", 4}, {"way_no", 2}, {"dist", 1200}},
                                                        {{"map_no", 2}, {"way_no", 4}, {"dist", 1600}}}));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
        Dare = dynamic_cast<zrFormMatchDare*>(Form(C::ZR_FORM_MATCH_DARE));
        ASSERT_NE(Dare, nullptr);
        // The badge is read from the main map, so that form has to be open. Opening it also uses
        // up the list request of the first server day.
        Show(C::ZR_FORM_MAIN_MAP, true);
    }
    zrCMatchManager* CM() { return OM->Get_CMatchManager(); }
    // A race object of the list: number, type, extra keys.
    static std::string Race(int no, int type, const std::string& extra = "") {
        // The extra text is pasted in after the fixed keys, so it must begin with a comma. It may
        // repeat a key: the later value wins, which is how race 13 gets map 3 and way 9 instead of
        // 4 and 2.
        return "{\"no\":" + std::to_string(no) + ",\"t\":" + std::to_string(type) +
               ",\"m\":4,\"w\":2,\"name\":\"Dare " + std::to_string(no) + "\"" + extra + "}";
    }
    void List(const std::vector<std::string>& races) {
        ASSERT_TRUE(Recv(C::ZRS_CL_RACE_LIST, 0, Json_List("c_race", races)));
    }
    // Both arguments are seconds relative to the server's present time: work -300 means that
    // work_time passed 300 s ago, fatigue 600 that the fatigue time is still 600 s ahead. The
    // horse arrives with train set to 1, which a successful start must bring down to 0.
    void Horse(int work, int fatigue) {
        const std::string h =
            "{\"rhorse\":[{\"id\":" + std::to_string(kHorse) +
            ",\"horse_name\":\"Gale\",\"train\":1,\"work_time\":" + std::to_string(Server_Now() + work) +
            ",\"fatigue\":" + std::to_string(Server_Now() + fatigue) + "}]}";
        ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3, h));
    }
    // The lookup result is used without a null check, so Horse must have delivered the roster
    // before this is called.
    zrHorseData* Record() { return OM->Get_RHorseManager()->Get_HorseByID(kHorse)->Get_HorseData(); }
    bool Badge() { return Shown(Form(C::ZR_FORM_MAIN_MAP), "sprite", 1610); }
    // Widgets 2601 to 2604 hold rows 0 to 3. A widget that isn't found counts as a hidden row.
    bool Row(int r) {
        auto* w = Dare->Find_Widget(2601 + r);
        return w && w->node()->activeSelf();
    }
    // Enters row 0's race with the horse: the enter button, then the horse choice's callback.
    void Enter_Row0() {
        // On_Signup receives a horse but no race, so the click has to come first to choose row 0.
        // The 300 ms let the horse form open before it is checked.
        ASSERT_TRUE(Click(C::ZR_FORM_MATCH_DARE, 2601));
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_HORSE_SELECT));
        Dare->On_Signup(kHorse);
    }
    static int Count(const V& ev, const std::string& e) { return int(std::count(ev.begin(), ev.end(), e)); }
    // Plain and Advisor read two different kinds of message box, and each gives an empty text when
    // its own kind is not up. Comparing with "" therefore checks that no such box appeared.
    std::string Plain() { return Msg().Is_Message1() ? Msg().Get_Text() : ""; }
    std::string Advisor() { return Msg().Is_Message2() ? Msg().Get_Text() : ""; }
    zrFormMatchDare* Dare = nullptr;
};

// Type 2 is passed over and the shown list stops at four: of races 1 to 6, race 3 is skipped and
// race 6 would be the fifth, leaving 1, 2, 4 and 5.
TEST_F(DareTest, FirstFourOfTypeZeroOrOneAndTheBadge) {
    List({Race(1, 0), Race(2, 1), Race(3, 2), Race(4, 1), Race(5, 0), Race(6, 1)});
    std::vector<int> shown;
    for (auto& r : CM()->Get_CRaceList()) shown.push_back(r->Get_RaceNo());
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 4, 5}));
    // Race 3 has no place among the shown races but stays in the held list, so a lookup by number
    // still finds it.
    EXPECT_TRUE(CM()->Get_CRace(3)->RaceInfo->bClServer);
    EXPECT_EQ(CM()->Get_CRace(7), nullptr);
    EXPECT_TRUE(Badge());
    EXPECT_EQ(Label(C::ZR_FORM_MAIN_MAP, 1610), "4") << "five unrun, at most 4";

    // A race counts as run as soon as start_at holds some text; even "x", which is no date, will
    // do. In the first case race 2 is run, so races 1 and 3 give a count of 2. A null count skips
    // the label, since the badge is hidden then.
    const struct {
        const char* what;
        std::vector<std::string> races;
        bool badge;
        const char* count;
    } cases[] = {
        {"two unrun of three",
         {Race(1, 0), Race(2, 1, ",\"start_at\":\"2027-01-15 10:00:00\""), Race(3, 1)},
         true,
         "2"},
        {"type 2 does not count", {Race(1, 2), Race(2, 0)}, true, "1"},
        {"all run", {Race(1, 0, ",\"start_at\":\"x\""), Race(2, 2)}, false, nullptr},
    };
    for (auto& c : cases) {
        List(c.races);
        EXPECT_EQ(Badge(), c.badge) << c.what;
        if (c.count) {
            EXPECT_EQ(Label(C::ZR_FORM_MAIN_MAP, 1610), c.count) << c.what;
        }
    }
    // An empty or missing list drops yesterday's races but keeps the badge; a
    // text that is no object changes nothing.
    zr::test::ErrorLines err;
    const struct {
        const char* text;
        size_t kept;
    } empties[] = {{"{\"c_race\":[]}", 0}, {"{}", 0}, {"{\"c_race\":", 1}, {"[1]", 1}};
    for (auto& e : empties) {
        // Race 1 is listed again before every text, so each case starts with one held race and a
        // badge of 1. That makes a kept size of 1 mean "untouched" and 0 mean "cleared".
        List({Race(1, 0)});
        EXPECT_TRUE(Recv(C::ZRS_CL_RACE_LIST, 0, e.text));
        EXPECT_EQ(CM()->Get_List().size(), e.kept) << e.text;
        EXPECT_EQ(CM()->Get_CRace(1) != nullptr, e.kept == 1) << e.text;
        EXPECT_TRUE(Badge()) << e.text;
        EXPECT_EQ(Label(C::ZR_FORM_MAIN_MAP, 1610), "1") << e.text;
    }
    EXPECT_TRUE(err.has("Recv_ClRaceList error"));
}

TEST_F(DareTest, ListAskedOncePerServerDay) {
    // The main map asked for the first day when it opened.
    const struct {
        int64_t clock;
        bool ask;
    } steps[] = {{1'800'000'000, false},
                 {1'800'000'000 + 3600, false},
                 {1'800'000'000 + 86400, true},
                 {1'800'086'500, false}};
    for (auto& s : steps) {
        Set_Clock(s.clock);
        Take();
        CM()->Load_ClRace();
        EXPECT_EQ(Take(), s.ask ? V{"send 651/0/0"} : V{}) << s.clock;
    }
}

TEST_F(DareTest, RowsPrizeAndTheEnterOrResultRule) {
    List({Race(11, 0, ",\"c\":1,\"point\":30,\"reward\":900"), Race(12, 1, ",\"reward\":900"),
          Race(13, 0, ",\"m\":3,\"w\":9"), Race(14, 1, ",\"start_at\":\"2027-01-15 10:00:00\""),
          Race(15, 0, ",\"start_at\":\"2027-01-15 10:00:00\"")});
    Take();
    Show(C::ZR_FORM_MATCH_DARE, true);
    EXPECT_EQ(Count(Take(), "send 651/0/0"), 0) << "a held list asks nothing";
    // Labels and sprites are numbered four to a row, so row 0 owns 2601 to 2604 and row 1 owns
    // 2605 to 2608. Race 11 has both point 30 and reward 900 and shows the point with CO_0071;
    // race 12 has just the reward and shows 900 with CO_0070.
    EXPECT_EQ(Label(2600, 2601), "Dare 11");
    EXPECT_EQ(Label(2600, 2602), Msg().Get_Message(44));
    EXPECT_EQ(Label(2600, 2603), "1200m");
    EXPECT_EQ(Label(2600, 2604), "30");
    EXPECT_EQ(Dare->Find_Sprite(2604)->sprite, "CO_0071");
    EXPECT_EQ(Dare->Find_Sprite(2602)->sprite, "manual");
    EXPECT_EQ(Dare->Find_Sprite(2603)->sprite, "path4_2");
    EXPECT_EQ(Label(2600, 2608), "900");
    EXPECT_EQ(Dare->Find_Sprite(2608)->sprite, "CO_0070");
    EXPECT_EQ(Dare->Find_Sprite(2606)->sprite, "auto");
    // The row without a layout leaves a gap: race 14 stays in row 3 and doesn't move up. Race 15
    // is the fifth of a shown type and gets no row.
    EXPECT_FALSE(Row(2)) << "no course layout 3/9";
    EXPECT_TRUE(Row(3));

    // Row r has its enter button at 2601 + 2r and its result button at 2602 + 2r, so row 3 uses
    // 2607 and 2608. Race 14 there is run and of type 1, and keeps its result button in the
    // tutorial too.
    const struct {
        bool tutorial;
        int row;
        bool enter;
    } cases[] = {{false, 0, true}, {false, 3, false}, {true, 3, false}, {false, 1, true}};
    for (auto& c : cases) {
        OM->Get_TutorialManager()->Set_Tutorial(c.tutorial);
        Show(C::ZR_FORM_MATCH_DARE, true);
        EXPECT_EQ(Shown(Dare, "button", 2601 + 2 * c.row), c.enter) << c.row << c.tutorial;
        EXPECT_EQ(Shown(Dare, "button", 2602 + 2 * c.row), !c.enter) << c.row << c.tutorial;
    }
    // A run type-0 race shows enter during the tutorial.
    List({Race(21, 0, ",\"start_at\":\"x\""), Race(22, 1, ",\"start_at\":\"x\"")});
    OM->Get_TutorialManager()->Set_Tutorial(true);
    Show(C::ZR_FORM_MATCH_DARE, true);
    EXPECT_TRUE(Shown(Dare, "button", 2601));
    EXPECT_FALSE(Shown(Dare, "button", 2602));
    EXPECT_FALSE(Shown(Dare, "button", 2603));
    EXPECT_TRUE(Shown(Dare, "button", 2604));
}

TEST_F(DareTest, AnEmptyListAsksAndShowsNoRows) {
    Take();
    Show(C::ZR_FORM_MATCH_DARE, true);
    EXPECT_EQ(Count(Take(), "send 651/0/0"), 1);
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(Row(r)) << r;
    zr::test::ErrorLines err;
    // The click is consumed although row 0 holds no race; what must not happen is that the horse
    // form opens.
    EXPECT_TRUE(Click(C::ZR_FORM_MATCH_DARE, 2601));
    EXPECT_FALSE(Open(C::ZR_FORM_HORSE_SELECT));
    List({Race(1, 0)});
    // Buttons 2605 and 2606 belong to row 2, beyond the single listed race. Both handlers check
    // the index against the count, log it and still consume the click. 2609 lies past the eight
    // row buttons and isn't consumed at all.
    EXPECT_TRUE(Click(C::ZR_FORM_MATCH_DARE, 2605));
    EXPECT_TRUE(Click(C::ZR_FORM_MATCH_DARE, 2606));
    EXPECT_TRUE(err.has("On enter index=2 count=1"));
    EXPECT_TRUE(err.has("On result index=2 count=1"));
    EXPECT_FALSE(Click(C::ZR_FORM_MATCH_DARE, 2609));
}

TEST_F(DareTest, HorseChecksBeforeTheStart) {
    List({Race(31, 0, ",\"c\":1")});
    Show(C::ZR_FORM_MATCH_DARE, true);
    // The work limit is exact: 299 s after work_time the horse is refused with message 180, at 300
    // s it may start. For fatigue, 600 s ahead is refused with message 218 and 500 s ahead passes,
    // so the table places that limit between the two.
    const struct {
        int work, fatigue;
        const char* advisor;  // message number text, or empty: sent
    } cases[] = {
        {-200, 0, "180"}, {-299, 0, "180"}, {-300, 0, ""}, {-600, 600, "218"}, {-600, 500, ""},
    };
    for (auto& c : cases) {
        Horse(c.work, c.fatigue);
        Take();
        Enter_Row0();
        const V ev = Take();
        const bool sent = std::find(ev.begin(), ev.end(), "send 653/31/0") != ev.end();
        const std::string want = *c.advisor ? Msg().Get_Message(std::stoi(c.advisor)) : "";
        EXPECT_EQ(Advisor(), want) << c.work << "/" << c.fatigue;
        EXPECT_EQ(sent, !*c.advisor) << c.work << "/" << c.fatigue;
        EXPECT_EQ(Msg().Is_Wait(), sent);
        // The box, the wait and the horse form are put away here, since whatever stayed open would
        // show up in the checks of the next case.
        if (Msg().Is_Message2()) Msg().Answer_Message2(20300);
        Msg().Close_Wait();
        Show(C::ZR_FORM_HORSE_SELECT, false);
    }
    // A jockey chosen while the form shows starts with that jockey.
    GUI->On_Action(C::ZRA_RF_JOCKEY_NO, 3, nullptr);
    EXPECT_EQ(Count(Take(), "send 653/31/0"), 1);
    Show(C::ZR_FORM_MATCH_DARE, false);
    GUI->On_Action(C::ZRA_RF_JOCKEY_NO, 3, nullptr);
    EXPECT_EQ(Count(Take(), "send 653/31/0"), 0) << "not while hidden";
}

TEST_F(DareTest, StartReplyIntoTheCourse) {
    List({Race(41, 0, ",\"c\":1"), Race(42, 1)});
    Show(C::ZR_FORM_MATCH_DARE, true);
    Horse(-600, 0);
    Enter_Row0();
    // The viewer flag is set beforehand so that the check below proves the start clears it, rather
    // than finding it false from the outset.
    OM->Get_RaceManager()->Set_Viewer(true);
    const std::string data = R"({"type":0,"r_host":[{"char_id":1},{"char_id":2},{"char_id":3}]})";
    // The last argument is the player's slot in the field. It comes back as Get_RaceLoc() 2, and
    // the host in that slot is the third of r_host, with id 3.
    ASSERT_TRUE(Recv(C::ZRS_CL_RACE_START, 0, &data, 2));
    EXPECT_FALSE(Msg().Is_Wait());
    auto* rm = OM->Get_RaceManager();
    EXPECT_FALSE(rm->Get_Viewer());
    ASSERT_NE(rm->Get_RaceData(), nullptr);
    EXPECT_EQ(rm->Get_RaceData()->Get_RaceNo(), 41);
    EXPECT_EQ(rm->Get_RaceData()->HostData[2].iHostID, 3);
    EXPECT_EQ(rm->Get_RaceLoc(), 2);
    EXPECT_EQ(Record()->iTrain, 0);
    EXPECT_EQ(CM()->Get_CRace(41)->RaceInfo->stStartDate, "2027-01-15 16:00:00") << "the server's UTC+8 time";
    EXPECT_EQ(OM->Get_SceneLoader()->Get_MapNo(), 4);
    EXPECT_EQ(OM->Get_Mode(), 99) << "the course loads";
    // Race 41 now has a start date and no longer counts as unrun, which leaves race 42.
    EXPECT_EQ(CM()->Get_Count(), 1);
}

TEST_F(DareTest, StartReplyFailures) {
    List({Race(51, 0)});
    Show(C::ZR_FORM_MATCH_DARE, true);
    Horse(-600, 0);
    const std::string good = R"({"type":0})";
    // Failures found on this side, such as missing text, a bad slot or broken JSON, show message
    // 200. A refusal by the server shows the message numbered like its code, here 5. Slot 0xffff
    // is read back as a signed 16-bit value, hence slot=-1 in the log.
    const struct {
        const char* what;
        int code, slot;
        const char* text;  // null: no text
        int box;
        const char* error;
    } cases[] = {
        {"code 0, no JSON", 0, 0, nullptr, 200, "Set_ClRaceData RaceNo=51 StrJson error"},
        {"slot 12", 0, 12, good.c_str(), 200, "slot=12 error"},
        {"slot -1", 0, 0xffff, good.c_str(), 200, "slot=-1 error"},
        {"no JSON object", 0, 1, "{\"type\":", 200, "Set_ClRaceData RaceNo=51 error"},
        {"a refusal", 5, 1, good.c_str(), 5, nullptr},
    };
    for (auto& c : cases) {
        zr::test::ErrorLines err;
        Enter_Row0();
        const std::string text = c.text ? c.text : "";
        ASSERT_TRUE(Recv(C::ZRS_CL_RACE_START, c.code, c.text ? &text : nullptr, uint16_t(c.slot)));
        EXPECT_FALSE(Msg().Is_Wait()) << c.what;
        EXPECT_EQ(Plain(), Msg().Get_Message(c.box)) << c.what;
        if (c.error) {
            EXPECT_TRUE(err.has(c.error)) << c.what;
        }
        EXPECT_EQ(OM->Get_Mode(), 2) << c.what;
        // The race must stay without a start date after a failure, because it is then still unrun
        // and the next case can enter it again.
        EXPECT_TRUE(CM()->Get_CRace(51)->RaceInfo->stStartDate.empty()) << c.what;
        EXPECT_EQ(OM->Get_RaceManager()->Get_RaceData(), nullptr) << c.what;
        EXPECT_TRUE(Open(C::ZR_FORM_MATCH_DARE)) << c.what;
        Msg().Answer_Message1(20100);
        Show(C::ZR_FORM_HORSE_SELECT, false);
    }
}

TEST_F(DareTest, ResultOfARunRace) {
    List({Race(61, 1, ",\"start_at\":\"2027-01-15 09:00:00\"")});
    Show(C::ZR_FORM_MATCH_DARE, true);
    Take();
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_DARE, 2602));
    EXPECT_EQ(Take(), V{"send 656/61/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    const std::string res = R"({"type":1,"res_loc":[3,1,2],"res_time":[70000,70500,71000]})";
    ASSERT_TRUE(Recv(C::ZRS_CL_RACE_RESULT, 0, res));
    EXPECT_FALSE(Msg().Is_Wait());
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_RESULT));
    // The reply is stored in the match manager's result slot. ResLoc lists slots by place, so the
    // winner here is slot 3.
    const zrRaceData& slot = OM->Get_SMatchManager()->Get_RaceResult();
    EXPECT_EQ(slot.Get_RaceNo(), 61);
    EXPECT_EQ(slot.ResLoc[0], 3);
    EXPECT_EQ(CM()->Get_CRace(61)->RaceInfo->stStartDate, "2027-01-15 09:00:00")
        << "a run race keeps its date";
    Show(C::ZR_FORM_MATCH_RESULT, false);

    ASSERT_TRUE(Recv(C::ZRS_CL_RACE_RESULT, 4, res));
    EXPECT_EQ(Plain(), Msg().Get_Message(4));
    Msg().Answer_Message1(20100);
    // Code 0 with unreadable text ends in message 200, while the reply with code 4 above shows
    // message 4 although its text is good.
    ASSERT_TRUE(Recv(C::ZRS_CL_RACE_RESULT, 0, std::string("not json")));
    EXPECT_EQ(Plain(), Msg().Get_Message(200));
}

TEST_F(DareTest, BackAndEscapeLeadToTheMainMap) {
    for (bool escape : {false, true}) {
        Show(C::ZR_FORM_MATCH_DARE, true);
        // The main map is hidden first, so finding it open afterwards proves that the way back
        // opened it. The two ways differ in sound 1, which the escape plays and the button does
        // not.
        Show(C::ZR_FORM_MAIN_MAP, false);
        Take();
        if (escape)
            EXPECT_TRUE(Dare->On_Escape());
        else
            EXPECT_TRUE(Click(C::ZR_FORM_MATCH_DARE, 2600));
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_MAIN_MAP)) << escape;
        EXPECT_FALSE(Open(C::ZR_FORM_MATCH_DARE)) << escape;
        const V ev = Take();
        EXPECT_EQ(std::find(ev.begin(), ev.end(), "sound 1") != ev.end(), escape);
    }
    EXPECT_FALSE(Dare->On_Escape()) << "hidden";
    Show(C::ZR_FORM_MATCH_DARE, true);
    OM->Get_TutorialManager()->Set_Tutorial(true);
    EXPECT_FALSE(Dare->On_Escape()) << "in the tutorial";
}

}  // namespace
