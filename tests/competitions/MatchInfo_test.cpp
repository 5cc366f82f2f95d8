// The race card: header states by time and flags, the bet-button rule, rows
// and their colours, the field count it learns from a runner, the way back by
// mode, and runners it must drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/ui/UiScrollView.h"
#include "stable/zrCharManager.h"
#include "tests/competitions/MatchCardFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
// The error texts expected in MalformedRunnersChangeNothing spell this number out as 4321, so
// changing it means changing them too. kNo + 1 serves as a race the card isn't showing.
constexpr int kNo = 4321;

// The order in these tests is fixed: the race must be listed before the card is opened on it, and
// runner replies then fill the twelve slots one by one.
class MatchInfoTest : public zr::test::MatchCardFixture {
protected:
    // One race of level 0 (or any key set of extra) listed, then the card opened on it in mode.
    void Open_Card(int mode, const std::string& extra) {
        // The keys in extra follow the fixed ones, so the text must start with a comma, and a
        // repeated key overrides the earlier one: ",\"up\":12" turns three of twelve places taken
        // into a full field.
        const std::string list =
            "{\"s_race\":[{\"no\":" + std::to_string(kNo) + ",\"lv\":0,\"ma\":12,\"up\":3" + extra + "}]}";
        ASSERT_TRUE(Recv(C::ZRS_RACE_LIST, 0, list));
        Show_Card(mode, kNo);
        // What the opening itself logged is thrown away, so a later Take() holds just the effects
        // of the step under test.
        Take();
    }
    std::string Se(int d) { return ",\"se\":" + std::to_string(Server_Now() + d); }
    // This overload hides the one of the base fixture, which takes the form as its first argument;
    // the qualified call is needed to reach it. Passing a row narrows the search to that row's
    // widgets.
    bool Shown(const std::string& kind, int id, plat::Node* row = nullptr) {
        return PeripheryFixture::Shown(Card, kind, id, row);
    }
    // A missing button and one that can't be clicked both give false. Visibility isn't considered,
    // so the tests check Shown separately.
    bool Enabled(int id) {
        auto* b = Card->Find_Button(id);
        return b && b->clickable;
    }
    plat::Node* Row(int k) { return Card->Get_List()[size_t(k)].Get_Object(); }
    // The slot travels as an unsigned 16-bit number. A test's -1 goes out as 65535 and is read
    // back as -1, which is what the slot check has to catch.
    bool Runner(int slot, const std::string& json, int race = kNo) {
        return Recv(C::ZRS_MATCH_INFO, race, &json, uint16_t(slot));
    }
};

TEST_F(MatchInfoTest, TwelveRowsFromTheTemplate) {
    // The rows exist before the card is first opened, as nothing has shown it yet. They are 24
    // apart going down from 96, so the last one lies at 96 - 24 * 11 = -168.
    ASSERT_EQ(Card->Get_List().size(), 12u);
    for (int k = 0; k < 12; ++k) {
        const auto p = Row(k)->localPosition();
        EXPECT_FLOAT_EQ(p.x, -165) << k;
        EXPECT_FLOAT_EQ(p.y, 96 - 24 * k) << k;
    }
}

