// The race card's swipe: the press band, the release thresholds, which race
// 503 asks for by mode and place in the level, the slide out under the cover,
// the reply 504 with its header and rows, and the ways a swipe ends without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrFormMatchInfo.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "tests/competitions/MatchCardFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

class SwipeTest : public zr::test::MatchCardFixture {
protected:
    void SetUp() override {
        MatchCardFixture::SetUp();
        // Three races of level 0, far ahead.
        std::string list = "{\"s_race\":[";
        for (int k = 0; k < 3; ++k)
            list += std::string(k ? "," : "") + "{\"no\":" + std::to_string(101 + k) +
                    ",\"lv\":0,\"ma\":12,\"up\":3,\"se\":" + std::to_string(Server_Now() + 3600 + 300 * k) +
                    "}";
        ASSERT_TRUE(Recv(C::ZRS_RACE_LIST, 0, list + "]}"));
    }
    void Open_Card(int mode, int race) {
        Show_Card(mode, race);
        H().advance(700);  // past the action locks
        Take();
    }
    // A press at (x, y) and its release dx further; whether the press was taken.
    bool Swipe(float x, float y, float dx) {
        const bool taken = GUI->On_MouseDown(x, y);
        GUI->On_MouseUp(x + dx, y);
        return taken;
    }
    // The blank cover shows (closing counts until its tween ends).
    bool Cover() { return Open(C::ZR_FORM_BLANK); }
    float X() { return Card->Get_FormNode()->localPosition().x; }
    V Sent(const V& ev) {
        V out;
        for (auto& e : ev)
            if (e.rfind("send 503/", 0) == 0 || e.rfind("send 505/", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(SwipeTest, PressBandOnA1280By720Screen) {
    Open_Card(0, 102);
    const struct {
        float x, y;
        bool taken;
    } cases[] = {{79, 300, false}, {80, 300, true},  {400, 159, false},
                 {400, 160, true}, {400, 496, true}, {400, 497, false}};
    for (auto& c : cases) {
        EXPECT_EQ(GUI->On_MouseDown(c.x, c.y), c.taken) << c.x << "," << c.y;
        EXPECT_EQ(Card->Get_Down(), c.taken);
        GUI->On_MouseUp(c.x, c.y);
        EXPECT_FALSE(Card->Get_Down()) << "a release without a move ends the press";
    }
    // Nothing is taken while a box, another form over the card, or nothing shows.
    Msg().Show_Wait(103);
    EXPECT_FALSE(GUI->On_MouseDown(400, 300)) << "wait box";
    Msg().Close_Wait();
    Show(C::ZR_FORM_HORSE_SELECT, true);
    EXPECT_FALSE(GUI->On_MouseDown(400, 300)) << "horse choice";
    Show(C::ZR_FORM_HORSE_SELECT, false);
    Show(C::ZR_FORM_MATCH_INFO, false);
    EXPECT_FALSE(GUI->On_MouseDown(400, 300)) << "card hidden";
}

TEST_F(SwipeTest, ReleaseThresholds) {
    Open_Card(0, 102);
    const struct {
        float dx;
        bool moves;
        bool right;  // towards the next race
    } cases[] = {{19, false, false}, {-19, false, false}, {50, false, false}, {-50, false, false},
                 {51, true, false},  {-51, true, true},   {300, true, false}};
    for (auto& c : cases) {
        ASSERT_TRUE(Swipe(400, 300, c.dx)) << c.dx;
        EXPECT_EQ(Card->Get_Moving(), c.moves) << c.dx;
        if (!c.moves) {
            EXPECT_FALSE(Cover()) << c.dx;
        } else {
            EXPECT_EQ(Card->Get_RaceNo(), c.right ? 103 : 101) << c.dx;
            H().advance(150);
            EXPECT_TRUE(Cover()) << c.dx;
            EXPECT_EQ(X() < 0, c.right) << "slides out to the left for the next race, dx " << c.dx;
            Card->On_ReLogin();
        }
        H().advance(700);
        Take();
    }
}

TEST_F(SwipeTest, WhichRaceTheRequestNames) {
    const struct {
        int mode, race;
        float dx;
        bool sends;
        const char* msg;  // the 503 sent after the slide
        int shown;        // the card's race number meanwhile
    } cases[] = {
        {0, 103, -100, false, nullptr, 103},     // the newest race: no next one
        {0, 101, 100, true, "send 503/0/0", 0},  // the oldest: the server picks the one before
        {0, 102, 100, true, "send 503/101/0", 101}, {0, 102, -100, true, "send 503/103/0", 103},
        {7, 102, -100, true, "send 503/0/7", 0},    {12, 102, 100, true, "send 503/0/12", 0},
    };
    for (auto& c : cases) {
        Open_Card(c.mode, c.race);
        ASSERT_TRUE(Swipe(400, 300, c.dx));
        H().advance(400);
        const V ev = Sent(Take());
        EXPECT_EQ(ev, c.msg ? V{c.msg} : V{}) << c.mode << "/" << c.race;
        EXPECT_EQ(Card->Get_RaceNo(), c.shown) << c.mode << "/" << c.race;
        EXPECT_EQ(Msg().Is_Wait(), c.sends) << c.mode << "/" << c.race;
        Card->On_ReLogin();
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
}

TEST_F(SwipeTest, ReplyShowsTheServersRaceWithItsRows) {
    Open_Card(0, 102);
    ASSERT_TRUE(Swipe(400, 300, -100));
    EXPECT_FALSE(GUI->On_MouseDown(400, 300)) << "a second swipe during the slide";
    H().advance(400);
    ASSERT_EQ(Sent(Take()), V{"send 503/103/0"});
    EXPECT_FALSE(GUI->On_MouseDown(400, 300)) << "nor while waiting";
    zr::test::ErrorLines err;
    // The server shows another race than the one asked, one that no list holds.
    const std::string reply =
        R"({"no":777,"ma":8,"up":2,"m":2,"w":4,"se":)" + std::to_string(Server_Now() + 5000) +
        R"(,"r_row":[{"loc":0,"h_name":"First","c_name":"A"},{"loc":5,"h_name":"Sixth","c_name":"B"},)"
        R"({"loc":12,"h_name":"Nowhere"},{"loc":-1,"h_name":"Neither"}]})";
    ASSERT_TRUE(Recv(C::ZRS_MATCH_INFO_EX, 777, reply));
    EXPECT_EQ(Card->Get_RaceNo(), 777);
    EXPECT_EQ(Card->Get_Header()->iRaceNo, 777);
    EXPECT_EQ(Label(13300, 13303), "Race 777");
    EXPECT_EQ(Card->Find_Sprite(13303)->sprite, "path2_4");
    EXPECT_EQ(Label(13300, 13306), "First");
    EXPECT_EQ(Label(13300, 13311), "Sixth");
    EXPECT_EQ(Label(13300, 13307), "");
    EXPECT_TRUE(err.has("loc=12 error"));
    EXPECT_TRUE(err.has("loc=-1 error"));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_TRUE(Card->Get_Moving());
    EXPECT_GT(X(), 0) << "the next race comes in from the right";
    H().advance(400);
    EXPECT_FALSE(Card->Get_Moving());
    H().advance(300);
    EXPECT_FALSE(Cover()) << "closed after its tween";
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(Card->Get_FormNode()->localPosition().y, -20);
    H().advance(700);
    EXPECT_TRUE(Swipe(400, 300, 100)) << "idle again";
}

TEST_F(SwipeTest, ARelogInOrABrokenReplyBringsTheCardBack) {
    for (bool relogin : {true, false}) {
        Open_Card(0, 102);
        ASSERT_TRUE(Swipe(400, 300, -100));
        H().advance(400);
        ASSERT_EQ(Sent(Take()), V{"send 503/103/0"});
        zr::test::ErrorLines err;
        if (relogin)
            GUI->On_ReLogin();
        else
            ASSERT_TRUE(Recv(C::ZRS_MATCH_INFO_EX, 103, std::string("{\"no\":")));
        EXPECT_FALSE(Card->Get_Moving()) << relogin;
        H().advance(300);
        EXPECT_FALSE(Cover()) << relogin;
        EXPECT_FALSE(Msg().Is_Wait()) << relogin;
        EXPECT_FLOAT_EQ(X(), 0) << relogin;
        EXPECT_EQ(Card->Get_RaceNo(), 102) << "the race it showed, " << relogin;
        EXPECT_EQ(Sent(Take()), V{"send 505/102/0"}) << "its rows asked again, " << relogin;
        EXPECT_EQ(err.has("Recv_MatchInfoEx iRaceNo=103 error"), !relogin);
        H().advance(700);
        EXPECT_TRUE(Swipe(400, 300, 19)) << "idle again, " << relogin;
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
    // A reply without a payload changes nothing.
    Open_Card(0, 102);
    ASSERT_TRUE(Recv(C::ZRS_MATCH_INFO_EX, 101, nullptr));
    EXPECT_EQ(Card->Get_RaceNo(), 102);
}

}  // namespace
