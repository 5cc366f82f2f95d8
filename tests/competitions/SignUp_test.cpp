// The race card's requests: the sign-up checks at their boundaries, both
// answers of the ride question and the reminder each leaves, the reply on the
// horse record, watching, the result replies and the way to betting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrFormBetInfo.h"
#include "competitions/zrFormDerbyBet.h"
#include "competitions/zrFormMatchBetResult.h"
#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "stable/zrCharManager.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/competitions/MatchCardFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
// The expected request and error lines are mostly built from this number, but the table in
// ResultReplies spells 5105 out in its error texts and has to be changed along with it.
constexpr int kNo = 5105;
constexpr int kHorse = 7;

// The tests place a race in time by listing it again with a start relative to the current clock.
// The helpers that press buttons first wait out the action lock, and events are emptied before an
// action so that what is read afterwards belongs to it.
class SignUpTest : public zr::test::MatchCardFixture {
protected:
    // The race of level 0 starting d seconds from now, with extra keys, on the card in mode.
    void Open_Card(int mode, int d, const std::string& extra = "") {
        // The race must be listed before the card is shown, because the card is given only its
        // number. The last Take drops what the listing and the opening recorded.
        List(d, extra);
        Show_Card(mode, kNo);
        H().advance(500);
        Take();
    }
    // Lists the race (a new header) starting d seconds from now.
    void List(int d, const std::string& extra = "") {
        // The extra keys are pasted in before the closing brace, so a non-empty text has to begin
        // with a comma.
        const std::string list = "{\"s_race\":[{\"no\":" + std::to_string(kNo) +
                                 ",\"lv\":0,\"ma\":12,\"up\":3,\"se\":" + std::to_string(Server_Now() + d) +
                                 extra + "}]}";
        // A fatal assertion in a helper returns from the helper only. The test is marked as failed
        // but runs on with the race unlisted.
        ASSERT_TRUE(Recv(C::ZRS_RACE_LIST, 0, list));
    }
    // Presses a card button past the action lock, the race listed again at d seconds from now.
    void Press_At(int id, int d, const std::string& extra = "") {
        // The wait comes before the listing, so no time is advanced between fixing the start and
        // the click. The checks that turn on a single second need the distance to be exactly d.
        H().advance(401);
        List(d, extra);
        ASSERT_TRUE(Click(C::ZR_FORM_MATCH_INFO, id));
    }
    // The one race horse, with its times relative to now.
    void Horse(int train, int work, int fatigue) {
        // "train" is passed as it is, while the other two become absolute times: a negative offset
        // lies in the past, a positive one in the future.
        const std::string h = "{\"rhorse\":[{\"id\":" + std::to_string(kHorse) + ",\"horse_name\":\"Gale\"," +
                              "\"level\":0,\"train\":" + std::to_string(train) +
                              ",\"work_time\":" + std::to_string(Server_Now() + work) +
                              ",\"fatigue\":" + std::to_string(Server_Now() + fatigue) + "}]}";
        ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3, h));
    }
    // Looks the horse up on each call and gives null when the manager does not have it, so Horse()
    // has to run before a test reads through the result.
    zrHorseData* Record() {
        zrHorse* h = OM->Get_RHorseManager()->Get_HorseByID(kHorse);
        return h ? h->Get_HorseData() : nullptr;
    }
    // Presses a card button past the action lock.
    void Press(int id) {
        // Unlike Press_At this leaves the listing alone, so the race keeps its present header and
        // start.
        H().advance(401);
        ASSERT_TRUE(Click(C::ZR_FORM_MATCH_INFO, id));
    }
    bool Sent(const V& ev, const std::string& what) {
        return std::find(ev.begin(), ev.end(), what) != ev.end();
    }
    // An empty result stands for no box of this kind, which lets a table row expect "" where
    // nothing is refused.
    std::string Box2() { return Msg().Is_Message2() ? Msg().Get_Text() : ""; }
    // Answers whatever is still open so that no box reaches into the next pass. The first kind
    // takes 20100 in style 0 and 20102 in the other styles, and 20102 is also the "no" of the ride
    // question.
    void Close_Boxes() {
        if (Msg().Is_Message2()) Msg().Answer_Message2(20300);
        if (Msg().Is_Message1()) Msg().Answer_Message1(Msg().Get_Style1() == 0 ? 20100 : 20102);
        Msg().Close_Wait();
    }
    std::string R(int no) { return std::to_string(no); }
};