TEST_F(MatchInfoTest, HeaderByTimeAndFlags) {
    // d is the number of seconds until the start. At 15 the sign-up is still open with 03/12 in
    // white; at 14 the race mark appears and the count turns into a red 12/12. Time alone leaves
    // the sign-up button showing, whereas the flags s, f and a and a full field hide it.
    const struct {
        int d;
        const char* flags;
        bool race, end, signup, closed;
        const char* count;
    } cases[] = {
        {100, "", false, false, true, false, "[ffffff]03/12[-]"},
        {16, "", false, false, true, false, "[ffffff]03/12[-]"},
        {15, "", false, false, true, false, "[ffffff]03/12[-]"},
        {14, "", true, false, true, false, "[ff0000]12/12[-]"},
        {16, ",\"s\":true", true, false, false, false, "[ff0000]12/12[-]"},
        {16, ",\"f\":true", false, true, false, true, "[ff0000]12/12[-]"},
        {16, ",\"a\":true", false, false, false, true, "[ff0000]12/12[-]"},
        {16, ",\"up\":12", false, false, false, true, "[ff0000]12/12[-]"},
    };
    for (auto& c : cases) {
        Open_Card(0, Se(c.d) + c.flags);
        const std::string what = std::to_string(c.d) + c.flags;
        auto r = OM->Get_SMatchManager()->Get_RaceInfo(kNo);
        EXPECT_EQ(Label(13300, 13305), c.count) << what;
        // rfind from position 0 is a test for the prefix. Wherever the label is red, the stored
        // count must have been raised to the field size too: the race is listed with three
        // entries, and the card writes 12 into the shared record.
        EXPECT_EQ(r->iSignUp, std::string(c.count).rfind("[ff0000]", 0) == 0 ? 12 : 3) << what;
        EXPECT_EQ(Shown("sprite", 13310), c.race || c.end) << what;
        if (c.race || c.end) {
            EXPECT_EQ(Card->Find_Sprite(13310)->sprite, c.race ? "race" : "end") << what;
        }
        EXPECT_EQ(Shown("button", 13302), c.signup) << what;
        EXPECT_EQ(Shown("sprite", 13311), c.closed) << what;
        // 13306 and 13301 take turns: an ended race shows the first, any other case the second.
        // 13301 is disabled while the race mark is up.
        EXPECT_EQ(Shown("button", 13306), c.end) << what;
        EXPECT_EQ(Shown("button", 13301), !c.end) << what;
        if (!c.end) {
            EXPECT_EQ(Enabled(13301), !c.race) << what;
        }
        EXPECT_FALSE(Shown("button", 13307)) << what;
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
}

TEST_F(MatchInfoTest, BetButtonRule) {
    // In mode 7 the bet button appears once the race carries a or s. It can be clicked with a
    // before the start, but not 5 s after it, nor with s. Mode 11 asks for sp 6 as well, so sp 5
    // shows no bet button, and mode 8 shows none even with sp 6.
    const struct {
        int mode, sp, d;
        const char* flags;
        bool bet, betOn, signup;
    } cases[] = {
        {7, 0, 600, "", false, false, true},
        {7, 0, 600, ",\"a\":true", true, true, false},
        {7, 0, -5, ",\"a\":true", true, false, false},
        {7, 0, 600, ",\"s\":true", true, false, false},
        {11, 6, 600, ",\"a\":true", true, true, false},
        {11, 5, 600, ",\"a\":true", false, false, false},
        {11, 5, 600, "", false, false, true},
        {8, 6, 600, ",\"a\":true", false, false, false},
    };
    for (auto& c : cases) {
        Open_Card(c.mode, Se(c.d) + ",\"sp\":" + std::to_string(c.sp) + c.flags);
        const std::string what = std::to_string(c.mode) + "/" + std::to_string(c.sp) + c.flags;
        EXPECT_EQ(Shown("button", 13307), c.bet) << what;
        if (c.bet) {
            EXPECT_EQ(Enabled(13307), c.betOn) << what;
        }
        EXPECT_EQ(Shown("button", 13302), c.signup) << what;
        if (c.signup) {
            EXPECT_TRUE(Enabled(13302)) << what;
        }
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
}

TEST_F(MatchInfoTest, EightPlacesHideTheLastFourNamesEvenWithARunner) {
    // With ma 8, the name labels and sprites from index 8 on are hidden, which are labels 13314 to
    // 13317 and sprites 13329 to 13332.
    ASSERT_TRUE(Recv(
        C::ZRS_RACE_LIST, 0,
        "{\"s_race\":[{\"no\":" + std::to_string(kNo) + ",\"lv\":0,\"ma\":8,\"up\":2" + Se(600) + "}]}"));
    GUI->On_Action(C::ZRA_RF_RACE_NO, kNo, nullptr);
    Show(C::ZR_FORM_MATCH_INFO, true);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Shown("label", 13306 + i), i < 8) << i;
        EXPECT_EQ(Shown("sprite", 13321 + i), i < 8) << i;
    }
    // Slot 9 lies past the eight places but within the twelve rows, so the runner isn't refused.
    // Its name label 13306 + 9 stays hidden while its detail row is still filled in.
    ASSERT_TRUE(Runner(9, R"({"h_name":"Late","h_a":30,"h_sc":77})"));
    EXPECT_FALSE(Shown("label", 13315));
    EXPECT_EQ(Label(13300, 13319, Row(9)), "77");
    EXPECT_EQ(Label(13300, 13318, Row(9)), "2");
}

