// Race reminders: the prompt windows before the start, ride before watch, one
// prompt a reminder, the server's lists and the race data that follows.
#include "competitions/zrRemindManager.h"

#include <gtest/gtest.h>

#include <string>

#include "competitions/zrSMatchManager.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrServerManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
// All times in these tests are offsets from this second, so S - 35 reads as 35 seconds before the
// start.
constexpr int S = 1'000'000;  // start of the races, server seconds

// Drives the reminder manager without a network: lists go in as JSON through On_RecvMsg, and the
// server clock is the plain number now.
class RemindFixture : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        om->Set_Mode(2);
        // The clock reads now at each call, so assigning the member is enough to move server time.
        om->Get_ServerManager()->Set_Clock([this] { return int64_t(now); });
        rm = om->Get_RemindManager();
        mm = om->Get_MessageManager();
        Clear_Boxes();
    }
    // Whatever the start screens left up.
    void Clear_Boxes() {
        mm->Close_Wait();
        mm->Answer_Message1(20100);
        mm->Answer_Message2(20300);
        // The tests take an open box as proof of a prompt, so none may be left from the start
        // screens.
        ASSERT_FALSE(mm->Is_Message()) << mm->Get_Text();
    }
    // Sent as the list of level 0, which replaces that level's earlier races. Races("") therefore
    // removes the ones a test added before.
    void Races(const std::string& list) {
        const std::string text = "{\"s_race\":[" + list + "]}";
        om->Get_SMatchManager()->On_RecvMsg(C::ZRS_RACE_LIST, 0, 0, &text);
    }
    static std::string Race(int no, const char* name) {
        return "{\"no\":" + std::to_string(no) + ",\"se\":" + std::to_string(S) + ",\"name\":\"" + name +
               "\"}";
    }
    static std::string Reminder(int no) {
        return "{\"type\":0,\"race_no\":" + std::to_string(no) + ",\"st_sec\":" + std::to_string(S) +
               ",\"horse_id\":0}";
    }
    // The type chooses the ride or the watch list. An empty list still sends the key, with an
    // empty array, and so clears that kind.
    void Remind(uint16_t type, const std::string& list) {
        const std::string text = "{\"remind\":[" + list + "]}";
        ASSERT_TRUE(rm->On_RecvMsg(type, 0, 0, &text));
    }
    // One fixed step of the manager in a new local second at server second t
    // (the start screens' own boxes are kept out of the way).
    void Check_At(int t) {
        now = t;
        // The check runs once in a local second, so the local clock has to move as well as the
        // server's before the step.
        h->clock().advanceMs(1000);
        rm->Fixed_Update();
    }
    int now = 0;
    zrRemindManager* rm = nullptr;
    zrMessageManager* mm = nullptr;
};

TEST_F(RemindFixture, PromptWindows) {
    // Each edge is tested from both sides: a ride is prompted from S - 35 to S - 11 and a watch
    // from S - 33 to S - 11, both ends included.
    struct Case {
        bool watch;
        int at;
        bool prompted;
    } cases[] = {{false, S - 36, false}, {false, S - 35, true}, {false, S - 11, true}, {false, S - 10, false},
                 {true, S - 34, false},  {true, S - 33, true},  {true, S - 11, true},  {true, S - 10, false}};
    Races(Race(7, "Spring"));
    for (const auto& c : cases) {
        // Both lists are sent again for each case. That gives a reminder that has not been
        // prompted yet, and the empty one removes the other kind left by the case before.
        Remind(C::ZRS_REMIND_RACE_LIST, c.watch ? "" : Reminder(7));
        Remind(C::ZRS_REMIND_VIEW_LIST, c.watch ? Reminder(7) : "");
        Check_At(c.at);
        EXPECT_EQ(mm->Is_Message2(), c.prompted) << (c.watch ? "watch " : "ride ") << c.at - S;
        if (mm->Is_Message2()) {
            EXPECT_NE(mm->Get_Text().find("Spring"), std::string::npos) << mm->Get_Text();
            // Closed here because an open prompt would block the check of the next case.
            mm->Answer_Message2(20302);
        }
    }
}

TEST_F(RemindFixture, RideFirstThenWatchOnceEach) {
    Races(Race(7, "Ride") + "," + Race(8, "Watch"));
    Remind(C::ZRS_REMIND_RACE_LIST, Reminder(7));
    Remind(C::ZRS_REMIND_VIEW_LIST, Reminder(8));
    // S - 20 lies in both windows, so the order of the two prompts comes from the kind of reminder
    // and not from the time.
    Check_At(S - 20);
    ASSERT_TRUE(mm->Is_Message2());
    EXPECT_EQ(rm->Get_RaceNo(), 7);
    Check_At(S - 19);
    EXPECT_EQ(rm->Get_RaceNo(), 7) << "the open prompt blocks the check";
    mm->Answer_Message2(20302);
    Check_At(S - 18);
    ASSERT_TRUE(mm->Is_Message2());
    EXPECT_EQ(rm->Get_RaceNo(), 8);
    mm->Answer_Message2(20302);
    // S - 17 is still inside both windows: the silence means that both reminders have used their
    // one prompt, not that time has run out.
    Check_At(S - 17);
    EXPECT_FALSE(mm->Is_Message2()) << "no second prompt after cancel";
}

