// The event records and the event manager on the interface scene: the factory,
// the records' predicates and fill, the list's order, the calendar's 803 and
// 804, single updates, and wait box 19 closing on every event list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "events/zrEvType1.h"
#include "events/zrEvType2.h"
#include "events/zrEventManager.h"
#include "events/zrFormTask.h"
#include "events/zrTutorialManager.h"
#include "platform/io/Json.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using plat::Json;

// These tests talk to the manager through server messages and read back its records. Order gives
// the whole list as sorted, and Numbers does the same for the filtered lists the manager hands
// out.
class EventsTest : public zr::test::PeripheryFixture {
protected:
    zrEventManager& EM() { return *OM->Get_EventManager(); }
    // Passes on whether the message was taken, so each test asserts it in its own body.
    bool List(const Json& events) { return Recv(C::ZRS_EVENT_LIST, 0, Json{{"event", events}}.dump()); }
    std::vector<int32_t> Order() const {
        std::vector<int32_t> out;
        for (const auto& ev : OM->Get_EventManager()->Get_EvList()) out.push_back(ev->Get_EventNo());
        return out;
    }
    // Only the numbers are copied out. The pointers are borrowed and need to live no longer than
    // the call.
    static std::vector<int32_t> Numbers(const std::vector<zrIEvType*>& list) {
        std::vector<int32_t> out;
        for (auto* ev : list) out.push_back(ev->Get_EventNo());
        return out;
    }
};

// The types sit at the edges of the ranges: 18 and 20 give counters while 19 between them gives a
// base record. 0 and 31 also give a base record and not null.
TEST(EventRecords, FactoryPicksTheRecordByType) {
    struct Case {
        int32_t type;
        const char* kind;
    } cases[] = {{1, "calendar"}, {2, "counter"},  {15, "counter"}, {18, "counter"}, {19, "base"},
                 {20, "counter"}, {30, "counter"}, {31, "base"},    {0, "base"}};
    for (const auto& c : cases) {
        auto ev = zrEventManager::Create_Event(c.type);
        ASSERT_NE(ev, nullptr);
        // The result is named by the first cast that succeeds. A record that is neither calendar
        // nor counter counts as base.
        const char* got = dynamic_cast<zrEvType1*>(ev.get())   ? "calendar"
                          : dynamic_cast<zrEvType2*>(ev.get()) ? "counter"
                                                               : "base";
        EXPECT_STREQ(got, c.kind) << "type " << c.type;
    }
}

// A base record is finished only with both get and end set, and either mark alone leaves it open.
// A counter ignores both: 10 of 10 is finished without them, and 9 of 10 stays open with them.
TEST(EventRecords, PredicatesOfTheBaseAndTheCounterTask) {
    struct Case {
        int32_t type;
        Json j;
        bool open, done;
    } cases[] = {
        {19, {{"task", 1}, {"get", 0}, {"end", 0}}, true, false},
        {19, {{"task", 1}, {"get", 0}, {"end", 1}}, true, false},
        {31, {{"task", 2}, {"get", 1}, {"end", 0}}, true, false},
        {31, {{"task", 2}, {"get", 1}, {"end", 1}}, false, true},
        // A counter task goes by its count alone.
        {2, {{"task", 2}, {"num", 10}, {"need_num", 10}, {"get", 0}, {"end", 0}}, false, true},
        {2, {{"task", 2}, {"num", 10}, {"need_num", 10}, {"get", 1}, {"end", 1}}, false, true},
        {25, {{"task", 2}, {"num", 9}, {"need_num", 10}, {"get", 1}, {"end", 1}}, true, false},
    };
    for (const auto& c : cases) {
        // The factory needs no manager object, so the record is filled and asked on its own.
        auto ev = zrEventManager::Create_Event(c.type);
        ev->Set_Data(c.j);
        EXPECT_EQ(ev->Is_TaskList(), c.open) << c.type << " " << c.j.dump();
        EXPECT_EQ(ev->Is_EndTaskList(), c.done) << c.type << " " << c.j.dump();
    }
}