TEST_F(MatchInfoTest, RunnerRowTextsAndColours) {
    Open_Card(0, Se(600));
    ASSERT_TRUE(
        Runner(2, R"({"h_name":"Gale","h_r":1,"h_sex":2,"h_a":41,"h_sc":310,"h_zr":1,"h_zs":2,"h_s1":3,
        "h_w1":4,"h_w2":3,"h_w3":2,"h_race":20,"h_rew":900,"c_name":"Ann","j_no":0,"h_pasture":"Hill",
        "c_group":"Blue","h_result":"1-2-3","h_w":480,"sign":3})"));
    plat::Node* row = Row(2);
    EXPECT_EQ(Label(13300, 13308), "Gale");
    EXPECT_EQ(Card->Find_Sprite(13304, row)->sprite, "CO_0027");
    EXPECT_EQ(Card->Find_Sprite(13305, row)->sprite, "CO_0025");
    EXPECT_TRUE(Shown("sprite", 13304, row));
    // These are labels 13318 to 13331 in order. Some are derived: 3 comes from h_a 41, and 11 is
    // what remains of the 20 in h_race after the 4, 3 and 2 of h_w1 to h_w3. With j_no 0, Ann
    // stands in two columns.
    const V want = {"3",   "310", "6",   "4",    "3",    "2",     "11",
                    "900", "Ann", "Ann", "Hill", "Blue", "1-2-3", "480"};
    V got;
    for (int f = 13318; f <= 13331; ++f) got.push_back(Label(13300, f, row));
    EXPECT_EQ(got, want);
    EXPECT_TRUE(Take().empty()) << "the count did not change";

    // All three runners go to slot 4, so each has to replace the text of the one before. The last
    // has c_lv 99 and h_cr 0, and its plain "3" shows that no colour code is left over.
    const struct {
        const char* keys;
        const char* first;
    } colours[] = {
        {R"("c_lv":100,"h_cr":3)", "[ff0000]3[-]"},
        {R"("c_lv":99,"h_cr":1)", "[ff8000]3[-]"},
        {R"("c_lv":99,"h_cr":0)", "3"},
    };
    for (auto& c : colours) {
        ASSERT_TRUE(Runner(4, std::string(R"({"h_name":"X","h_a":40,)") + c.keys + "}"));
        EXPECT_EQ(Label(13300, 13318, Row(4)), c.first) << c.keys;
    }
    Show(C::ZR_FORM_MATCH_INFO, false);
    ASSERT_TRUE(Runner(5, R"({"h_name":"Shut"})")) << "taken while hidden";
    EXPECT_EQ(Label(13300, 13311), "Shut");
    // Choosing another race empties the rows at once, even with the card hidden, so the runners of
    // one race can't appear under the header of the next.
    GUI->On_Action(C::ZRA_RF_RACE_NO, kNo + 1, nullptr);
    EXPECT_EQ(Label(13300, 13311), "") << "a new race clears the rows";
}