// The window binds only the special cup race among these cases: 901 seconds ahead is refused with
// message 292, 900 goes on to the horse choice. The others pass at 5000 seconds. A refusal must
// come before the horse form opens.
TEST_F(SignUpTest, SpecialRaceWindowBeforeTheHorseChoice) {
    const struct {
        int type, sp, d;
        bool refused;
    } cases[] = {
        {3, 1, 901, true},    // a special cup race opens 900 s before its start
        {3, 1, 900, false},   //
        {5, 1, 5000, false},  // a special derby is never refused by the window
        {2, 3, 5000, false},  // nor an honor race
        {0, 0, 5000, false},  // an ordinary race has no window
    };
    for (auto& c : cases) {
        const std::string what = R(c.type) + "/" + R(c.d);
        const std::string keys = ",\"t\":" + R(c.type) + ",\"sp\":" + R(c.sp);
        // The card opens with the start 5000 seconds away, and the race is listed again at the
        // tested distance just before the press. The result therefore shows that the check uses
        // the start known at the press, not the one at the opening.
        Open_Card(0, 5000, keys);
        Press_At(13302, c.d, keys);
        H().advance(300);
        EXPECT_EQ(Box2(), c.refused ? Msg().Get_Message(292) : "") << what;
        EXPECT_EQ(Open(C::ZR_FORM_HORSE_SELECT), !c.refused) << what;
        Close_Boxes();
        if (Open(C::ZR_FORM_HORSE_SELECT)) Show(C::ZR_FORM_HORSE_SELECT, false);
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
}

// Each refusal has its own message. No training gives 272. Work 299 seconds ago gives 180, while
// 300 seconds ago passes. With the race 600 seconds away, fatigue ending 500 seconds from now
// passes and 501 gives 218.
TEST_F(SignUpTest, HorseChecksAtTheirBoundaries) {
    const struct {
        int train, work, fatigue, msg;
    } cases[] = {
        {0, -3600, -60, 272}, {1, -299, -60, 180},  {1, -300, -60, 0},
        {1, -3600, 500, 0},   {1, -3600, 501, 218},
    };
    for (auto& c : cases) {
        const std::string what = R(c.train) + "/" + R(c.work) + "/" + R(c.fatigue);
        Open_Card(0, 600);
        Horse(c.train, c.work, c.fatigue);
        Take();
        // The choice is handed straight to the card, so the horse form plays no part in this test.
        Card->On_HorseChosen(kHorse);
        H().advance(300);
        const V ev = Take();
        EXPECT_EQ(Box2(), c.msg ? Msg().Get_Message(c.msg) : "") << what;
        // An automatic race goes on to the jockey choice and its offers.
        EXPECT_EQ(Open(C::ZR_FORM_JOCKEY_SELECT), c.msg == 0) << what;
        EXPECT_EQ(Sent(ev, "send 520/" + R(kNo) + "/0"), c.msg == 0) << what;
        // The card remembers the chosen horse even when the choice is refused.
        EXPECT_EQ(Card->Get_SelHorID(), kHorse) << what;
        Close_Boxes();
        if (Open(C::ZR_FORM_JOCKEY_SELECT)) Show(C::ZR_FORM_JOCKEY_SELECT, false);
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
}

TEST_F(SignUpTest, MissingRaceOrHorseStopsSilently) {
    Open_Card(0, 600);
    // No horse has been received yet, so the lookup fails. The card neither shows a message nor
    // sends a request.
    Card->On_HorseChosen(kHorse);
    EXPECT_FALSE(Msg().Is_Message());
    EXPECT_TRUE(Take().empty());
    Horse(1, -3600, -60);
    // Points the card at a number that was never listed. Both buttons can still be pressed; each
    // logs an error under its own name and goes no further.
    GUI->On_Action(C::ZRA_RF_RACE_NO, kNo + 1, nullptr);
    zr::test::ErrorLines errors;
    Press(13302);
    EXPECT_TRUE(errors.has("On_Signup iRaceNo=" + R(kNo + 1) + " error"));
    Press(13301);
    EXPECT_TRUE(errors.has("On_View iRaceNo=" + R(kNo + 1) + " error"));
    EXPECT_FALSE(Open(C::ZR_FORM_HORSE_SELECT));
}

// The two answers take different ways to the same sign-up request. "Yes" sends it at once with
// jockey 0 and leaves a reminder in the ride list. "No" first opens the jockey choice, sends the
// request with the chosen jockey 4 and leaves the reminder in the view list.
TEST_F(SignUpTest, RideQuestionBothAnswersAndTheirReminders) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // The extra key brings up the ride question. Without it, as in the horse checks, the card
        // goes directly to the jockey choice.
        Open_Card(0, 600, ",\"c\":1");
        Horse(1, -3600, -60);
        // The start is kept as a plain number before the reply, because the reply is expected to
        // write exactly this value into the horse's work time.
        const int start = OM->Get_SMatchManager()->Get_RaceInfo(kNo)->iStSec;
        Take();
        Card->On_HorseChosen(kHorse);
        ASSERT_TRUE(Msg().Is_Message1());
        EXPECT_EQ(Msg().Get_Style1(), 2);
        EXPECT_EQ(Msg().Get_Text(), Msg().Get_Message(197));
        Msg().Answer_Message1(yes ? 20101 : 20102);
        H().advance(300);
        V ev = Take();
        if (!yes) {
            EXPECT_TRUE(Open(C::ZR_FORM_JOCKEY_SELECT));
            EXPECT_TRUE(Sent(ev, "send 520/" + R(kNo) + "/0"));
            // Opening the jockey choice asks for the offers only. The entry itself must wait until
            // a jockey is confirmed.
            EXPECT_FALSE(Sent(ev, "send 510/" + R(kNo) + "/0"));
            Show(C::ZR_FORM_JOCKEY_SELECT, false);
            GUI->On_Action(C::ZRA_RF_JOCKEY_NO, 4, nullptr);  // what the confirmed choice raises
            ev = Take();
        }
        // Both answers meet here: one request has gone out and the wait box stays up until the
        // reply.
        EXPECT_TRUE(Sent(ev, "send 510/" + R(kNo) + "/0"));
        EXPECT_EQ(Card->Get_JockeyNo(), yes ? 0 : 4);
        EXPECT_TRUE(Msg().Is_Wait());

        // A reply with code 0 and no text is enough. The card fills in the horse record from the
        // race and horse it asked for.
        ASSERT_TRUE(Recv(C::ZRS_MATCH_SIGNUP, 0, nullptr));
        EXPECT_FALSE(Msg().Is_Wait());
        EXPECT_FALSE(Card->Find_Button(13301)->clickable) << "no watching a race one is entered in";
        EXPECT_EQ(Record()->iTrain, 0);
        EXPECT_EQ(Record()->iRaceNo, kNo);
        EXPECT_EQ(Record()->iWorkTime, start);
        auto* rm = OM->Get_RemindManager();
        const auto& ride = rm->Get_RList();
        const auto& view = rm->Get_VList();
        ASSERT_EQ((yes ? ride : view).size(), 1u);
        EXPECT_TRUE((yes ? view : ride).empty());
        EXPECT_EQ((yes ? ride : view)[0].iRaceNo, kNo);
        EXPECT_EQ((yes ? ride : view)[0].iHorID, kHorse);

        // The record now says the horse has not trained since: a second entry is refused.
        Card->On_HorseChosen(kHorse);
        EXPECT_EQ(Box2(), Msg().Get_Message(272));
        Close_Boxes();
        Show(C::ZR_FORM_MATCH_INFO, false);
        // A fresh manager drops this pass's reminder. Otherwise the second pass would find the
        // other list filled as well, and its check for an empty list would fail.
        OM->Replace_Manager(zrObjectManager::SLOT_Remind, std::make_unique<zrRemindManager>());
    }
}

