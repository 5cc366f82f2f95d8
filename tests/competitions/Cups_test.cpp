// Cups and the derby: the two lists and their lookups, the cup card's titles,
// steps and swipe, the derby menu's over rule and countdowns, derby betting's
// checks and stakes, and the derby prize tabs and record rows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "competitions/zrCupManager.h"
#include "competitions/zrFormDerbyBet.h"
#include "competitions/zrFormDerbyMenu.h"
#include "competitions/zrFormDerbyRecord.h"
#include "competitions/zrFormDerbyReward.h"
#include "competitions/zrFormMatchCup.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/engine/Engine.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Cup and derby lists arrive as server messages, the cup manager keeps them, and the forms look
// their races up there. Tests set a race or a list first, show the form, then advance the clock so
// that openings and slides end before the state is read. DerbyBetTest builds on this fixture.
class CupsTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Load_Courses());
        GUI->Load_Templates({18700, 18800}, true, -70);
        GUI->Load_Templates({18900, 19000, 19100}, true, 0);
        Cups = OM->Get_CupManager();
        Card = dynamic_cast<zrFormMatchCup*>(Form(C::ZR_FORM_MATCH_CUP));
        ASSERT_NE(Card, nullptr);
    }
    // A race object starting lead seconds from now.
    std::string Race(int no, int type, int lead, const std::string& extra = "", int up = 3) {
        // A negative lead makes a race that has already started. Types 3 and 4 are used in the cup
        // list and type 5 in the derby list; extra adds fields such as "si", the place of a race
        // within the derby.
        return "{\"t\":" + std::to_string(type) + ",\"no\":" + std::to_string(no) +
               ",\"m\":2,\"w\":1,\"ma\":12,\"up\":" + std::to_string(up) +
               ",\"name\":\"Cup\",\"se\":" + std::to_string(Server_Now() + lead) + extra + "}";
    }
    void Cup_List(const V& races) { ASSERT_TRUE(Recv(C::ZRS_CUP_LIST, 0, Json_List("cup_list", races))); }
    void Derby_List(const V& races) {
        ASSERT_TRUE(Recv(C::ZRS_DERBY_LIST, 0, Json_List("derby_list", races)));
    }
    // A missing race becomes 0, so tests can compare numbers without checking for null first.
    static int No(const zrRaceData* d) { return d ? d->RaceInfo->iRaceNo : 0; }
    bool Active(zrIFormBase* f, const char* kind, int id) {
        // Anything but "BU_" is looked up as a sprite, "PN_" included.
        return Shown(f, std::string(kind) == "BU_" ? "button" : "sprite", id);
    }
    void Open_Card(int race) {
        // The race is set before the card is shown. The 700 ms let the opening finish, and Take
        // drops its events, so the caller starts from a card at rest.
        Card->Set_RaceData(Cups->Get_RaceData(race));
        Show(C::ZR_FORM_MATCH_CUP, true);
        H().advance(700);
        Take();
    }
    void Screen(int w, int h) {
        // The device record is read, changed and written back, which keeps its other fields.
        auto d = plat::Engine::current()->device();
        d.screenWidth = w;
        d.screenHeight = h;
        plat::Engine::current()->setDevice(d);
    }
    bool Swipe(float x, float y, float dx) {
        // The result tells whether the press was taken, not whether the card moved. The release is
        // sent either way, so no press is left open for the next swipe.
        const bool taken = GUI->On_MouseDown(x, y);
        GUI->On_MouseUp(x + dx, y);
        return taken;
    }
    zrCupManager* Cups = nullptr;
    zrFormMatchCup* Card = nullptr;
};