TEST_F(MatchInfoTest, RunnerSignBroadcastsTheNewCount) {
    // The race is listed with three entries, so a sign of 7 is a change: the card stores it in the
    // shared race record, redraws its header and sends refresh 15 with the race number so that
    // others can follow. A sign equal to the stored count sends nothing, as
    // RunnerRowTextsAndColours checks.
    Open_Card(0, Se(600));
    ASSERT_TRUE(Runner(0, R"({"h_name":"A","sign":7})"));
    EXPECT_EQ(OM->Get_SMatchManager()->Get_RaceInfo(kNo)->iSignUp, 7);
    EXPECT_EQ(Label(13300, 13305), "[ffffff]07/12[-]");
    EXPECT_EQ(Take(), V{"rf 15/" + std::to_string(kNo)});
    ASSERT_TRUE(Runner(1, R"({"h_name":"B","sign":12})"));
    EXPECT_EQ(Label(13300, 13305), "[ff0000]12/12[-]");
    EXPECT_EQ(Take(), V{"rf 15/" + std::to_string(kNo)});
}

TEST_F(MatchInfoTest, RunnerNamedLikeThePlayerDisablesSignUp) {
    Open_Card(0, Se(600));
    ASSERT_TRUE(Enabled(13302));
    ASSERT_TRUE(Runner(3, R"({"h_name":"A","c_name":"Another"})"));
    EXPECT_TRUE(Enabled(13302));
    // The fixture named the player "Me", and a runner whose c_name equals that counts as the
    // player's own entry. "Another" before it shows that a different owner leaves the button
    // enabled.
    ASSERT_TRUE(Runner(4, R"({"h_name":"B","c_name":"Me"})"));
    EXPECT_FALSE(Enabled(13302));
}

TEST_F(MatchInfoTest, BackAndEscapeByMode) {
    // Modes 3 and 13 share the regular list. Modes 10 and 12 must also send a refresh code along
    // with the page, and the null entries leave that unchecked.
    const struct {
        int mode, page;
        const char* code;
    } cases[] = {
        {3, C::ZR_FORM_REGULAR_LIST, nullptr},  {7, C::ZR_FORM_BET_LIST, nullptr},
        {9, C::ZR_FORM_MATCH_CUP, nullptr},     {10, C::ZR_FORM_CROWN_TITLE, "rf 80/1"},
        {11, C::ZR_FORM_DERBY_TITLE, nullptr},  {12, C::ZR_FORM_HONOR_TITLE, "rf 85/1"},
        {13, C::ZR_FORM_REGULAR_LIST, nullptr},
    };
    for (bool escape : {false, true}) {
        for (auto& c : cases) {
            Open_Card(c.mode, Se(600));
            // The wait is longer than the 400 ms action lock, so the back button isn't refused.
            H().advance(500);
            zr::test::ErrorLines errors;
            if (escape)
                ASSERT_TRUE(Card->On_Escape());
            else
                ASSERT_TRUE(Click(13300, 13300));
            H().advance(300);
            const V ev = Take();
            EXPECT_FALSE(Open(C::ZR_FORM_MATCH_INFO)) << c.mode;
            EXPECT_TRUE(Open(c.page)) << c.mode;
            EXPECT_EQ(std::count(ev.begin(), ev.end(), "sound 1"), escape ? 1 : 0) << c.mode;
            if (c.code) {
                EXPECT_NE(std::find(ev.begin(), ev.end(), c.code), ev.end()) << c.mode;
            }
            // The page just opened is closed again. Modes 3 and 13 lead to the same one, and left
            // open it would pass the later check by itself.
            GUI->Get_Form(c.page)->Play(false, false, false);
        }
    }
    EXPECT_FALSE(Card->On_Escape()) << "hidden";
}