TEST_F(RemindFixture, UnknownRaceIsPromptedOnceKnown) {
    Remind(C::ZRS_REMIND_RACE_LIST, Reminder(9));
    // A reminder whose race header is missing is passed over without using up its prompt, which is
    // why it still appears a second later, once the race list has arrived.
    Check_At(S - 30);
    EXPECT_FALSE(mm->Is_Message2());
    Races(Race(9, "Late"));
    Check_At(S - 29);
    EXPECT_TRUE(mm->Is_Message2());
    EXPECT_EQ(rm->Get_RaceNo(), 9);
}

TEST_F(RemindFixture, QueriesAndAdditions) {
    Races(Race(7, "A") + "," + Race(8, "B"));
    Remind(C::ZRS_REMIND_RACE_LIST, Reminder(7));
    // Both races go in the watch list, but only race 8 names a horse. Check_Signup tells them
    // apart by that: true for 8 with horse 3, false for 5 with horse 0.
    Remind(C::ZRS_REMIND_VIEW_LIST, "{\"race_no\":8,\"horse_id\":3},{\"race_no\":5,\"horse_id\":0}");
    EXPECT_TRUE(rm->Check_RList(7));
    EXPECT_FALSE(rm->Check_RList(8));
    EXPECT_TRUE(rm->Check_List(5));
    EXPECT_TRUE(rm->Check_Signup(8));
    EXPECT_FALSE(rm->Check_Signup(5));
    zr::test::ErrorLines errors;
    // Race 8 has a header in the race list and is added. Race 99 has none, so the call logs an
    // error and adds nothing.
    rm->Add_RList(8, 4);
    rm->Add_VList(99, 0);
    EXPECT_TRUE(rm->Check_RList(8));
    EXPECT_TRUE(errors.has("Add_VList RaceNo=99 error"));
    EXPECT_FALSE(rm->Check_List(99));
}

TEST_F(RemindFixture, MalformedListsChangeNothing) {
    Remind(C::ZRS_REMIND_RACE_LIST, Reminder(7));
    // Text that is no JSON, a root that is no object, and a "remind" that is a number or an
    // object. Each message counts as handled, yet the earlier ride list stays.
    for (const char* text : {"oops", "[1]", "{\"remind\":3}", "{\"remind\":{}}"}) {
        const std::string t = text;
        EXPECT_TRUE(rm->On_RecvMsg(C::ZRS_REMIND_RACE_LIST, 0, 0, &t));
        EXPECT_TRUE(rm->Check_RList(7)) << text;
    }
    const std::string none = "{}";
    rm->On_RecvMsg(C::ZRS_REMIND_RACE_LIST, 0, 0, &none);
    EXPECT_FALSE(rm->Check_RList(7)) << "a list without the key empties the ride list";
    // Wrong-typed entries are kept as far as they read; no throw on the checks.
    Remind(C::ZRS_REMIND_RACE_LIST, "{\"race_no\":\"x\",\"st_sec\":[1],\"run\":null}, 5, null");
    Check_At(S - 20);
    EXPECT_FALSE(mm->Is_Message2());
}

TEST_F(RemindFixture, RaceDataForARaceNoLongerKnown) {
    Races(Race(7, "Gone"));
    Remind(C::ZRS_REMIND_RACE_LIST, Reminder(7));
    Check_At(S - 20);
    ASSERT_TRUE(mm->Is_Message2());
    mm->Answer_Message2(20301);
    EXPECT_TRUE(mm->Is_Wait());
    // The race vanishes between the confirm and the reply, so the manager has a race number but no
    // header to start from.
    Races("");
    zr::test::ErrorLines errors;
    const std::string data = "{}";
    EXPECT_TRUE(rm->On_RecvMsg(C::ZRS_MATCH_GET_DATA, 0, 0, &data));
    // The wait box opened by the confirm must close on this path too, or the player would be stuck
    // behind it. The mode stays 2, as no race is entered.
    EXPECT_FALSE(mm->Is_Wait());
    EXPECT_TRUE(errors.has("RaceNo=7"));
    EXPECT_EQ(om->Get_Mode(), 2);
}

TEST_F(RemindFixture, MaintenanceNotices) {
    // An empty notice falls back to the stored message 21, while a text from the server is shown
    // as it came.
    const std::string empty;
    rm->On_RecvMsg(C::ZRS_MAINTAIN_MESS, 0, 0, &empty);
    EXPECT_TRUE(mm->Is_Message2());
    EXPECT_EQ(mm->Get_Text(), mm->Get_Message(21));
    mm->Answer_Message2(20300);
    const std::string text = "Back at six";
    rm->On_RecvMsg(C::ZRS_MAINTAIN_MESS, 0, 0, &text);
    EXPECT_EQ(mm->Get_Text(), text);
    mm->Answer_Message2(20300);
    bool quit = false;
    om->QuitHook = [&] { quit = true; };
    // This notice has no payload and opens the one-button box, whose answer ends in QuitHook.
    rm->On_RecvMsg(C::ZRS_MAINTAIN, 30, 0, nullptr);
    ASSERT_TRUE(mm->Is_Message1());
    mm->Answer_Message1(20100);
    EXPECT_TRUE(quit);
}

}  // namespace