TEST_F(CupsTest, TypeRaceTakesTheFirstCupAheadElseTheLast) {
    // By number the list becomes 10, 11, 12, 14. Race 10 has started, so the first race of type 3
    // still ahead is 12, although 14 arrived first.
    Cup_List({Race(14, 3, 900), Race(11, 4, 300), Race(10, 3, -100), Race(12, 3, 600)});
    EXPECT_EQ(Take(), V{"rf 23/0"});
    ASSERT_EQ(Cups->Get_CupList().size(), 4u);
    EXPECT_EQ(No(Cups->Get_CupList().front().get()), 10) << "sorted by number";
    EXPECT_EQ(No(Cups->Get_TypeRace(3)), 12);
    EXPECT_EQ(No(Cups->Get_TypeRace(4)), 11);
    EXPECT_EQ(Cups->Get_TypeRace(5), nullptr);
    EXPECT_EQ(No(Cups->Before_Race(3, 12)), 10) << "the large cup between is skipped";
    EXPECT_EQ(No(Cups->After_Race(3, 12)), 14);
    EXPECT_EQ(Cups->After_Race(3, 14), nullptr);
    EXPECT_EQ(Cups->Before_Race(3, 99), nullptr) << "a race not in the list";
    // A new list replaces the old one, so the type 4 race 11 is gone and its lookup gives null.
    Cup_List({Race(10, 3, -300), Race(12, 3, -200), Race(14, 3, -100)});
    EXPECT_EQ(No(Cups->Get_TypeRace(3)), 14) << "all started: the last";
    EXPECT_EQ(Cups->Get_TypeRace(4), nullptr);
}

TEST_F(CupsTest, ListRepliesThatDoNotReadChangeNothing) {
    Cup_List({Race(10, 3, 100)});
    // "si" is the derby place: 1 to 4 are the heats and 99 the final. Get_Derby takes this place,
    // Get_RaceData the race number.
    Derby_List({Race(20, 5, 100, ",\"si\":1"), Race(21, 5, 200, ",\"si\":99")});
    EXPECT_EQ(Take(), (V{"rf 23/0", "rf 81/0"}));
    // The broken text goes to both reply types. Both are taken and log one error each, and neither
    // clears its list or announces a change.
    for (uint16_t type : {C::ZRS_CUP_LIST, C::ZRS_DERBY_LIST}) {
        ASSERT_TRUE(Recv(type, 0, "{\"cup_list\":[{"));
        EXPECT_EQ(Take(), V{});
    }
    EXPECT_EQ(Cups->Get_CupList().size(), 1u);
    EXPECT_EQ(No(Cups->Get_Derby(99)), 21);
    EXPECT_EQ(No(Cups->Get_RaceData(21)), 21) << "cups, then the derby";
    EXPECT_EQ(Errors.size(), 2u);
    // An empty array and a missing key both clear the list, unlike a text that cannot be parsed.
    ASSERT_TRUE(Recv(C::ZRS_CUP_LIST, 0, "{\"cup_list\":[]}"));
    ASSERT_TRUE(Recv(C::ZRS_DERBY_LIST, 0, "{}"));
    EXPECT_TRUE(Cups->Get_CupList().empty());
    EXPECT_TRUE(Cups->Get_DerbyList().empty());
    EXPECT_EQ(Take(), V{}) << "an empty list is not announced";
}

TEST_F(CupsTest, CardTitlesStepsAndDetail) {
    // The place is added, with two digits, for type 4 alone, and 99 adds nothing even there.
    EXPECT_EQ(zrFormMatchCup::Title("Grand", 4, 2), "Grand (02)");
    EXPECT_EQ(zrFormMatchCup::Title("Grand", 4, 99), "Grand");
    EXPECT_EQ(zrFormMatchCup::Title("Small", 3, 2), "Small");
    Cup_List({Race(10, 3, -100), Race(12, 3, 600), Race(14, 3, 900)});
    Open_Card(12);
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_CUP, 13600), "Cup");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_CUP, 13602), "3 / 12");
    EXPECT_TRUE(Active(Card, "BU_", 13605));
    EXPECT_TRUE(Active(Card, "BU_", 13606));
    // 13603 and 13604 are the ids to click, while 13605 and 13606 are the buttons whose visibility
    // shows if there is a race before or after.
    EXPECT_TRUE(Click(C::ZR_FORM_MATCH_CUP, 13603));
    H().advance(700);
    EXPECT_EQ(No(Card->Get_RaceData()), 10);
    EXPECT_FALSE(Active(Card, "BU_", 13605));
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_CUP, 13602), "12 / 12") << "a started cup shows a full field";
    EXPECT_FALSE(Card->Get_Sliding());
    // Two steps forward, 10 to 12 to 14. Each needs its own wait, because a step made during a
    // slide would be ignored.
    Click(C::ZR_FORM_MATCH_CUP, 13604);
    H().advance(700);
    Click(C::ZR_FORM_MATCH_CUP, 13604);
    H().advance(700);
    EXPECT_EQ(No(Card->Get_RaceData()), 14);
    EXPECT_FALSE(Active(Card, "BU_", 13606));
    Take();
    // Details announce the mode and the race and ask for its data, all with the race now shown,
    // 14, not the one the card was opened on.
    Click(C::ZR_FORM_MATCH_CUP, 13602);
    EXPECT_EQ(Take(), (V{"rf 13/8", "send 505/14/0", "rf 14/14"}));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_INFO));
    EXPECT_FALSE(Open(C::ZR_FORM_MATCH_CUP));
}