TEST_F(MatchInfoTest, ScrollHintsFollowTheRunnerDetails) {
    Open_Card(0, Se(600));
    auto* sv = Card->Find_ScrollView(13301);
    ASSERT_NE(sv, nullptr);
    // The left hint shows while x is below 106 and the right one while x is above -860. Both
    // limits are exclusive: at 106 the left one goes, at -860 the right one.
    const struct {
        float x;
        bool left, right;
    } cases[] = {{105.5f, true, true}, {106, false, true}, {-859.5f, true, true}, {-860, true, false}};
    for (auto& c : cases) {
        auto p = sv->node()->localPosition();
        p.x = c.x;
        sv->node()->setLocalPosition(p);
        // Moving the node by hand doesn't update the hints, so the scroll view's signal is fired
        // to make the card look at the new position.
        sv->OnMomentumMove.Fire();
        EXPECT_EQ(Shown("button", 13304), c.left) << c.x;
        EXPECT_EQ(Shown("button", 13305), c.right) << c.x;
    }
}

TEST_F(MatchInfoTest, InvalidModeIsBlueAndLogged) {
    // The collector has to exist before the card opens, because the line is logged during the
    // opening. Mode 13 still gives a usable card with the blue title.
    zr::test::ErrorLines errors;
    Open_Card(13, Se(600));
    EXPECT_TRUE(errors.has("Regular season error mode=13"));
    EXPECT_EQ(Card->Find_Sprite(13300)->sprite, "title_bg1_blue");
}

TEST_F(MatchInfoTest, ButtonsPassTheActionLock) {
    Open_Card(0, Se(600));
    H().advance(500);
    // Each of the four buttons starts the lock anew. The back click right after it returns true
    // but leaves the card open, and 401 ms later the next button is accepted.
    for (int id : {13301, 13302, 13306, 13307}) {
        EXPECT_TRUE(Click(13300, id)) << id;
        EXPECT_TRUE(Click(13300, 13300)) << "refused inside 400 ms, still consumed";
        EXPECT_TRUE(Open(C::ZR_FORM_MATCH_INFO)) << id;
        H().advance(401);
    }
}

TEST_F(MatchInfoTest, MalformedRunnersChangeNothing) {
    Open_Card(0, Se(600));
    EXPECT_TRUE(Recv(C::ZRS_MATCH_INFO, kNo, nullptr, 0)) << "no text";
    // Empty text, an empty name and a runner for another race are dropped without a log line. Text
    // that isn't an object, a name of the wrong type and a slot outside 0 to 11 are logged. In
    // every case all twelve names stay empty and nothing is sent.
    const struct {
        int slot, race;
        const char* json;
        const char* error;
    } cases[] = {
        {0, kNo, "", nullptr},
        {0, kNo, "not json", "Recv_MatchInfo iRaceNo=4321 error"},
        {0, kNo, "[1,2]", "Recv_MatchInfo iRaceNo=4321 error"},
        {0, kNo, R"({"h_name":5})", "Recv_MatchInfo iRaceNo=4321 error : h_name"},
        {0, kNo, R"({"h_name":""})", nullptr},
        {0, kNo + 1, R"({"h_name":"Other"})", nullptr},
        {12, kNo, R"({"h_name":"Far"})", "iRaceNo=4321 slot=12 error"},
        {-1, kNo, R"({"h_name":"Far"})", "iRaceNo=4321 slot=-1 error"},
    };
    for (auto& c : cases) {
        zr::test::ErrorLines errors;
        ASSERT_TRUE(Runner(c.slot, c.json, c.race)) << c.json;
        if (c.error) {
            EXPECT_TRUE(errors.has(c.error)) << c.json;
        }
        for (int i = 0; i < 12; ++i) EXPECT_EQ(Label(13300, 13306 + i), "") << c.json;
        EXPECT_TRUE(Take().empty()) << c.json;
    }
    // Wrong-typed fields read as nothing; the runner still draws.
    ASSERT_TRUE(Runner(1, R"({"h_name":"Odd","h_a":"x","sign":"many","c_lv":[1],"h_cr":{},"j_no":"7"})"));
    EXPECT_EQ(Label(13300, 13307), "Odd");
    EXPECT_EQ(Label(13300, 13318, Row(1)), "0");
    EXPECT_EQ(OM->Get_SMatchManager()->Get_RaceInfo(kNo)->iSignUp, 3);
}

}  // namespace