// The choice confirmed on the jockey form itself: with the card shown the
// card's request holds the wait box; with it hidden nothing is sent and no
// wait box is left over the screen.
TEST_F(SignUpTest, JockeyChosenWhileTheCardIsHiddenSendsNothingAndLeavesNoWaitBox) {
    // The table has to be stored before Load_Jockey reads it, and its only jockey, number 4, is
    // the one the offer below names.
    Put("zrJockey.bytes",
        zrcontent::Json::array({{{"j_no", 4}, {"price", 0}, {"point", 0}, {"name_en", "Free"}}}));
    ASSERT_EQ(OM->Get_JockeyManager()->Load_Jockey(), 1);
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "card shown" : "card hidden");
        Open_Card(0, 600);
        Horse(1, -3600, -60);
        Card->On_HorseChosen(kHorse);
        H().advance(300);
        ASSERT_TRUE(Open(C::ZR_FORM_JOCKEY_SELECT));
        // The card is hidden only now because its own handling of the horse choice is what opens
        // the jockey form.
        if (!shown) Show(C::ZR_FORM_MATCH_INFO, false);
        const std::string offer = R"({"jockey":[4]})";
        GUI->On_Action(C::ZRA_RF_MATCH_JOCKEY, 0, &offer);
        ASSERT_TRUE(Click(C::ZR_FORM_JOCKEY_SELECT, 15005));
        // Drops what picking the jockey recorded, so a request found afterwards can come only from
        // the second click, the one that confirms.
        Take();
        ASSERT_TRUE(Click(C::ZR_FORM_JOCKEY_SELECT, 15001));
        EXPECT_EQ(Sent(Take(), "send 510/" + R(kNo) + "/0"), shown);
        EXPECT_EQ(Msg().Is_Wait(), shown);
        Close_Boxes();
        Show(C::ZR_FORM_MATCH_INFO, false);
        H().advance(300);
    }
}