TEST_F(CupsTest, SwipeBandThresholdsAndLock) {
    // The swipe band depends on the screen size, so it is fixed before the heights 150, 400 and
    // 700 are tried.
    Screen(480, 800);
    Cup_List({Race(10, 3, -100), Race(12, 3, 600), Race(14, 3, 900)});
    Open_Card(12);
    const struct {
        float y;
        bool taken;
    } band[] = {{150, false}, {700, false}, {400, true}};
    for (auto& c : band) {
        EXPECT_EQ(GUI->On_MouseDown(200, c.y), c.taken) << c.y;
        GUI->On_MouseUp(200, c.y);
    }
    Swipe(300, 400, -30);
    H().advance(700);
    EXPECT_EQ(No(Card->Get_RaceData()), 12) << "30 px changes nothing";
    // Swiping left goes to the next race. The opposite swipe 100 ms later falls into the slide;
    // had it counted, the card would end on 12 again.
    Swipe(300, 400, -80);
    EXPECT_TRUE(Card->Get_Sliding());
    H().advance(100);
    Swipe(300, 400, 80);
    H().advance(700);
    EXPECT_EQ(No(Card->Get_RaceData()), 14) << "a second swipe within the lock does nothing";
    EXPECT_FALSE(Card->Get_Sliding());
    Swipe(300, 400, -80);
    H().advance(700);
    EXPECT_EQ(No(Card->Get_RaceData()), 14) << "no race after 14";
    // A swipe that found no next race must not leave the lock set, so this one still works.
    Swipe(300, 400, 80);
    H().advance(700);
    EXPECT_EQ(No(Card->Get_RaceData()), 12);
}