// A second fill is not a merge: a key left out resets its field, and only the reward list
// survives. An update therefore has to bring every value that should remain.
TEST(EventRecords, FillReadsEveryKeyAndKeepsItemsWithoutItem) {
    zrIEvType ev;
    ev.Set_Data({{"no", 7},
                 {"type", 6},
                 {"task", 3},
                 {"get", 1},
                 {"end", 1},
                 {"num", 2},
                 {"need_num", 4},
                 {"name", "Run"},
                 {"up_at", "2026-12-01"},
                 {"item", {{{"item_no", 103}, {"cnt", 500}}, {{"cnt", 2}}}}});
    EXPECT_EQ(ev.Get_EventNo(), 7);
    EXPECT_EQ(ev.Get_Type(), 6);
    EXPECT_EQ(ev.Get_Task(), 3);
    EXPECT_EQ(ev.Get_Get(), 1);
    EXPECT_EQ(ev.Get_End(), 1);
    EXPECT_EQ(ev.Get_Num(), 2);
    EXPECT_EQ(ev.Get_NeedNum(), 4);
    EXPECT_EQ(ev.Get_Name(), "Run");
    EXPECT_EQ(ev.Get_EndDate(), "2026-12-01");
    // Fatal, as the next lines index the list.
    ASSERT_EQ(ev.Get_ItemList().size(), 2u);
    EXPECT_EQ(ev.Get_ItemList()[0].iItemNo, 103);
    EXPECT_EQ(ev.Get_ItemList()[0].iCnt, 500);
    // An entry without item_no is kept with number 0 and not dropped.
    EXPECT_EQ(ev.Get_ItemList()[1].iItemNo, 0);

    // Without "item" the rewards stay; the other keys fall back to 0 or empty.
    ev.Set_Data({{"no", 7}, {"get", 0}});
    EXPECT_EQ(ev.Get_ItemList().size(), 2u);
    EXPECT_EQ(ev.Get_Task(), 0);
    EXPECT_EQ(ev.Get_Name(), "");
    // An empty array counts as sent and clears the rewards, unlike a missing key.
    ev.Set_Data({{"item", Json::array()}});
    EXPECT_TRUE(ev.Get_ItemList().empty());
}

// Events 5 and 3 form the first group, the claimable 9 the second, and 1, 2 and 7 follow by
// number. Event 3 brings no task, so it has a place in the order but appears in neither task list.
TEST_F(EventsTest, ListIsOrderedIntoThreeGroups) {
    ASSERT_TRUE(List({{{"no", 5}, {"type", 5}, {"task", 1}},
                      {{"no", 3}, {"type", 5}, {"end", 1}, {"get", 0}},
                      {{"no", 9}, {"type", 5}, {"task", 2}, {"num", 4}, {"need_num", 4}, {"get", 0}},
                      {{"no", 2}, {"type", 5}, {"task", 2}, {"num", 1}, {"need_num", 4}},
                      {{"no", 7}, {"type", 5}, {"task", 3}, {"get", 1}, {"end", 1}},
                      // 0 of 0 is no goal reached: the last group.
                      {{"no", 1}, {"type", 5}, {"task", 2}, {"num", 0}, {"need_num", 0}}}));
    EXPECT_EQ(Order(), (std::vector<int32_t>{5, 3, 9, 1, 2, 7}));
    // The filtered lists keep the order of the full one.
    EXPECT_EQ(Numbers(EM().Get_TaskList()), (std::vector<int32_t>{5, 9, 1, 2}));
    EXPECT_EQ(Numbers(EM().Get_EndTaskList()), (std::vector<int32_t>{7}));
    // Get_Task searches by event number, not by the task value, and gives null for a number that
    // is not held.
    ASSERT_NE(EM().Get_Task(9), nullptr);
    EXPECT_EQ(EM().Get_Task(9)->Get_NeedNum(), 4);
    EXPECT_EQ(EM().Get_Task(4), nullptr);
}

// The box must close whatever the message holds. Text that cannot be parsed keeps the old records,
// but valid JSON without an "event" array empties the list just as an empty array does.
TEST_F(EventsTest, EveryListClosesWaitBox19AndBadListsKeepTheRecords) {
    ASSERT_TRUE(List({{{"no", 4}, {"type", 5}, {"task", 2}}}));
    struct Case {
        const char* name;
        const std::string* text;
        size_t left;
    };
    // Named strings, because the table stores pointers to them and the log check below compares
    // with the address of broken.
    const std::string empty = R"({"event":[]})", broken = R"({"event":[{"no":1)", other = R"({"events":1})";
    const Case cases[] = {
        {"no payload", nullptr, 1},  // the list is untouched
        {"broken", &broken, 1},      // logged, the list as it was
        {"empty", &empty, 0},
        {"no array", &other, 0},
    };
    for (const auto& c : cases) {
        // Puts one event back so that a size of 0 proves a clearing. It has to come before
        // Show_Wait, since this list would close the box itself.
        if (c.left == 0) {
            ASSERT_TRUE(List({{{"no", 4}, {"type", 5}, {"task", 2}}}));
        }
        Msg().Show_Wait(19);
        // Emptied in each round, or the error of the broken text would still be found in the later
        // ones.
        Errors.clear();
        // A bad payload is still a message taken: the return value does not report the error.
        ASSERT_TRUE(Recv(C::ZRS_EVENT_LIST, 0, c.text)) << c.name;
        EXPECT_FALSE(Msg().Is_Wait()) << c.name;
        EXPECT_EQ(EM().Get_EvList().size(), c.left) << c.name;
        EXPECT_EQ(Logged_Error("_Recv_EventList json error"), c.text == &broken) << c.name;
    }
}