// The reply names no race. It is built on the race the card asked for, or on
// the race just run when the race scene asked; the race lists' headers keep
// their type, so a regular race stays in its list.
TEST_F(SignUpTest, AResultReplyKeepsTheListedHeadersAndTakesTheAskedRace) {
    constexpr int kOther = 5106;
    auto* sm = OM->Get_SMatchManager();
    // The reply says type 3 while both listed races are of type 0. A change written through to a
    // shared header would show up in the list.
    const std::string result = R"({"type":3,"rec_time":81000,"res_loc":[2,0]})";
    const struct {
        const char* what;
        bool asked;  // the card's result button, else the race scene's request for kOther
        int race;    // the record's race
    } cases[] = {{"asked by the card", true, kNo}, {"asked by the race scene", false, kOther}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = "{\"s_race\":[{\"no\":" + R(kNo) +
                                 ",\"lv\":0,\"ma\":12,\"f\":true,\"se\":" + R(Server_Now() - 600) +
                                 "},{\"no\":" + R(kOther) +
                                 ",\"lv\":0,\"ma\":12,\"se\":" + R(Server_Now() - 600) + "}]}";
        ASSERT_TRUE(Recv(C::ZRS_RACE_LIST, 0, list));
        // The card is set up by hand here, since Open_Card would list the race again alone and
        // lose the second one.
        GUI->On_Action(C::ZRA_RF_MATCH_MODE, 0, nullptr);
        GUI->On_Action(C::ZRA_RF_RACE_NO, kNo, nullptr);
        Show(C::ZR_FORM_MATCH_INFO, true);
        H().advance(500);
        if (c.asked) {
            Press(13306);
        } else {
            zrRaceData run;  // what the race scene leaves as it closes
            // The record in the result slot tells the reply which race was run. It names kOther
            // while the card stands on kNo, so the two sources cannot be mixed up unnoticed.
            run.RaceInfo = sm->Get_RaceInfo(kOther);
            sm->Set_RaceResult(run);
        }
        ASSERT_TRUE(Recv(C::ZRS_MATCH_RESULT, 0, result));
        EXPECT_EQ(sm->Get_RaceResult().Get_RaceNo(), c.race);
        EXPECT_EQ(sm->Get_RaceResult().RaceInfo->iType, 3);
        for (int no : {kNo, kOther}) EXPECT_EQ(sm->Get_RaceInfo(no)->iType, 0) << no;
        EXPECT_EQ(sm->Get_RDList(0).size(), 2u);
        Close_Boxes();
        Show(C::ZR_FORM_MATCH_RESULT, false);
        Show(C::ZR_FORM_MATCH_INFO, false);
        // Empties the slot so that the next pass does not start with a race left over from this
        // one.
        sm->Set_RaceResult(zrRaceData());
        H().advance(500);
    }
}