// Every cup-list reply replaces the records; the card keeps its race by number,
// so each use finds race 12 again in the new list (with its new sign-ups and
// neighbours 8 and 16), or has no race when the new list lacks it.
TEST_F(CupsTest, CardFindsItsRaceByNumberAfterTheListIsReplaced) {
    Screen(480, 800);
    // Joins the recorded events into one string, so a case can state its expectation as text; no
    // events give an empty string.
    const auto Events = [this] {
        std::string s;
        for (const auto& e : Take()) s += (s.empty() ? "" : ", ") + e;
        return s;
    };
    const auto Step = [this](int32_t id) {
        Click(C::ZR_FORM_MATCH_CUP, id);
        // Sliding is read before the clock advances, since it is over after 700 ms. A card without
        // a race yields "0" with no " slid".
        const bool sliding = Card->Get_Sliding();
        H().advance(700);
        return std::to_string(No(Card->Get_RaceData())) + (sliding ? " slid" : "");
    };
    const auto Swipe_By = [&](float dx) {
        Swipe(300, 400, dx);
        const bool sliding = Card->Get_Sliding();
        H().advance(700);
        return std::to_string(No(Card->Get_RaceData())) + (sliding ? " slid" : "");
    };
    // before runs with the old list held, then the list is replaced, then use runs and returns a
    // text. That text must equal kept if the new list has race 12, and gone if it does not.
    const struct {
        const char* what;
        std::function<void()> before;  // while the old list is held
        std::function<std::string()> use;
        std::string kept, gone;
    } cases[] = {
        {"refresh 15 while hidden", [&] { Show(C::ZR_FORM_MATCH_CUP, false); },
         [&] {
             // With race 12 in the new list the label takes its 5 sign-ups; without it the hidden
             // card keeps the old text, 3 / 12.
             GUI->On_Action(C::ZRA_RF_RACE_SIGNUP, 12, nullptr);
             return Label(C::ZR_FORM_MATCH_CUP, 13602);
         },
         "5 / 12", "3 / 12"},
        {"back from the race card",
         [&] {
             // Leaves for the race card, so the list is replaced while the cup card is closed and
             // the return has to find the race anew. If it is gone, the card still opens, with an
             // empty count and neither step button.
             Click(C::ZR_FORM_MATCH_CUP, 13602);
             H().advance(700);
         },
         [&] {
             Click(C::ZR_FORM_MATCH_INFO, 13300);
             H().advance(700);
             return std::string(Open(C::ZR_FORM_MATCH_CUP) ? "open " : "closed ") +
                    Label(C::ZR_FORM_MATCH_CUP, 13602) + (Active(Card, "BU_", 13605) ? " prev" : "") +
                    (Active(Card, "BU_", 13606) ? " next" : "");
         },
         "open 5 / 12 prev next", "open "},
        {"details", [] {},
         [&] {
             Click(C::ZR_FORM_MATCH_CUP, 13602);
             return Events();
         },
         "rf 13/8, send 505/12/0, rf 14/12", ""},
        {"prizes", [] {},
         [&] {
             Click(C::ZR_FORM_MATCH_CUP, 13601);
             const auto e = Take();
             // The first event is enough here: it carries the race number, or 0 when the card has
             // no race.
             return e.empty() ? std::string() : e.front();
         },
         "rf 14/12", "rf 14/0"},
        {"previous button", [] {}, [&] { return Step(13603); }, "8 slid", "0"},
        {"next button", [] {}, [&] { return Step(13604); }, "16 slid", "0"},
        {"swipe to the previous", [] {}, [&] { return Swipe_By(80); }, "8 slid", "0"},
        {"swipe to the next", [] {}, [&] { return Swipe_By(-80); }, "16 slid", "0"},
    };
    for (const auto& c : cases)
        for (const bool kept : {true, false}) {
            // Every run starts from the same list and a freshly opened card, so neither a case nor
            // its kept or gone variant depends on the one before.
            Cup_List({Race(10, 3, -100), Race(12, 3, 600), Race(14, 3, 900)});
            Open_Card(12);
            c.before();
            H().advance(700);
            if (kept)
                Cup_List({Race(8, 3, -200), Race(12, 3, 600, "", 5), Race(16, 3, 1200)});
            else
                Cup_List({Race(8, 3, -200), Race(16, 3, 1200)});
            // Removes the list's own refresh code, which would otherwise appear in the events that
            // use() returns.
            Take();
            EXPECT_EQ(c.use(), kept ? c.kept : c.gone) << c.what << (kept ? " (kept)" : " (gone)");
            // A case may leave any of these three forms open, so they are closed before the next
            // one.
            for (int32_t f : {C::ZR_FORM_MATCH_REWARD, C::ZR_FORM_MATCH_INFO, C::ZR_FORM_MATCH_CUP})
                Show(f, false);
            H().advance(700);
        }
}