// The same empty list is sent twice, and only the player's state differs. State 1 is not the last
// in the table and keeps the box, state 2 is the last and lets it close.
TEST_F(EventsTest, BoxStaysWhileTheTutorialIsNotComplete) {
    OM->Get_TutorialManager()->Set_Table(Json::array({{{"state", 1}}, {{"state", 2}}}));
    OM->Get_CharManager()->Get_PData()->iTuState = 1;
    Msg().Show_Wait(19);
    ASSERT_TRUE(List(Json::array()));
    EXPECT_TRUE(Msg().Is_Wait());
    OM->Get_CharManager()->Get_PData()->iTuState = 2;
    ASSERT_TRUE(List(Json::array()));
    EXPECT_FALSE(Msg().Is_Wait());
}

// A calendar record sends 803 with its own number each time it is filled, by the list or by a
// single update. The days then come back as 804 and open the form.
TEST_F(EventsTest, CalendarAsksOnEveryFillAndTakesOnlyItsOwnAnswer) {
    Take();
    ASSERT_TRUE(List({{{"no", 11}, {"type", 1}}, {{"no", 12}, {"type", 5}}}));
    auto sent = Take();
    // Counted rather than compared as a whole, because other entries may be recorded as well.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "send 803/11/0"), 1);
    ASSERT_TRUE(Recv(C::ZRS_EVENT_DATA, 11, R"({"no":11,"type":1})"));
    sent = Take();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "send 803/11/0"), 1);
    ASSERT_TRUE(Recv(C::ZRS_EVENT_DATA, 12, R"({"no":12,"type":5})"));
    // This update filled event 12, which is no calendar, so nothing is asked for event 11.
    sent = Take();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "send 803/11/0"), 0);

    const std::string days = R"({"type":1,"data":[{"item":1001,"day":1}]})";
    EXPECT_FALSE(Recv(C::ZRS_EVENT_LOAD_DATA, 12, days));  // no calendar of that number
    EXPECT_TRUE(Logged_Error("On_RecvMsg1 error type=804 string=" + days));
    // The form needs time to open, so the clock is moved before its absence is checked.
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_EVENT_TYPE_1));
    EXPECT_TRUE(Recv(C::ZRS_EVENT_LOAD_DATA, 11, days));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_EVENT_TYPE_1));
}

// An update that alters the count can make an event claimable, so the list has to be sorted again
// and an open page redrawn.
TEST_F(EventsTest, UpdateChangesTheFirstMatchAndReordersWhenTheCountChanges) {
    Show(C::ZR_FORM_TASK, true);
    ASSERT_TRUE(List({{{"no", 2}, {"type", 5}, {"task", 2}, {"num", 1}, {"need_num", 4}},
                      {{"no", 8}, {"type", 5}, {"task", 2}, {"num", 1}, {"need_num", 4}}}));
    // Both stand at 1 of 4, so the number alone decides.
    EXPECT_EQ(Order(), (std::vector<int32_t>{2, 8}));
    // Event 8 reaches its goal: claimable, so it moves into the second group.
    ASSERT_TRUE(Recv(C::ZRS_EVENT_DATA, 8, R"({"no":8,"type":5,"task":2,"num":4,"need_num":4})"));
    EXPECT_EQ(Order(), (std::vector<int32_t>{8, 2}));
    // The open task page is redrawn: its claim button now shows on the first row.
    auto& rows = static_cast<zrFormTask*>(GUI->Get_Form(C::ZR_FORM_TASK))->Get_List();
    // Fatal, since the first row is indexed below.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Get_ID(), 8);
    EXPECT_TRUE(Shown(GUI->Get_Form(C::ZR_FORM_TASK), "button", 7012, rows[0].Get_Object()));
    // Unknown numbers and broken texts change nothing.
    const struct {
        int32_t no;
        const char* text;
    } cases[] = {{3, R"({"no":3,"num":0})"}, {8, R"({"no":8,)"}, {8, "[1]"}};
    // Event 3 is not held, the second text breaks off, and "[1]" is valid JSON but no object. Each
    // message is still taken, and event 8 keeps its count of 4.
    for (const auto& c : cases) {
        ASSERT_TRUE(Recv(C::ZRS_EVENT_DATA, c.no, c.text));
        EXPECT_EQ(Order(), (std::vector<int32_t>{8, 2})) << c.text;
        EXPECT_EQ(EM().Get_Task(8)->Get_Num(), 4) << c.text;
    }
    EXPECT_TRUE(Logged_Error("_Recv_EventData json error"));
}

}  // namespace