// A sign-up has two ways to come to nothing: the server answers with an error code, or it accepts
// a race that has meanwhile left the lists. In both the horse's training count must stay at 1.
TEST_F(SignUpTest, RefusedOrLostSignUp) {
    Open_Card(0, 600);
    Horse(1, -3600, -60);
    Card->On_HorseChosen(kHorse);
    // Sends the request with a jockey number directly, without going through the jockey form.
    Card->Send_Signup(3);
    ASSERT_TRUE(Recv(C::ZRS_MATCH_SIGNUP, 415, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    ASSERT_TRUE(Msg().Is_Message1());
    // The reply code doubles as the number of the message shown.
    EXPECT_EQ(Msg().Get_Text(), Msg().Get_Message(415));
    EXPECT_EQ(Record()->iTrain, 1);
    EXPECT_TRUE(OM->Get_RemindManager()->Get_VList().empty());
    Close_Boxes();

    // The race is gone from every list by the time the reply comes: the horse is
    // left as it was and the reminder cannot be made either.
    ASSERT_TRUE(Recv(C::ZRS_RACE_LIST, 0, R"({"s_race":[]})"));
    zr::test::ErrorLines errors;
    // The code reports success, but the race can no longer be found, so the card logs the number
    // and leaves the record alone.
    ASSERT_TRUE(Recv(C::ZRS_MATCH_SIGNUP, 0, nullptr));
    EXPECT_TRUE(errors.has("Recv signup RaceNo=" + R(kNo) + " error"));
    EXPECT_EQ(Record()->iTrain, 1);
}

// Five seconds before the start is the last moment that is accepted: it sends the request, shows
// 219 and leaves a reminder. At four seconds nothing is sent and 184 is shown.
TEST_F(SignUpTest, WatchFiveSecondsBeforeTheStartAndNotFour) {
    for (int d : {5, 4}) {
        Open_Card(0, 600);
        Press_At(13301, d);
        const V ev = Take();
        const bool ok = d == 5;
        EXPECT_EQ(Sent(ev, "send 522/" + R(kNo) + "/0"), ok) << d;
        EXPECT_EQ(Box2(), Msg().Get_Message(ok ? 219 : 184)) << d;
        auto& view = OM->Get_RemindManager()->Get_VList();
        EXPECT_EQ(view.size(), ok ? 1u : 0u) << d;
        if (ok) {
            // A reminder for watching carries horse id 0, whereas the one left by a sign-up names
            // the horse. The watch button is then switched off so the request cannot be repeated.
            EXPECT_EQ(view[0].iHorID, 0);
            EXPECT_FALSE(Card->Find_Button(13301)->clickable);
        }
        Close_Boxes();
        Show(C::ZR_FORM_MATCH_INFO, false);
        OM->Replace_Manager(zrObjectManager::SLOT_Remind, std::make_unique<zrRemindManager>());
    }
}

TEST_F(SignUpTest, ResultRequestByMode) {
    // Mode 7 asks for the result with request 886, and modes 0 and 9 use 524. The wait box goes up
    // in all three.
    for (int mode : {0, 7, 9}) {
        Open_Card(mode, -600, ",\"f\":true");
        Press(13306);
        EXPECT_TRUE(Sent(Take(), "send " + R(mode == 7 ? 886 : 524) + "/" + R(kNo) + "/0")) << mode;
        EXPECT_TRUE(Msg().Is_Wait());
        Close_Boxes();
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
}

// The replies that bring no record come first, while the result slot is still empty, so a race
// number of 0 proves that none of them wrote to it. Missing or empty text is ignored quietly, a
// non-zero code shows a box only when text came with it, and text that is no JSON object logs an
// error.
TEST_F(SignUpTest, ResultReplies) {
    Open_Card(0, -600, ",\"f\":true");
    const std::string good =
        R"({"type":3,"rec_time":81000,"res_loc":[2,0],"res_time":[83456,84000],"b_sum":3000,
        "r_host":[{"char_id":1,"name":"A"},{"char_id":2,"name":"B"},{"char_id":3,"name":"C"}]})";
    auto* sm = OM->Get_SMatchManager();
    const struct {
        uint16_t type;
        int code;
        const char* text;  // null: none
        bool opens, box;
        const char* error;
    } cases[] = {
        {C::ZRS_MATCH_RESULT, 0, nullptr, false, false, nullptr},
        {C::ZRS_MATCH_RESULT, 0, "", false, false, nullptr},
        {C::ZRS_MATCH_RESULT, 7, "{}", false, true, nullptr},
        {C::ZRS_MATCH_RESULT, 7, nullptr, false, false, nullptr},
        {C::ZRS_MATCH_RESULT, 0, "not json", false, false, "Recv_MatchResult RaceNo=5105 error"},
        {C::ZRS_BET_RESULT, 0, "[1,2]", false, false, "Recv_MatchResult RaceNo=5105 error"},
    };
    for (auto& c : cases) {
        const std::string what = R(c.type) + "/" + R(c.code) + "/" + (c.text ? c.text : "<none>");
        // The wait box is raised by hand because no request is sent here. Each reply, good or bad,
        // has to take it down.
        Msg().Show_Wait(103);
        zr::test::ErrorLines errors;
        // Holds the text while the reply is handled. The null check in the call keeps "no text"
        // apart from "empty text", which are separate cases.
        const std::string text = c.text ? c.text : "";
        ASSERT_TRUE(Recv(c.type, c.code, c.text ? &text : nullptr)) << what;
        EXPECT_FALSE(Msg().Is_Wait()) << what;
        EXPECT_EQ(Msg().Is_Message1(), c.box) << what;
        if (c.error) {
            EXPECT_TRUE(errors.has(c.error)) << what;
        }
        EXPECT_EQ(sm->Get_RaceResult().Get_RaceNo(), 0) << what << ": the slot keeps its record";
        EXPECT_FALSE(Open(C::ZR_FORM_MATCH_RESULT)) << what;
        EXPECT_FALSE(Open(C::ZR_FORM_MATCH_BET_RESULT)) << what;
        Close_Boxes();
    }

    ASSERT_TRUE(Recv(C::ZRS_MATCH_RESULT, 0, good));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_RESULT));
    const zrRaceData& rec = sm->Get_RaceResult();
    EXPECT_EQ(rec.Get_RaceNo(), kNo);
    // The reply sets type 3 on its own copy, so the card's header still says 0. Sharing the
    // pointer would change the listed race too.
    EXPECT_NE(rec.RaceInfo, Card->Get_Header()) << "the record is built on a copy of the header";
    EXPECT_EQ(Card->Get_Header()->iType, 0);
    EXPECT_EQ(rec.RaceInfo->iType, 3);
    EXPECT_EQ(rec.RaceInfo->iRecTime, 81000);
    EXPECT_EQ(rec.ResLoc[0], 2);
    EXPECT_EQ(rec.HostData[2].stHostName, "C");
    Show(C::ZR_FORM_MATCH_RESULT, false);

    // The same text under the other reply type opens the bet result form instead of the match
    // result.
    ASSERT_TRUE(Recv(C::ZRS_BET_RESULT, 0, good));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_BET_RESULT));
    // The bet result form was handed the text: its staked total shows.
    EXPECT_EQ(Form(C::ZR_FORM_MATCH_BET_RESULT)->Find_Label(13003)->getText(), "3K");
}