TEST_F(CupsTest, DerbyMenuOverRuleAndCountdowns) {
    auto* menu = dynamic_cast<zrFormDerbyMenu*>(Form(C::ZR_FORM_DERBY_MENU));
    ASSERT_NE(menu, nullptr);
    const std::string fin = ",\"f\":true";
    // The final starts to count once three heats are over. Finished races are over, and so is one
    // more than 420 s past its start: at -421 the third heat counts, at -400 it does not.
    const struct {
        V heats;
        bool finalCounts;
        const char* what;
    } cases[] = {
        {{Race(1, 5, -900, fin), Race(2, 5, -800, fin), Race(3, 5, -421), Race(4, 5, 600)}, true, "3 over"},
        {{Race(1, 5, -900, fin), Race(2, 5, -800, fin), Race(3, 5, -400), Race(4, 5, 600)}, false, "2 over"},
        {{Race(1, 5, -900, fin), Race(2, 5, -800, fin), Race(3, 5, -421)}, true, "heat 4 missing"},
    };
    for (const auto& c : cases) {
        V list;
        // Cuts off the closing brace, adds the derby place and closes the object again.
        for (size_t i = 0; i < c.heats.size(); ++i)
            list.push_back(c.heats[i].substr(0, c.heats[i].size() - 1) + ",\"si\":" + std::to_string(i + 1) +
                           "}");
        list.push_back(Race(9, 5, 3700, ",\"si\":99"));
        Derby_List(list);
        menu->ReLoad();
        Show(C::ZR_FORM_DERBY_MENU, true);
        // Indexes 0 to 3 stand for the heats and 4 for the final; a start second of 0 means that
        // its countdown is not running.
        EXPECT_EQ(menu->Get_StSec(4) != 0, c.finalCounts) << c.what;
        if (c.finalCounts) {
            // The final is 3700 s away and this countdown ends 900 s before the start: 2800 s is
            // 46 min 40 s.
            EXPECT_EQ(Label(C::ZR_FORM_DERBY_MENU, 18815), "00:46:40") << c.what;
            EXPECT_TRUE(Active(menu, "PN_", 18815));
        }
        Show(C::ZR_FORM_DERBY_MENU, false);
    }
    // Hours are not split into days and may take three digits.
    EXPECT_EQ(zrFormDerbyMenu::Countdown(100 * 3600), "100:00:00");
    // The final's field formed: the second countdown runs to the start.
    Derby_List({Race(1, 5, -900, fin + ",\"si\":1"), Race(2, 5, -900, fin + ",\"si\":2"),
                Race(3, 5, -900, fin + ",\"si\":3"), Race(9, 5, 3700, ",\"si\":99,\"a\":true")});
    menu->ReLoad();
    Show(C::ZR_FORM_DERBY_MENU, true);
    EXPECT_FALSE(Active(menu, "PN_", 18815));
    // Runs to the start itself, so the full 3700 s are shown: 1 h 1 min 40 s.
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_MENU, 18816), "01:01:40");
    EXPECT_TRUE(menu->Get_Finish(3)) << "heat 4 missing is over";
    EXPECT_FALSE(menu->Get_Finish(4));
}

TEST_F(CupsTest, DerbyMenuFinishedMarksOncePerLoad) {
    auto* menu = dynamic_cast<zrFormDerbyMenu*>(Form(C::ZR_FORM_DERBY_MENU));
    Derby_List({Race(1, 5, 100, ",\"si\":1")});
    // The list is now empty, and a missing race counts as over, so all five places, the final
    // included, show their mark.
    ASSERT_TRUE(Recv(C::ZRS_DERBY_LIST, 0, "{\"derby_list\":[]}"));
    Take();
    Show(C::ZR_FORM_DERBY_MENU, true);
    EXPECT_EQ(Take(), V{"send 8005/0/2100"});
    for (int s = 0; s < 5; ++s) {
        EXPECT_TRUE(menu->Get_Finish(s)) << s;
        EXPECT_TRUE(Active(menu, "PN_", 18801 + s)) << "the mark plays " << s;
        EXPECT_FALSE(Active(menu, "PN_", 18811 + s));
    }
    auto* mark = menu->Find_Sprite(18801)->node();
    // The mark is switched off by hand, so that a second showing would be noticed if it switched
    // the mark on again.
    mark->setActive(false);
    Show(C::ZR_FORM_DERBY_MENU, false);
    Show(C::ZR_FORM_DERBY_MENU, true);
    EXPECT_FALSE(mark->activeSelf()) << "not again before the next interface load";
    // A reload forgets which marks have been played, and the next opening plays them again.
    menu->ReLoad();
    Show(C::ZR_FORM_DERBY_MENU, false);
    Show(C::ZR_FORM_DERBY_MENU, true);
    EXPECT_TRUE(mark->activeSelf());
}

class DerbyBetTest : public CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        Bet = dynamic_cast<zrFormDerbyBet*>(Form(C::ZR_FORM_DERBY_BET));
        ASSERT_NE(Bet, nullptr);
        // One heat with its field formed is the setting for the stake tests. With 1000 points the
        // player can pay up to the caps, so the points check does not interfere until a test
        // lowers them.
        Derby_List({Race(kNo, 5, 600, ",\"si\":2,\"sp\":6,\"a\":true")});
        OM->Get_CharManager()->Get_PData()->iWPoint = 1000;
        Bet->Set_RaceNo(kNo);
        Take();
    }
    void Open_Bet(const std::string& win = "[]", int total = 0) {
        // Showing the form asks for the stakes even if it is already open, which lets a test call
        // this twice. win lists the stakes by runner from 0; runners past its end have none.
        Show(C::ZR_FORM_DERBY_BET, true);
        EXPECT_EQ(Take(), (V{"send 591/0/0", "send 819/" + std::to_string(kNo) + "/0"}));
        ASSERT_TRUE(Recv(C::ZRS_DERBY_BET_DATA, 0,
                         "{\"race_no\":" + std::to_string(kNo) + ",\"win\":" + win +
                             ",\"total\":" + std::to_string(total) + "}"));
    }
    // A click on runner i and, when it went out, the server's yes; the box text or "sent".
    std::string Stake(int i) {
        // A placeholder text goes into the message box first, so an old refusal cannot be mistaken
        // for a new one.
        Msg().Show_MessageEx(0, std::string("none"));
        Take();
        Click(C::ZR_FORM_DERBY_BET, 19111 + i);
        if (Take() == V{"send 817/" + std::to_string(kNo) + "/" + std::to_string(i)}) {
            // The reply names no runner, so the form has to remember which click it belongs to;
            // the stake is counted when this yes arrives.
            Recv(C::ZRS_DERBY_BET_WIN, 0, nullptr);
            return "sent";
        }
        return Msg().Get_Text();
    }
    int Kept(int i) { return Bet->Find_Label(19131 + i)->iValue; }
    static constexpr int kNo = 4202;
    zrFormDerbyBet* Bet = nullptr;
};

TEST_F(DerbyBetTest, CapsWithTheDefaults) {
    Open_Bet();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Stake(0), "sent");
    EXPECT_EQ(Stake(0), Msg().Get_Message(461)) << "the sixth click on one runner";
    // A stake is 10 points. Five on runner 0 make 50; these five go three to runner 1 and two to
    // runner 2, which reaches 100 in total without touching the cap of 50 for one runner.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Stake(1 + k % 2), "sent");
    EXPECT_EQ(Bet->Get_Total(), 100);
    // Runner 5 has no stake yet, so the refusal can come from the overall cap alone.
    EXPECT_EQ(Stake(5), Msg().Get_Message(460)) << "the eleventh overall";
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_BET, 19131), "[ffff00]50[-]");
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_BET, 19101), "100");
    // 9 points do not cover a stake of 10. The overall cap is reached as well, yet message 415
    // appears, so the points are checked before the caps.
    OM->Get_CharManager()->Get_PData()->iWPoint = 9;
    EXPECT_EQ(Stake(3), Msg().Get_Message(415));
}

TEST_F(DerbyBetTest, ReopeningShowsTheStakesAndKeepsCounting) {
    // The array is shorter than the field: runner 2 holds 30 and the rest count as 0, shown as an
    // empty label. Two more stakes bring it to the cap of 50.
    Open_Bet("[0,0,30]", 30);
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_BET, 19133), "[ffff00]30[-]");
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_BET, 19131), "");
    EXPECT_EQ(Stake(2), "sent");
    EXPECT_EQ(Kept(2), 40);
    EXPECT_EQ(Stake(2), "sent");
    EXPECT_EQ(Stake(2), Msg().Get_Message(461)) << "40 counted against the runner cap";
    Errors.clear();
    // The first 12 entries add up to 70, while the server says 80 because it includes the two
    // beyond. The form keeps its own sum and logs the difference.
    Open_Bet("[10,20,40,0,0,0,0,0,0,0,0,0,5,5]", 80);
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_BET, 19101), "70") << "a 14-entry array is read up to 12";
    EXPECT_TRUE(Logged_Error("Derby RaceNo=4202 Total 70 80 error"));
    ASSERT_TRUE(Recv(C::ZRS_DERBY_BET_DATA, 0, "{\"race_no\":"));
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_BET, 19101), "70") << "a reply that does not read changes nothing";
    Take();
    Click(C::ZR_FORM_DERBY_BET, 19101);
    EXPECT_EQ(Take(), V{"send 821/4202/0"});
    // The stakes are back to zero once the server has confirmed the clearing.
    Recv(C::ZRS_DERBY_BET_CLEAR, 0, nullptr);
    EXPECT_EQ(Bet->Get_Total(), 0);
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_BET, 19133), "");
}