// The card's mode decides where the button leads: 7 goes to the bet information and 11 to the
// derby bet. Either way the card closes and the new form has to know the race number.
TEST_F(SignUpTest, BetButtonGoesToTheModesBetForm) {
    const struct {
        int mode;
        const char* extra;
        int form;
    } cases[] = {{7, ",\"a\":true", C::ZR_FORM_BET_INFO}, {11, ",\"a\":true,\"sp\":6", C::ZR_FORM_DERBY_BET}};
    for (auto& c : cases) {
        Open_Card(c.mode, 600, c.extra);
        ASSERT_TRUE(Card->Find_Button(13307)->clickable) << c.mode;
        Press(13307);
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_MATCH_INFO)) << c.mode;
        EXPECT_TRUE(Open(c.form)) << c.mode;
        const auto& close = GUI->Get_CloseList();
        // The opened form must also be entered in the interface's close list, not merely be
        // visible.
        EXPECT_NE(std::find(close.begin(), close.end(), Form(c.form)), close.end()) << c.mode;
        // The number is read through the concrete class of each form, so a further bet form in the
        // table needs its own branch here.
        const int got = c.form == C::ZR_FORM_BET_INFO
                            ? dynamic_cast<zrFormBetInfo*>(Form(c.form))->Get_RaceNo()
                            : dynamic_cast<zrFormDerbyBet*>(Form(c.form))->Get_RaceNo();
        EXPECT_EQ(got, kNo) << c.mode;
        Show(c.form, false);
    }
}

}  // namespace