TEST_F(CupsTest, DerbyPrizeTabsDrawOnlyTheChosenTable) {
    auto* prize = dynamic_cast<zrFormDerbyReward*>(Form(C::ZR_FORM_DERBY_REWARD));
    // The first heat present is number 3, race 31. Its number goes out for the heats' table with a
    // 0, and the final's race 35 goes out with 99.
    Derby_List({Race(31, 5, 100, ",\"si\":3"), Race(35, 5, 900, ",\"si\":99")});
    Take();
    Show(C::ZR_FORM_DERBY_REWARD, true);
    EXPECT_EQ(Take(), (V{"send 813/31/0", "send 813/35/99"}));
    Show(C::ZR_FORM_DERBY_REWARD, false);
    Show(C::ZR_FORM_DERBY_REWARD, true);
    EXPECT_EQ(Take(), V{}) << "once per interface load";
    Click(C::ZR_FORM_DERBY_REWARD, 18902);
    const std::string table =
        "{\"p1\":[{\"i\":104,\"c\":3}],\"p2\":[],\"pa\":[{\"i\":104,\"c\":1},{\"i\":104,\"c\":1}]}";
    // The last argument says whose table this is: 0 for the heats, 99 for the final. The final's
    // tab is open, so the heats' table is stored without drawing rows.
    ASSERT_TRUE(Recv(C::ZRS_DERBY_REWARD, 0, &table, 0));
    EXPECT_EQ(prize->Get_Rows(), 0u) << "the heats' table waits for its tab";
    ASSERT_TRUE(Recv(C::ZRS_DERBY_REWARD, 0, &table, 99));
    // p1, p2, p3 and pa get a header each, even when empty or missing, and the items are one in p1
    // and two in pa.
    EXPECT_EQ(prize->Get_Rows(), 4u + 3u) << "four headers, p3 missing, three items";
    // This broken reply is addressed to the heats, so the table stored earlier must still be there
    // when their tab is clicked.
    ASSERT_TRUE(Recv(C::ZRS_DERBY_REWARD, 0, "{\"p1\":["));
    Click(C::ZR_FORM_DERBY_REWARD, 18901);
    EXPECT_EQ(prize->Get_Rows(), 7u) << "the heats' table as received, the bad reply ignored";
}

TEST_F(CupsTest, DerbyRecordRowsAndClosing) {
    // 123450 ms is 2 min 3 s and 45 hundredths, the same time the record row below carries.
    EXPECT_EQ(zrFormStandingList::Race_Time(2 * 60000 + 3450), "02:03:45");
    Show(C::ZR_FORM_DERBY_RECORD, true);
    EXPECT_EQ(Take(), V{"send 815/0/0"});
    ASSERT_TRUE(Recv(C::ZRS_DERBY_RECORD, 0,
                     "{\"derby_record\":[{\"id\":7,\"sp_race\":31,\"created_at\":\"2026-03-07 "
                     "20:00:00\",\"horse_name\":\"Star\","
                     "\"map_no\":2,\"way_no\":1,\"re_time\":123450}]}"));
    auto* rec = dynamic_cast<zrFormDerbyRecord*>(Form(C::ZR_FORM_DERBY_RECORD));
    ASSERT_EQ(rec->Get_List().size(), 1u);
    plat::Node* row = rec->Get_List()[0].Get_Object();
    EXPECT_FLOAT_EQ(row->localPosition().y, 195);
    // The time of day is cut off, and month and day lose their leading zeros.
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_RECORD, 18912, row), "2026-3-7");
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_RECORD, 18917, row), "02:03:45");
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_RECORD, 18911, row), Msg().Get_Message(31));
    EXPECT_EQ(Label(C::ZR_FORM_DERBY_RECORD, 18916, row), Msg().Get_Message(32));
    EXPECT_TRUE(GUI->On_Escape());
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_DERBY_RECORD));
    EXPECT_FALSE(Open(C::ZR_FORM_DERBY_MENU)) << "Escape does not reopen the menu";
    // The close button is tried on the prize form, which returns to the menu; Escape on the record
    // form above left it closed.
    Show(C::ZR_FORM_DERBY_REWARD, true);
    Click(C::ZR_FORM_DERBY_REWARD, 18900);
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_DERBY_MENU)) << "the close button does";
}

}  // namespace
